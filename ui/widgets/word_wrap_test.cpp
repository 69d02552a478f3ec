#include "ui/widgets/word_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nj {
namespace {

// The rows of `text` wrapped to `columns` characters of one pixel each.
std::vector<std::string> Rows(const std::string& text, int columns) {
  const std::vector<int> starts = WrapRowStarts(
      static_cast<int>(text.size()), columns, [&](int i) { return text[i] == ' '; },
      [](int) { return 1; });
  std::vector<std::string> rows;
  for (std::size_t k = 0; k < starts.size(); ++k) {
    const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : text.size();
    rows.push_back(text.substr(starts[k], end - starts[k]));
  }
  return rows;
}

TEST(WordWrapTest, RowsOfALine) {
  const struct {
    const char* text;
    int columns;
    std::vector<std::string> rows;
  } cases[] = {
      {"", 10, {""}},
      {"short", 10, {"short"}},
      {"exactly 10", 10, {"exactly 10"}},
      // The blank run after a word that fits hangs at the end of its row.
      {"alpha beta gamma", 10, {"alpha beta ", "gamma"}},
      {"alpha     beta", 7, {"alpha     ", "beta"}},
      {"alpha beta", 5, {"alpha ", "beta"}},
      // A row full inside a word: the word moves to the next row.
      {"ab cdefgh", 5, {"ab ", "cdefg", "h"}},
      // A word wider than a row is broken at the edge; so is one after leading blanks only.
      {"abcdefghij", 4, {"abcd", "efgh", "ij"}},
      {"   abcdefgh", 5, {"   ab", "cdefg", "h"}},
      // Blanks at the end never make a row of their own.
      {"alpha      ", 5, {"alpha      "}},
      // Report fields too wide for their columns run together and are broken at the edge.
      {"    12.340350000000000000.0000-1234567890.1234",
       20,
       {"    12.3403500000000", "00000.0000-123456789", "0.1234"}},
      // Even a row narrower than one character takes one.
      {"abc", 0, {"a", "b", "c"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("'") + c.text + "' in " + std::to_string(c.columns));
    EXPECT_EQ(Rows(c.text, c.columns), c.rows);
  }
}

TEST(WordWrapTest, MeasuresCharactersByTheirAdvances) {
  // Two-pixel wide "W": "WW WW" is 9 pixels.
  const std::string text = "WW WW a";
  const auto advance = [&](int i) { return text[i] == 'W' ? 2 : 1; };
  const auto blank = [&](int i) { return text[i] == ' '; };
  EXPECT_EQ(WrapRowStarts(7, 9, blank, advance), (std::vector<int>{0, 6}));
  EXPECT_EQ(WrapRowStarts(7, 8, blank, advance), (std::vector<int>{0, 3}));
}

}  // namespace
}  // namespace nj

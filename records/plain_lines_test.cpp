// Runs of plain lines: where a run stops (a table of the lines it must leave to the general
// reading, and of the line breaks it takes), its values bit for bit against the C library's
// strtold, and the reading in pieces against one run over the same text, for every number of
// threads, with the text broken at random places.
#include "records/plain_lines.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "testing/test_support.h"

namespace nj::record {

void PrintTo(const PlainRowRun& run, std::ostream* out) {
  *out << "{row " << run.row << ", first " << run.first << ", " << run.lines << " lines of "
       << run.width << ", " << run.decimals << " places}";
}

void PrintTo(const PlainLineMark& mark, std::ostream* out) {
  *out << "{row " << mark.row << " on line " << mark.line << "}";
}

namespace {

std::vector<std::string> BitsOf(const std::vector<long double>& values) {
  std::vector<std::string> bits;
  for (const long double v : values) bits.push_back(test::LongDoubleBits(v));
  return bits;
}

// The index of the first value whose bits differ (or of the end of the shorter), -1 for none.
long FirstDifference(const std::vector<long double>& a, const std::vector<long double>& b) {
  for (std::size_t k = 0; k < std::min(a.size(), b.size()); ++k)
    if (std::memcmp(&a[k], &b[k], 10) != 0) return static_cast<long>(k);
  return a.size() == b.size() ? -1 : static_cast<long>(std::min(a.size(), b.size()));
}

// The text in a buffer of exactly its size, so that a read past it faults under the sanitizers.
struct Buffer {
  explicit Buffer(const std::string& text) : bytes(new char[text.size()]), size(text.size()) {
    std::memcpy(bytes.get(), text.data(), text.size());
  }
  const char* begin() const { return bytes.get(); }
  const char* end() const { return bytes.get() + size; }
  std::unique_ptr<char[]> bytes;
  std::size_t size;
};

struct RunCase {
  const char* text;
  std::uint32_t width;
  long stop;          // offset of the first line not taken
  std::size_t lines;  // lines taken, blank lines and comments included
  std::vector<const char*> numbers;
};

TEST(PlainLinesTest, TakesWholeLinesOfTheWidthAndStopsAtTheFirstOther) {
  const RunCase cases[] = {
      {"0.1\n-0.2\r\n+3E-2\r\r\n  4.\t\n", 1, 24, 4, {"0.1", "-0.2", "+3E-2", "4."}},
      {"1\r2\r3", 1, 5, 3, {"1", "2", "3"}},      // a lone CR ends a line; so does the text
      {"1\r2\r\r3", 1, 6, 4, {"1", "2", "3"}},    // CR CR not before LF: an empty line between
      {"1\n2\n\n3\n", 1, 7, 4, {"1", "2", "3"}},  // a blank line is passed over
      {"1\n# note\n \t# 2\r\n3\n", 1, 18, 4, {"1", "3"}},  // so are comments
      {"1\n2\n  \n\t", 1, 8, 4, {"1", "2"}},               // and blank lines at the end
      {"1\n2 3\n4\n", 1, 2, 1, {"1"}},                     // a wider line
      {"1 2\n3 4 \n5\n", 2, 9, 2, {"1", "2", "3", "4"}},   // a narrower line
      {"1,2;3\n4 , 5,6\n", 3, 14, 2, {"1", "2", "3", "4", "5", "6"}},
      {"1\n0.2x\n", 1, 2, 1, {"1"}},
      {"1\ninf\n", 1, 2, 1, {"1"}},
      {"1\n1e99999\n", 1, 2, 1, {"1"}},  // an exponent of five digits is not plain
      {"0.0000000000000000000125\n7\n", 1, 27, 2, {"0.0000000000000000000125", "7"}},
      {"1\n0.1234567890123456789012\n", 1, 2, 1, {"1"}},  // more than 19 significant digits
      {"Time 1\n", 1, 0, 0, {}},
      {"", 1, 0, 0, {}},
  };
  for (const RunCase& c : cases) {
    const Buffer text(c.text);
    PlainLineShape shape;
    shape.width = c.width;
    std::vector<long double> values;
    PlainRows rows;
    const PlainRun run = TakePlainLines(text.begin(), text.end(), shape, 0, values, rows);
    EXPECT_EQ(run.stop - text.begin(), c.stop) << c.text;
    EXPECT_EQ(run.lines, c.lines) << c.text;
    std::vector<long double> expected;
    for (const char* number : c.numbers) expected.push_back(std::strtold(number, nullptr));
    EXPECT_EQ(BitsOf(values), BitsOf(expected)) << c.text;
    EXPECT_TRUE(rows.empty());
  }
}

// Rows number the lines from the given first line and the values from those held before, and
// keep the most places of the lines' first values: one run for lines of one width one after
// another, and a mark for the first line and each after blank lines or comments.
TEST(PlainLinesTest, RowsCountOnFromWhereTheCallerIs) {
  const Buffer text("0.000 1\n0.005 -2\n\n# note\n1.0E-2 3\n0.015 4\n");
  PlainLineShape shape;
  shape.width = 2;
  shape.rows = true;
  std::vector<long double> values{9};
  PlainRows rows;
  const PlainRun run = TakePlainLines(text.begin(), text.end(), shape, 7, values, rows);
  EXPECT_EQ(run.stop, text.end());
  EXPECT_EQ(run.lines, 6u);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows.runs(), std::vector<PlainRowRun>({{0, 1, 4, 2, 3}}));
  EXPECT_EQ(rows.marks(), std::vector<PlainLineMark>({{0, 7}, {2, 11}}));
  const std::size_t lines[] = {7, 8, 11, 12};
  for (std::size_t r = 0; r < 4; ++r) {
    EXPECT_EQ(rows.LineOf(r), lines[r]);
    EXPECT_EQ(rows.FirstOf(r), 1 + 2 * r);
  }
  EXPECT_EQ(values.size(), 9u);
}

// Rows appended continue the last run only where they follow it value for value at its width;
// each run numbers its rows on from the runs before. A line is marked only where it does not
// follow from the mark before.
TEST(PlainLinesTest, RowsContinueARunOnlyWhereTheyFollowIt) {
  PlainRows rows;
  rows.Append(3, 0, 2, 2, 1);     // lines 3-4, values 0-3
  rows.Append(5, 4, 1, 2, 3);     // follows: more places
  rows.Append(6, 6, 0, 2, 9);     // no rows: nothing
  rows.Append(7, 6, 1, 2, 0);     // a line skipped (a comment): a mark, the same run
  rows.Append(8, 9, 1, 2, 0);     // a value more between (not of a run of its width)
  rows.Append(9, 11, 2, 3, 0);    // another width
  rows.Append(11, 17, 1, 1, -2);  // a shorter last line
  EXPECT_EQ(rows.runs(),
            std::vector<PlainRowRun>(
                {{0, 0, 4, 2, 3}, {4, 9, 1, 2, 0}, {5, 11, 2, 3, 0}, {7, 17, 1, 1, -2}}));
  EXPECT_EQ(rows.marks(), std::vector<PlainLineMark>({{0, 3}, {3, 7}}));
  EXPECT_EQ(rows.size(), 8u);
  const std::size_t lines[] = {3, 4, 5, 7, 8, 9, 10, 11};
  const std::size_t firsts[] = {0, 2, 4, 6, 9, 11, 14, 17};
  for (std::size_t r = 0; r < 8; ++r) {
    EXPECT_EQ(rows.LineOf(r), lines[r]) << r;
    EXPECT_EQ(rows.FirstOf(r), firsts[r]) << r;
  }
}

// The places of a line's first value: its digits after the separator less its exponent, read
// from one word where the token fits in eight bytes with eight bytes of text from its start.
TEST(PlainLinesTest, RowsKeepThePlacesOfTheirFirstValue) {
  const struct {
    const char* text;
    std::int32_t places;
  } cases[] = {
      {"1234.565 1\n", 3}, {"-1234.56 1\n", 2},  {"12345678 1\n", 0}, {"-.5 1\n", 1},
      {"5. 1\n", 0},       {"0.0000001 1\n", 7}, {"1.25E-2 1\n", 4},  {"1.25e+2 1\n", 0},
      {"-2.5E3 1\n", -2},  {"1.5 2", 1},         {"12.125 7", 3},     {"+0.25\t1\r\n", 2},
      {"3.000 1 \n", 3},   {"7 1\n", 0},
  };
  for (const auto& c : cases) {
    const Buffer text(c.text);
    PlainLineShape shape;
    shape.width = 2;
    shape.rows = true;
    std::vector<long double> values;
    PlainRows rows;
    TakePlainLines(text.begin(), text.end(), shape, 0, values, rows);
    ASSERT_EQ(rows.size(), 1u) << c.text;
    EXPECT_EQ(rows.runs()[0].decimals, c.places) << c.text;
  }
}

// A text of `lines` lines of `width` numbers, with a few lines that stop a run (a comment, a
// blank line, a word, a line of another width) at random places when `breaks` is set.
std::string RandomText(std::mt19937_64& random, std::size_t lines, std::uint32_t width,
                       int breaks) {
  std::string text;
  const char* const line_ends[] = {"\n", "\r\n", "\r\r\n", " \n"};
  std::uniform_int_distribution<int> digits(0, 999999), end_of(0, 3);
  std::uniform_int_distribution<std::size_t> line_of(0, lines - 1);
  std::vector<std::size_t> broken;
  for (int b = 0; b < breaks; ++b) broken.push_back(line_of(random));
  const char* const stoppers[] = {"# note\n", "\n", "x\n", "1 2 3 4 5 6 7 8 9\n"};
  char number[32];
  for (std::size_t i = 0; i < lines; ++i) {
    for (std::size_t b = 0; b < broken.size(); ++b)
      if (broken[b] == i) text += stoppers[b % 4];
    for (std::uint32_t k = 0; k < width; ++k) {
      const int d = digits(random);
      std::snprintf(number, sizeof number, "%s%d.%06d%s", d % 2 ? "-" : "", d % 7, d,
                    k + 1 < width ? " " : "");
      text += number;
    }
    text += line_ends[end_of(random)];
  }
  return text;
}

TEST(PlainLinesTest, PiecesReadWhatOneRunReadsWhateverTheThreads) {
  std::mt19937_64 random(17);
  for (int trial = 0; trial < 12; ++trial) {
    const std::uint32_t width = 1 + trial % 3;
    const std::string source = RandomText(random, 6000 / width, width, trial % 4);
    const Buffer text(source);
    PlainLineShape shape;
    shape.width = width;
    shape.rows = width > 1;
    std::vector<long double> one_values;
    PlainRows one_rows;
    const PlainRun one = TakePlainLines(text.begin(), text.end(), shape, 3, one_values, one_rows);
    for (unsigned threads = 1; threads <= 5; ++threads) {
      // The pieces' values copied after the first's, or kept apart after a value held before.
      for (const bool kept_apart : {false, true}) {
        std::vector<long double> values;
        if (kept_apart) values.push_back(-1);
        std::vector<std::vector<long double>> apart;
        PlainRows rows;
        const PlainRun run =
            TakePlainLinesInPieces(text.begin(), text.end(), shape, 3, values, rows,
                                   PlainSplit{threads, 4096, 1000}, kept_apart ? &apart : nullptr);
        ASSERT_EQ(run.stop, one.stop) << trial << " " << threads;
        ASSERT_EQ(run.lines, one.lines) << trial << " " << threads;
        if (kept_apart) {
          values.erase(values.begin());
          for (const std::vector<long double>& block : apart)
            values.insert(values.end(), block.begin(), block.end());
        }
        ASSERT_EQ(FirstDifference(values, one_values), -1) << trial << " " << threads;
        std::vector<PlainRowRun> expected = one_rows.runs();
        for (PlainRowRun& r : expected) r.first += kept_apart ? 1 : 0;
        ASSERT_EQ(rows.runs(), expected) << trial << " " << threads;
        ASSERT_EQ(rows.marks(), one_rows.marks()) << trial << " " << threads;
        // A text that runs on unbroken past the probe is split when threads allow.
        if (trial % 4 == 0) {
          EXPECT_EQ(run.stop, text.end());
          EXPECT_EQ(run.in_pieces, threads > 1);
          if (kept_apart) {
            EXPECT_EQ(apart.size(), threads - 1);
          }
        }
      }
    }
  }
}

// Reads the text in pieces with the address space limited to `bytes`, and ends the process:
// status 0 when it was read whole or the reading threw std::bad_alloc.
[[noreturn]] void ReadUnder(const Buffer& text, rlim_t bytes) {
  const rlimit limit{bytes, bytes};
  setrlimit(RLIMIT_AS, &limit);
  int status = 0;
  try {
    PlainLineShape shape;
    std::vector<long double> values;
    PlainRows rows;
    const PlainRun run = TakePlainLinesInPieces(text.begin(), text.end(), shape, 0, values, rows,
                                                PlainSplit{4, 4096, 4096});
    status = run.stop == text.end() && values.size() == 1000000 ? 0 : 2;
  } catch (const std::bad_alloc&) {
    status = 0;
  }
  std::exit(status);
}

// Memory that runs out while the pieces are read, wherever it runs out (the address space
// limited to one size after another), is reported as such to the caller or worked around; it
// never ends the program (as a thread left running when the reading throws would).
TEST(PlainLinesTest, MemoryRunningOutWhileReadingInPiecesIsPassedOn) {
  if (test::kAddressSanitizer)
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::string source;
  for (int i = 0; i < 1000000; ++i) source += i % 2 ? "-0.125\n" : "0.5\n";
  const Buffer text(source);
  for (rlim_t megabytes = 24; megabytes <= 120; megabytes += 8) {
    EXPECT_EXIT(ReadUnder(text, megabytes << 20), ::testing::ExitedWithCode(0), "")
        << megabytes << " MB";
  }
}

}  // namespace
}  // namespace nj::record

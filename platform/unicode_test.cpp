#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace nj {
namespace {

using namespace std::string_literals;

struct SequenceCase {
  std::string bytes;
  std::size_t length;  // of the valid sequence at the start, 0 for none
};

// Both sides of every edge of strict UTF-8.
TEST(UnicodeTest, SequenceLengthAtEveryEdge) {
  const SequenceCase cases[] = {
      {"", 0},
      {"\0"s, 1},
      {"\x7F", 1},
      {"\x80", 0},                  // a continuation byte never starts
      {"\xBF", 0},                  //
      {"\xC0\x80", 0},              // overlong forms of U+0000 and U+007F
      {"\xC1\xBF", 0},              //
      {"\xC2\x80", 2},              // U+0080
      {"\xDF\xBF", 2},              // U+07FF
      {"\xC2", 0},                  // cut short
      {"\xC2\x41", 0},              // not continued
      {"\xC2\xC0", 0},              //
      {"\xE0\x9F\xBF", 0},          // overlong U+07FF
      {"\xE0\xA0\x80", 3},          // U+0800
      {"\xED\x9F\xBF", 3},          // U+D7FF
      {"\xED\xA0\x80", 0},          // U+D800, a surrogate
      {"\xED\xBF\xBF", 0},          // U+DFFF
      {"\xEE\x80\x80", 3},          // U+E000
      {"\xEF\xBF\xBF", 3},          // U+FFFF
      {"\xEF\xBF", 0},              // cut short
      {"\xE4\xB8\x41", 0},          // third byte not a continuation
      {"\xF0\x8F\xBF\xBF", 0},      // overlong U+FFFF
      {"\xF0\x90\x80\x80", 4},      // U+10000
      {"\xF4\x8F\xBF\xBF", 4},      // U+10FFFF
      {"\xF4\x90\x80\x80", 0},      // beyond U+10FFFF
      {"\xF5\x80\x80\x80", 0},      //
      {"\xF8\x88\x80\x80", 0},      // five-byte lead
      {"\xFF", 0},                  //
      {"\xF0\x9F\x98", 0},          // cut short
      {"\xF0\x9F\x98\x80\x80", 4},  // only the first sequence counts
  };
  for (const SequenceCase& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.bytes));
    EXPECT_EQ(Utf8SequenceLength(c.bytes), c.length);
    EXPECT_EQ(IsValidUtf8(c.bytes), c.length == c.bytes.size());
  }
}

// A fault at every place of an eight-byte word and across words is found, and a sequence may
// straddle two words.
TEST(UnicodeTest, ValidityAndAsciiAtEveryPlaceOfAWord) {
  for (std::size_t at = 0; at < 24; ++at) {
    SCOPED_TRACE(at);
    std::string text(24, 'a');
    EXPECT_TRUE(IsValidUtf8(text));
    EXPECT_TRUE(IsAscii(text));
    text[at] = '\xFF';
    EXPECT_FALSE(IsValidUtf8(text));
    EXPECT_FALSE(IsAscii(text));
    if (at + 2 < text.size()) {
      text.replace(at, 3, "\xE4\xB8\xAD");  // U+4E2D
      EXPECT_TRUE(IsValidUtf8(text));
      EXPECT_FALSE(IsAscii(text));
      EXPECT_FALSE(IsValidUtf8(text.substr(0, at + 2)));  // cut inside the sequence
    }
  }
  EXPECT_TRUE(IsAscii(""));
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsAscii("\x7F\x01"s + "\0"s));
}

TEST(UnicodeTest, AppendUtf8AtTheEdgesOfEachLength) {
  const std::pair<std::uint32_t, std::string> cases[] = {
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},
      {0x7FF, "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80"},
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},
  };
  for (const auto& [cp, utf8] : cases) {
    std::string out = "x";
    AppendUtf8(out, cp);
    EXPECT_EQ(out, "x" + utf8) << std::hex << cp;
  }
  EXPECT_EQ(kReplacementCharacter, "\xEF\xBF\xBD");
}

struct Utf16Case {
  const char* name;
  std::string bytes;
  bool big_endian;
  std::string utf8;
};

TEST(UnicodeTest, DecodeUtf16) {
  const Utf16Case cases[] = {
      {"empty", "", false, ""},
      {"ASCII, little-endian", "1\0.\0"s, false, "1."},
      {"ASCII, big-endian",
       "\0"
       "1\0."s,
       true, "1."},
      {"U+4E2D", "\x2D\x4E"s, false, "\xE4\xB8\xAD"},
      {"U+00E9 big-endian", "\x00\xE9"s, true, "\xC3\xA9"},
      {"surrogate pair", "\xD8\x3D\xDE\x00"s, true, "\xF0\x9F\x98\x80"},
      {"lone high surrogate", "\x00\xD8\x31\x00"s, false,
       "\xEF\xBF\xBD"
       "1"},
      {"high surrogate at the end", "\x31\x00\x00\xD8"s, false, "1\xEF\xBF\xBD"},
      {"lone low surrogate", "\x00\xDC"s, false, "\xEF\xBF\xBD"},
      {"two high surrogates", "\x00\xD8\x00\xD8\x00\xDC"s, false, "\xEF\xBF\xBD\xF0\x90\x80\x80"},
      {"ends at unit 0",
       "1\0\0\0"
       "2\0"s,
       false, "1"},
      {"odd byte at the end",
       "1\0"
       "2"s,
       false, "1\xEF\xBF\xBD"},
      {"unit 0 before an odd byte",
       "1\0\0\0"
       "2"s,
       false, "1"},
  };
  for (const Utf16Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeUtf16(c.bytes, c.big_endian), c.utf8);
  }
}

TEST(UnicodeTest, CodePointsAndUtf16Units) {
  const struct {
    std::string utf8;
    std::int64_t code_points, utf16_units;
  } cases[] = {
      {"", 0, 0},
      {"0.040", 5, 5},
      {"0\xD9\xAB"
       "5",
       3, 3},                      // U+066B: two bytes, one unit
      {"\xE4\xB8\xAD", 1, 1},      // three bytes, one unit
      {"\xF0\x9F\x98\x80", 1, 2},  // four bytes, a surrogate pair
      {"\xF0\x9F\x98\x80"
       "a",
       2, 3},              //
      {"\x80\x80", 0, 0},  // continuation bytes alone count nothing
      {"\xF7\xFF", 2, 3},  // not UTF-8, counted byte by byte all the same
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.utf8));
    EXPECT_EQ(CountCodePoints(c.utf8), c.code_points);
    EXPECT_EQ(Utf16Length(c.utf8), c.utf16_units);
  }
}

}  // namespace
}  // namespace nj

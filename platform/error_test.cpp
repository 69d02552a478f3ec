#include "platform/error.h"

#include <gtest/gtest.h>

#include <string>

namespace nj {
namespace {

const std::string kNotValid = "' is not a valid floating point value";

TEST(DisplayMessageTest, ShortMessagesKeepTheirTextAndGetTheFullStopRule) {
  struct Case {
    std::string message, shown;
  };
  const Case cases[] = {
      {"Stream write error", "Stream write error."},
      {"Ends with a stop.", "Ends with a stop."},
      {"Ends with a blank ", "Ends with a blank "},
      {"Ends with a hyphen-", "Ends with a hyphen-"},
      {"", ""},
      {"'\t1,5 ' is not a valid floating point value",
       "'\t1,5 ' is not a valid floating point value."},
      {"'it's' is not a valid floating point value", "'it's' is not a valid floating point value."},
      {"Cannot open file \"/home/o'brien/GM1.TXT\". No such file or directory",
       "Cannot open file \"/home/o'brien/GM1.TXT\". No such file or directory."},
      {"'\xE5\x9C\xB0\xE9\x9C\x87' is not a valid floating point value",
       "'\xE5\x9C\xB0\xE9\x9C\x87' is not a valid floating point value."},
  };
  for (const Case& c : cases) EXPECT_EQ(DisplayMessage(c.message), c.shown) << c.message;
}

// Escape sequences in a record's line reach neither the terminal nor the box as they are.
TEST(DisplayMessageTest, ControlCharactersAreShownEscaped) {
  EXPECT_EQ(DisplayMessage("'\x1B[2J1\x07\x7F\xC2\x85\xC2\xA0'" + kNotValid.substr(1)),
            "'\\x1B[2J1\\x07\\x7F\\u0085\xC2\xA0'" + kNotValid.substr(1) + ".");
}

TEST(DisplayMessageTest, ALongQuotedTextShowsItsHeadAndTailAroundTheCut) {
  std::string line;
  for (int i = 0; i < 1000; ++i) line += static_cast<char>('a' + i % 26);
  // At the limit the text is whole; past it, 200 characters, the mark, the last 60.
  const std::string at_limit = line.substr(0, kMostQuotedCharacters);
  EXPECT_EQ(DisplayMessage("'" + at_limit + kNotValid), "'" + at_limit + kNotValid + ".");
  const std::string over = line.substr(0, kMostQuotedCharacters + 1);
  EXPECT_EQ(
      DisplayMessage("'" + over + kNotValid),
      "'" + over.substr(0, 200) + " [... 41 characters ...] " + over.substr(241) + kNotValid + ".");
  const std::string shown = DisplayMessage("'" + line + kNotValid);
  EXPECT_EQ(shown, "'" + line.substr(0, 200) + " [... 740 characters ...] " + line.substr(940) +
                       kNotValid + ".");

  // Characters, not bytes, are counted: a cut never splits a character.
  std::string wide;
  for (int i = 0; i < 400; ++i) wide += "\xE5\x9C\xB0";  // one CJK character each
  const std::string wide_shown = DisplayMessage("Cannot open file \"" + wide + "\". Too long");
  EXPECT_EQ(wide_shown, "Cannot open file \"" + wide.substr(0, 600) + " [... 140 characters ...] " +
                            wide.substr(0, 180) + "\". Too long.");
}

// A megabyte of text: the message stays a few hundred bytes.
TEST(DisplayMessageTest, AMegabyteLineMakesAShortMessage) {
  const std::string shown = DisplayMessage("'" + std::string(1 << 20, '9') + kNotValid);
  EXPECT_LT(shown.size(), 400u);
  EXPECT_NE(shown.find(" [... 1048316 characters ...] "), std::string::npos);
}

}  // namespace
}  // namespace nj

#include "platform/error.h"

#include <errno.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "testing/test_support.h"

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
  // A text echoed inside a message of one's own: escaped and shortened alike, no full stop.
  EXPECT_EQ(ShownText("--\x1B[2J\x07"), "--\\x1B[2J\\x07");
  EXPECT_EQ(ShownText(std::string(1000, '9')),
            std::string(200, '9') + " [... 740 characters ...] " + std::string(60, '9'));
}

// A NUL inside an error's message does not end it: what() keeps the rest, the NUL shown as the
// escape DisplayMessage uses for the other control characters.
TEST(DisplayMessageTest, ANulNeverCutsAMessage) {
  const std::string text = std::string("Target \"gb50011,group=1\0x\": unknown setting", 43);
  const Error error(text);
  EXPECT_EQ(std::string(error.what()), "Target \"gb50011,group=1\\x00x\": unknown setting");
  EXPECT_EQ(DisplayMessage(error), "Target \"gb50011,group=1\\x00x\": unknown setting.");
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

// A full stop is added after any last character whose code is above that of '.' (U+002E); an
// exception shows the same text as its message.
TEST(DisplayMessageTest, FullStopRuleAroundTheCodeOfTheStop) {
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"Floating point overflow", "Floating point overflow."},
      {"Ends in a comma,", "Ends in a comma,"},    // U+002C
      {"Ends in a hyphen-", "Ends in a hyphen-"},  // U+002D
      {"Ends in a stop.", "Ends in a stop."},      // U+002E
      {"Ends in a slash/", "Ends in a slash/."},   // U+002F
      {"Ends in a digit 7", "Ends in a digit 7."},
      {"Ends in a quote '", "Ends in a quote '"},
      {"Ends in \xE4\xB8\xAD", "Ends in \xE4\xB8\xAD."},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DisplayMessage(c.message), c.shown);
    EXPECT_EQ(DisplayMessage(Error(c.message)), c.shown);
  }
  EXPECT_EQ(DisplayMessage(std::runtime_error("not ours")), "not ours.");
}

// The innermost non-empty message of a chain of nested exceptions is shown.
TEST(DisplayMessageTest, InnermostMessageOfNestedErrors) {
  const auto shown = [](auto&& inner) {
    try {
      try {
        throw inner;
      } catch (...) {
        std::throw_with_nested(Error("outer"));
      }
    } catch (const std::exception& e) {
      return DisplayMessage(e);
    }
    return std::string("(nothing thrown)");
  };
  EXPECT_EQ(shown(Error("inner message")), "inner message.");
  EXPECT_EQ(shown(Error("")), "outer.");
  EXPECT_EQ(shown(42), "outer.");  // not an exception of the standard kind
}

TEST(FileErrorMessageTest, NamesTheFullPath) {
  const test::ScopedTempDir dir;
  const test::ScopedWorkingDirectory in(dir.path());
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(FileErrorMessage(FileAction::kOpen, "GM1.TXT", ENOENT),
            "Cannot open file \"" + cwd + "/GM1.TXT\". No such file or directory");
  EXPECT_EQ(FileErrorMessage(FileAction::kCreate, "/no/such/report.txt", EACCES),
            "Cannot create file \"/no/such/report.txt\". Permission denied");
  EXPECT_EQ(FileErrorMessage(FileAction::kOpen, "../x/./a.txt", "Not a regular file"),
            "Cannot open file \"" + cwd + "/../x/./a.txt\". Not a regular file");
  EXPECT_EQ(FileErrorMessage(FileAction::kCreate, "", ENOENT),
            "Cannot create file \"\". No such file or directory");
  EXPECT_EQ(SystemErrorText(EISDIR), "Is a directory");
}

// Without a working folder a relative path is shown as given.
TEST(FileErrorMessageTest, RelativePathWithoutAWorkingFolder) {
  const test::ScopedTempDir dir;
  std::filesystem::create_directory(dir.path() / "gone");
  const test::ScopedWorkingDirectory in(dir.path() / "gone");
  std::filesystem::remove(dir.path() / "gone");
  EXPECT_EQ(ShownPath("GM1.TXT"), "GM1.TXT");
  EXPECT_EQ(FileErrorMessage(FileAction::kOpen, "GM1.TXT", ENOENT),
            "Cannot open file \"GM1.TXT\". No such file or directory");
}

}  // namespace
}  // namespace nj

/*
 * Checks the shared test helpers against real files, folders and process-wide settings, since
 * other tests rest on them. The scoped helpers are each built in an inner block, and the outer
 * code then looks at what their destructors left behind. The text helpers are compared with
 * literal bytes or lines.
 */
#include "testing/test_support.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/error.h"
#include "platform/format_settings.h"

namespace nj::test {
namespace {

namespace fs = std::filesystem;

TEST(ScopedTempDirTest, TwoFoldersDifferAndGoWithEverythingInThem) {
  fs::path kept;
  {
    ScopedTempDir a, b;
    EXPECT_NE(a.path(), b.path());
    EXPECT_TRUE(fs::is_directory(a.path()));
    EXPECT_TRUE(fs::is_empty(a.path()));
    kept = a.path();
    fs::create_directories(a.path() / "locked" / "inner");
    a.Write("locked/inner/file.txt", "x");
    // Mode 0500 takes away write permission, so an ordinary user cannot unlink inner until the
    // destructor restores it.
    chmod((a.path() / "locked").c_str(), 0500);
  }
  EXPECT_FALSE(fs::exists(kept));
}

TEST(FileTest, WrittenBytesReadBackWhole) {
  ScopedTempDir dir;
  // The explicit length keeps the bytes after the embedded zero; without it the string would end
  // at "a".
  const std::string bytes("a\0b\r\n\xFF", 6);
  const std::string path = dir.Write("f.bin", bytes);
  EXPECT_EQ(path, (dir.path() / "f.bin").string());
  EXPECT_EQ(ReadFile(path), bytes);
  // One byte over six: leftovers of the longer content would show here.
  WriteFile(path, "c");
  EXPECT_EQ(ReadFile(path), "c");
  EXPECT_EQ(ReadFile(dir.File("missing")), "");
}

TEST(Utf16Test, MarkThenUnitsInTheGivenOrder) {
  // The literals are split so that the digit 1 is not read as part of the escape before it, \xFE
  // here and \0 below.
  EXPECT_EQ(Utf16WithMark("1\r", false), std::string("\xFF\xFE"
                                                     "1\0\r\0",
                                                     6));
  EXPECT_EQ(Utf16WithMark("1\r", true), std::string("\xFE\xFF\0"
                                                    "1\0\r",
                                                    6));
}

TEST(ErrorMessageTest, MessageOfTheErrorRaised) {
  EXPECT_EQ(ErrorMessageOf([] { throw Error("Stream write error"); }), "Stream write error");
  EXPECT_EQ(ErrorMessageOf([] {}), "(no error)");
  EXPECT_ERROR_MESSAGE(throw Error("Floating point overflow"), "Floating point overflow");
}

TEST(ScopedSettingsTest, PreviousValuesComeBack) {
  const std::string separator = DecimalSeparator();
  const std::string codeset = NarrowCodeset();
  {
    ScopedDecimalSeparator s("#");
    ScopedNarrowCodeset c("ISO-8859-1");
    EXPECT_EQ(DecimalSeparator(), "#");
    EXPECT_EQ(NarrowCodeset(), "ISO-8859-1");
    // A change made inside the scope must not survive it either.
    SetDecimalSeparator(",");
  }
  EXPECT_EQ(DecimalSeparator(), separator);
  EXPECT_EQ(NarrowCodeset(), codeset);
}

TEST(ScopedWorkingDirectoryTest, PreviousFolderComesBack) {
  const fs::path before = fs::current_path();
  ScopedTempDir dir;
  {
    ScopedWorkingDirectory in(dir.path());
    // The system reports the working folder with symbolic links resolved, while the temporary path
    // may contain one.
    EXPECT_EQ(fs::current_path(), fs::canonical(dir.path()));
  }
  EXPECT_EQ(fs::current_path(), before);
}

TEST(LinesTest, BreaksMakeLinesButTheLastMakesNoEmptyOne) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"", {}}, {"a", {"a"}}, {"a\n", {"a"}}, {"a\n\nb", {"a", "", "b"}}, {"\n", {""}}};
  for (const auto& [text, lines] : cases) EXPECT_EQ(Lines(text), lines) << text;
}

// The tests that run on the example would pass on an empty record: it must be all there.
TEST(ExampleRecordTest, IsTheWholeExampleFile) {
  const std::vector<double> a = ExampleRecord();
  // ASSERT stops the test here, so a short record is never indexed past its end.
  ASSERT_EQ(a.size(), 2000u);
  EXPECT_EQ(a[1], -0.000004);
  EXPECT_EQ(a[4], -0.000022);
}

}  // namespace
}  // namespace nj::test

#include "presentation/text_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/error.h"
#include "platform/format_settings.h"
#include "presentation/response_report.h"
#include "testing/test_support.h"

namespace nj {
namespace {

namespace fs = std::filesystem;

const std::string kRuleLine = std::string(51, '-') + "\r\n";
const std::string kHeaderLine = "      TIME        GM      DISP       VEL       ACC\r\n";
const std::string kMark = "\xEF\xBB\xBF";

using test::ReadFile;

// The report of three steps as an analysis leaves it.
LineList ThreeStepReport() {
  AnalysisState state;
  state.Nstep = 3;
  Series* all[] = {&state.Time, &state.GM, &state.Disp, &state.Vel, &state.Acc};
  for (Series* s : all) s->Resize(5);
  for (std::int32_t i = 1; i <= 3; ++i) {
    state.Time[i] = 0.02 * i;
    state.GM[i] = 1.5 * i;
    state.Disp[i] = -0.0123 * i;
    state.Vel[i] = 0.456 * i;
    state.Acc[i] = -7.89 * i;
  }
  LineList report;
  BuildReport(state, report);
  return report;
}

class TextExportTest : public ::testing::Test {
 protected:
  test::ScopedDecimalSeparator separator_{"."};
  test::ScopedNarrowCodeset codeset_{"ISO-8859-1"};
  test::ScopedTempDir tmp_;
  const fs::path dir_ = tmp_.path();
};

// The three rows of ThreeStepReport with separator `s`, each with its CR LF.
std::string ThreeRows(const std::string& s) {
  return "     0" + s + "020    1" + s + "5000   -0" + s + "0123    0" + s + "4560   -7" + s +
         "8900\r\n" + "     0" + s + "040    3" + s + "0000   -0" + s + "0246    0" + s +
         "9120  -15" + s + "7800\r\n" + "     0" + s + "060    4" + s + "5000   -0" + s +
         "0369    1" + s + "3680  -23" + s + "6700\r\n";
}

TEST_F(TextExportTest, EveryLineEndsWithCrLfInTheNarrowCodePage) {
  struct Case {
    const char* codeset;
    const char* separator;  // UTF-8
    std::string file;
  };
  const std::string head = kRuleLine + kHeaderLine + kRuleLine;
  const Case cases[] = {
      {"ISO-8859-1", ".", head + ThreeRows(".")},
      {"ISO-8859-1", ",", head + ThreeRows(",")},
      {"UTF-8", ".", kMark + head + ThreeRows(".")},
      {"utf8", ",", kMark + head + ThreeRows(",")},
      // U+00B7 exists in ISO-8859-1 as B7; U+066B does not and becomes "?".
      {"ISO-8859-1", "\xC2\xB7", head + ThreeRows("\xB7")},
      {"ISO-8859-1", "\xD9\xAB", head + ThreeRows("?")},
      {"UTF-8", "\xD9\xAB", kMark + head + ThreeRows("\xD9\xAB")},
  };
  for (const Case& c : cases) {
    SetDecimalSeparator(c.separator);
    SetNarrowCodeset(c.codeset);
    EXPECT_EQ(ReportFileBytes(ThreeStepReport()), c.file) << c.codeset << " " << c.separator;
  }
  // Three lines of 51 and 50 characters and three rows of 50, each with its CR LF; a mark first
  // under a UTF-8 code page.
  SetDecimalSeparator(".");
  SetNarrowCodeset("ISO-8859-1");
  EXPECT_EQ(ReportFileBytes(ThreeStepReport()).size(), 53u + 52u + 53u + 3u * 52u);
  SetNarrowCodeset("UTF-8");
  EXPECT_EQ(ReportFileBytes(ThreeStepReport()).size(), 3u + 53u + 52u + 53u + 3u * 52u);
}

// A code page that does not keep ASCII (EBCDIC) converts every character, not only the
// separator.
TEST_F(TextExportTest, ACodePageWithoutAsciiConvertsEverything) {
  SetNarrowCodeset("IBM037");
  const std::string bytes = ReportFileBytes(ThreeStepReport());
  ASSERT_EQ(bytes.size(), 314u);
  EXPECT_EQ(bytes.substr(0, 3), "\x60\x60\x60");           // "---"
  EXPECT_EQ(bytes.substr(51, 2), "\x0D\x25");              // CR, and LF as IBM037 has it
  EXPECT_EQ(bytes.substr(53 + 6, 4), "\xE3\xC9\xD4\xC5");  // "TIME"
}

TEST_F(TextExportTest, EmptyReportIsAnEmptyFileOrJustTheMark) {
  const LineList empty;
  EXPECT_EQ(ReportFileBytes(empty), "");
  ExportReport(empty, (dir_ / "empty.txt").string());
  EXPECT_EQ(fs::file_size(dir_ / "empty.txt"), 0u);

  SetNarrowCodeset("UTF-8");
  EXPECT_EQ(ReportFileBytes(empty), kMark);
  ExportReport(empty, (dir_ / "mark.txt").string());
  EXPECT_EQ(ReadFile(dir_ / "mark.txt"), kMark);
}

TEST_F(TextExportTest, ExportWritesTheBytesAndReplacesAnOldFile) {
  const fs::path file = dir_ / "report.txt";
  test::WriteFile(file, std::string(5000, 'o'));
  const LineList report = ThreeStepReport();
  ExportReport(report, file.string());
  const std::string first = ReadFile(file);
  EXPECT_EQ(first, ReportFileBytes(report));
  EXPECT_EQ(first.size(), 314u);
  ExportReport(report, file.string());
  EXPECT_EQ(ReadFile(file), first);
}

TEST_F(TextExportTest, AFileThatCannotBeCreated) {
  const std::string path = (dir_ / "missing" / "report.txt").string();
  EXPECT_ERROR_MESSAGE(ExportReport(ThreeStepReport(), path),
                       "Cannot create file \"" + path + "\". No such file or directory");
  EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

}  // namespace
}  // namespace nj

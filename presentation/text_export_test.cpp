#include "presentation/text_export.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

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

// Keeps every piece handed on, to check their sizes and their sum.
class PieceSink : public ByteSink {
 public:
  void Write(std::string_view bytes) override { pieces.emplace_back(bytes); }
  std::string Joined() const {
    std::string all;
    for (const std::string& p : pieces) all += p;
    return all;
  }
  std::vector<std::string> pieces;
};

// A state of n steps with texts of every length: wide fields (an 11-character GM, a
// seven-digit velocity), values that round to zero, ties, and ordinary noise.
AnalysisState VariedState(std::int32_t n) {
  AnalysisState state;
  state.Nstep = n;
  Series* all[] = {&state.Time, &state.GM, &state.Disp, &state.Vel, &state.Acc};
  for (Series* s : all) s->Resize(n + 2);
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> magnitude(-7.0, 7.0);
  std::uniform_int_distribution<int> sign(0, 1);
  auto value = [&] { return (sign(random) ? -1 : 1) * std::pow(10.0, magnitude(random)); };
  for (std::int32_t i = 1; i <= n; ++i) {
    state.Time[i] = 0.0625 * i;
    state.GM[i] = i % 97 == 0 ? 123456.78901 : value();
    state.Disp[i] = i % 13 == 0 ? -0.00004 : value();
    state.Vel[i] = i % 17 == 0 ? -0.00005 : value();
    state.Acc[i] = value();
  }
  return state;
}

// The report written as it is made, from the state, is the file that ReportLines makes, byte
// for byte, in every code page, with every separator, whatever the size of the pieces.
TEST_F(TextExportTest, StreamedReportIsTheFileOfReportLines) {
  struct Setting {
    const char* codeset;
    const char* separator;
  };
  const Setting settings[] = {{"UTF-8", "."},
                              {"ISO-8859-1", ","},
                              {"ISO-8859-1", "\xD9\xAB"},
                              {"UTF-8", "\xD9\xAB"},
                              {"IBM037", "."}};
  const AnalysisState state = VariedState(3000);
  for (const Setting& setting : settings) {
    SetNarrowCodeset(setting.codeset);
    SetDecimalSeparator(setting.separator);
    LineList report;
    BuildReport(state, report);
    const std::string expected = ReportFileBytes(report);
    ASSERT_GT(expected.size(), 3000u * 50u);
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{52}, std::size_t{4099}, kReportPieceBytes}) {
      PieceSink from_state, from_lines;
      WriteReportText(state, from_state, piece);
      WriteReportText(report, from_lines, piece);
      EXPECT_EQ(from_state.Joined(), expected) << setting.codeset << " " << piece;
      EXPECT_EQ(from_lines.Joined(), expected) << setting.codeset << " " << piece;
      // Pieces of about the size asked for (before conversion), each ending with a whole line.
      if (NarrowCodesetIsUtf8()) {
        for (std::size_t k = 0; k + 1 < from_state.pieces.size(); ++k) {
          ASSERT_GE(from_state.pieces[k].size(), piece) << setting.codeset << " " << piece;
          ASSERT_LT(from_state.pieces[k].size(), piece + 330) << setting.codeset << " " << piece;
        }
      }
      if (std::string_view(setting.codeset) == "ISO-8859-1") {
        for (const std::string& p : from_state.pieces) ASSERT_EQ(p.substr(p.size() - 2), "\r\n");
      }
    }
  }
}

// A report of several blocks of rows, made side by side, is still the file of ReportLines in
// every code page, and no piece splits a line.
TEST_F(TextExportTest, AReportOfManyBlocksIsTheSameFile) {
  const AnalysisState state = VariedState(2 * kReportBlockRows + 123);
  struct Setting {
    const char* codeset;
    const char* separator;
    std::size_t piece;
  } settings[] = {{"UTF-8", ".", 4099},
                  {"UTF-8", ".", kReportPieceBytes},
                  {"ISO-8859-1", ",", kReportPieceBytes},
                  {"IBM037", "\xD9\xAB", kReportPieceBytes}};
  for (const Setting& setting : settings) {
    SetNarrowCodeset(setting.codeset);
    SetDecimalSeparator(setting.separator);
    LineList report;
    BuildReport(state, report);
    const std::string expected = ReportFileBytes(report);
    PieceSink sink;
    WriteReportText(state, sink, setting.piece);
    ASSERT_EQ(sink.Joined(), expected) << setting.codeset << " " << setting.piece;
    if (std::string_view(setting.codeset) != "IBM037") {
      for (const std::string& p : sink.pieces) ASSERT_EQ(p.substr(p.size() - 2), "\r\n");
    }
  }
}

TEST_F(TextExportTest, StreamedReportWithoutStepsAndWithALongLine) {
  for (const std::int32_t nstep : {0, -3}) {
    AnalysisState empty;
    empty.Nstep = nstep;
    PieceSink sink;
    WriteReportText(empty, sink);
    EXPECT_EQ(sink.Joined(), kRuleLine + kHeaderLine + kRuleLine) << nstep;
  }
  // A line longer than any row goes on by itself, still followed by CR LF.
  LineList lines;
  lines.Append("a");
  lines.Append(std::string(5000, 'x'));
  lines.Append("b");
  for (const std::size_t piece : {std::size_t{1}, std::size_t{100}, kReportPieceBytes}) {
    PieceSink sink;
    WriteReportText(lines, sink, piece);
    EXPECT_EQ(sink.Joined(), "a\r\n" + std::string(5000, 'x') + "\r\nb\r\n") << piece;
  }
}

TEST_F(TextExportTest, ExportOfTheStateWritesTheFileOfReportLines) {
  SetNarrowCodeset("UTF-8");
  const AnalysisState state = VariedState(20000);  // about a megabyte: several pieces
  LineList report;
  BuildReport(state, report);
  const fs::path file = dir_ / "report.txt";
  test::WriteFile(file, std::string(5000, 'o'));
  ExportReport(state, file.string());
  EXPECT_EQ(ReadFile(file), ReportFileBytes(report));
}

}  // namespace
}  // namespace nj

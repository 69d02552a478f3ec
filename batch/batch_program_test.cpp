// Runs the nj-sdof-batch program itself, without a display, in a scratch folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "presentation/chart.h"
#include "presentation/commands.h"
#include "presentation/response_report.h"
#include "presentation/text_export.h"
#include "testing/program_run.h"
#include "testing/test_support.h"

namespace {

namespace fs = std::filesystem;

using Outcome = nj::test::ProgramOutcome;

class BatchProgramTest : public ::testing::Test {
 protected:
  void UseRecord(const char* fixture) {
    fs::copy_file(fs::path(NJ_TEST_DATA) / "batch" / fixture, dir_ / "GM1.TXT");
  }

  // Runs the program in the scratch folder with no display and a UTF-8 locale whose decimal
  // separator is "."; `args` split at blanks, '...' quoting. Standard output goes to
  // `stdout_file` when one is given, the program runs under `limits`.
  Outcome Run(const std::string& args, const std::string& stdout_file = "",
              std::vector<std::pair<int, rlim_t>> limits = {}) {
    nj::test::ProgramInput input;
    input.folder = dir_;
    input.environment = {"DISPLAY", "WAYLAND_DISPLAY", "LC_ALL=C.UTF-8"};
    input.stdout_file = stdout_file;
    input.limits = std::move(limits);
    return nj::test::RunProgram(NJ_BATCH_PROGRAM, nj::test::SplitArguments(args), input);
  }

  nj::test::ScopedTempDir tmp_;
  const fs::path dir_ = tmp_.path();
};

constexpr char kRule[] = "---------------------------------------------------\r\n";
constexpr char kHeader[] = "      TIME        GM      DISP       VEL       ACC\r\n";

TEST_F(BatchProgramTest, FourSampleRecord) {
  UseRecord("four_samples.txt");
  const Outcome r = Run("--report -");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::string expected = std::string("Nstep: 4\nDuration: 0.080\nGMMax: 200.000\n") +
                               "GMMin: -50.000\nPeakDisp: 0.191\nPeakVel: 4.449\n" +
                               "PeakAcc: 3.302\n" + kRule + kHeader + kRule +
                               "     0.000  100.0000    0.0000   -2.0000    0.6523\r\n"
                               "     0.040  200.0000   -0.0266   -2.9896    1.2581\r\n"
                               "     0.060  -50.0000   -0.1094   -4.4486    2.6144\r\n"
                               "     0.080    0.0000   -0.1911   -3.8898    3.3017\r\n";
  EXPECT_EQ(r.out.substr(0, r.out.find(kRule)),
            "Nstep: 4\nDuration: 0.080\nGMMax: 200.000\nGMMin: -50.000\nPeakDisp: 0.191\n"
            "PeakVel: 4.449\nPeakAcc: 3.302\n\xEF\xBB\xBF");
  // Under a UTF-8 code page the report starts with its byte-order mark, after the texts.
  EXPECT_EQ(r.out.substr(r.out.find(kRule)), expected.substr(expected.find(kRule)));
}

TEST_F(BatchProgramTest, ThreeLineRecordWithReportAndChartFiles) {
  UseRecord("three_lines.txt");
  const Outcome r = Run("--report report.txt --chart chart.png --series 2");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Nstep: 3\nDuration: 0.060\nGMMax: 100.000\nGMMin: -250.000\nPeakDisp: 0.063\n"
            "PeakVel: 3.473\nPeakAcc: 1.804\n");
  EXPECT_EQ(nj::test::ReadFile(dir_ / "report.txt"),
            std::string("\xEF\xBB\xBF") + kRule + kHeader + kRule +
                "     0.000  100.0000    0.0000   -2.0000    0.6523\r\n"
                "     0.040 -250.0000    0.0033    1.4991   -0.5245\r\n"
                "     0.060   50.0000    0.0631    3.4732   -1.8042\r\n");
  const std::string bmp = nj::test::ReadFile(dir_ / "chart.png");  // a bitmap whatever the name
  ASSERT_GE(bmp.size(), 54u);
  EXPECT_EQ(bmp.substr(0, 2), "BM");
  auto le32 = [&](std::size_t at) {
    return static_cast<unsigned char>(bmp[at]) | static_cast<unsigned char>(bmp[at + 1]) << 8 |
           static_cast<unsigned char>(bmp[at + 2]) << 16 |
           static_cast<unsigned>(static_cast<unsigned char>(bmp[at + 3])) << 24;
  };
  EXPECT_EQ(le32(18), static_cast<unsigned>(nj::kChartWidth));  // the chart area of the window
  EXPECT_EQ(le32(22), static_cast<unsigned>(nj::kChartHeight));
  EXPECT_EQ(le32(2), bmp.size());
}

TEST_F(BatchProgramTest, FieldTextsComeFromOptions) {
  UseRecord("four_samples.txt");
  const Outcome r = Run("--scale 2000 --dt 0.01 --period 1.9264 --damping 0.05");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find("PeakDisp")),
            "Nstep: 4\nDuration: 0.040\nGMMax: 400.000\nGMMin: -100.000\n");
}

struct ErrorCase {
  const char* args;
  const char* record;  // nullptr: no GM1.TXT
  const char* message;
};

TEST_F(BatchProgramTest, ErrorsAreShownAsTheErrorBoxWouldShowThem) {
  const ErrorCase cases[] = {
      {"--period abc", "four_samples.txt", "'abc' is not a valid floating point value.\n"},
      {"--period 0", "four_samples.txt", "Floating point division by zero.\n"},
      {"--damping 1", "four_samples.txt", "Invalid floating point operation.\n"},
      {"--dt 0,02", "four_samples.txt", "'0,02' is not a valid floating point value.\n"},
  };
  for (const auto& c : cases) {
    fs::remove(dir_ / "GM1.TXT");
    if (c.record) UseRecord(c.record);
    const Outcome r = Run(c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.err, c.message) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
  }
}

TEST_F(BatchProgramTest, MissingRecordNamesItsFullPath) {
  const Outcome r = Run("");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Cannot open file \"" + (dir_ / "GM1.TXT").string() +
                       "\". No such file or directory.\n");
}

TEST_F(BatchProgramTest, EmptyRecordImportsAndAnalysesWithoutAChart) {
  tmp_.Write("GM1.TXT", "");
  const Outcome r = Run("");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "Nstep: 0\nDuration: 0.000\nGMMax: 0.000\nGMMin: 0.000\nPeakDisp: 0.000\n"
            "PeakVel: 0.000\nPeakAcc: 0.000\n");
  // Asking for its chart meets the zero value range.
  const Outcome c = Run("--chart c.bmp");
  EXPECT_EQ(c.status, 1);
  EXPECT_EQ(c.err, "Floating point division by zero.\n");
}

// Standard output that takes nothing (a full disk behind a redirect) is an error, not a
// silently truncated result.
TEST_F(BatchProgramTest, AStandardOutputThatRefusesWritesIsAnError) {
  UseRecord("four_samples.txt");
  for (const char* args : {"", "--report -", "--help"}) {
    const Outcome r = Run(args, "/dev/full");
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_EQ(r.err, "Stream write error.\n") << args;
  }
}

// /dev/stdout by its name is the redirected file itself, written after the texts, never
// replaced by a file of its own.
TEST_F(BatchProgramTest, ReportToDevStdoutFollowsTheTexts) {
  UseRecord("four_samples.txt");
  const Outcome dash = Run("--report -");
  const Outcome named = Run("--report /dev/stdout");
  EXPECT_EQ(named.status, 0) << named.err;
  EXPECT_EQ(named.out, dash.out);
  EXPECT_NE(named.out.find("PeakAcc"), std::string::npos);
}

// Beyond the file-size limit the export fails with its message instead of the program being
// killed, and neither the report nor a temporary file is left behind.
TEST_F(BatchProgramTest, TheFileSizeLimitIsAWriteError) {
  std::ofstream record(dir_ / "GM1.TXT");
  for (int i = 0; i < 200; ++i) record << "0." << i << "\n";
  record.close();
  const Outcome r = Run("--report report.txt", "", {{RLIMIT_FSIZE, 1024}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Stream write error.\n");
  for (const auto& e : fs::directory_iterator(dir_))
    EXPECT_TRUE(e.path().filename() != "report.txt" &&
                e.path().filename().string().rfind(".nj-write-", 0) != 0)
        << e.path();
}

// A megabyte-long bad line with a terminal escape in it: a short message, the escape shown as
// text.
TEST_F(BatchProgramTest, AnEnormousBadLineMakesAShortPrintableMessage) {
  std::ofstream(dir_ / "GM1.TXT") << "\x1B[2J" << std::string(1 << 20, '9') << "x\r\n";
  const Outcome r = Run("");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "'\\x1B[2J" + std::string(196, '9') + " [... 1048321 characters ...] " +
                       std::string(59, '9') + "x' is not a valid floating point value.\n");
}

TEST_F(BatchProgramTest, ARecordThatIsNotARegularFileIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo((dir_ / "GM1.TXT").c_str(), 0600), 0);
  const Outcome r = Run("");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "Cannot open file \"" + (dir_ / "GM1.TXT").string() + "\". Not a regular file.\n");
}

// Memory that runs out is reported with what was being done, not as "std::bad_alloc".
TEST_F(BatchProgramTest, OutOfMemorySaysWhatWasBeingDone) {
  if (nj::test::kAddressSanitizer)
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
  std::string big;
  for (int i = 0; i < 4000000; ++i) big += "0.1\n";
  tmp_.Write("GM1.TXT", big);
  const Outcome r = Run("--report r.txt", "", {{RLIMIT_AS, 150000u << 10}});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("not enough memory for ", 0), 0u) << r.err;
  EXPECT_EQ(r.err.find("bad_alloc"), std::string::npos) << r.err;
}

TEST_F(BatchProgramTest, UsageErrorsExitWithTwo) {
  EXPECT_EQ(Run("--bogus").status, 2);
  EXPECT_EQ(Run("--record ''").status, 2);
  EXPECT_EQ(Run("--series 9 --chart c.bmp").status, 2);
  const Outcome h = Run("--help");
  EXPECT_EQ(h.status, 0);
  EXPECT_NE(h.out.find("--record FILE"), std::string::npos);
}

// An output that would replace the record it is computed from (also through a hard link), or
// the other output, is refused before anything is read or written.
TEST_F(BatchProgramTest, OutputsNeverReplaceTheRecordOrEachOther) {
  UseRecord("three_lines.txt");
  fs::create_hard_link(dir_ / "GM1.TXT", dir_ / "link.txt");
  const std::string record = nj::test::ReadFile(dir_ / "GM1.TXT");
  for (const char* args :
       {"--report GM1.TXT", "--chart link.txt", "--open link.txt --report GM1.TXT",
        "--report out.txt --chart out.txt"}) {
    const Outcome o = Run(args);
    EXPECT_EQ(o.status, 2) << args;
    EXPECT_NE(o.err.find("choose another file"), std::string::npos) << args << ": " << o.err;
    EXPECT_EQ(nj::test::ReadFile(dir_ / "GM1.TXT"), record) << args;
    EXPECT_FALSE(fs::exists(dir_ / "out.txt")) << args;
  }
  EXPECT_EQ(Run("--report - --chart c.bmp").status, 0);
}

// The window's way to the report file: print_report builds ReportLines, the export writes it.
class ReportLinesView : public nj::CommandView {
 public:
  explicit ReportLinesView(nj::AnalysisState& state) : state_(state) {}
  std::string FieldText(nj::Field field) override {
    switch (field) {
      case nj::Field::Edit1:
        return "1.9264";
      case nj::Field::Edit2:
        return "0.02";
      case nj::Field::Edit3:
        return "0.05";
      case nj::Field::Edit9:
        return "1000";
      default:
        return "";
    }
  }
  void SetFieldText(nj::Field, const std::string&) override {}
  void ClearMemo() override {}
  void SelectFirstSeries() override {}
  void DRAW_IMAGE(std::int32_t) override {}
  void print_report() override { nj::BuildReport(state_, ReportLines); }
  nj::LineList ReportLines;

 private:
  nj::AnalysisState& state_;
};

// The program writes the report as it makes it, never holding it whole; to standard output and
// to a file alike the bytes are those of the window's ReportLines, over several of the pieces
// in which it is written.
TEST_F(BatchProgramTest, StreamedReportIsTheWindowsReportByteForByte) {
  {
    std::string record;
    std::uint64_t x = 88172645463325252u;  // xorshift: varied signs, magnitudes and lengths
    for (int i = 0; i < 30000; ++i) {
      x ^= x << 13;
      x ^= x >> 7;
      x ^= x << 17;
      const double v = (static_cast<double>(x % 2000001) - 1000000.0) / (1 + x % 977);
      record += std::to_string(v) + (i % 3 == 0 ? "\r\n" : "\n");
    }
    nj::test::WriteFile(dir_ / "GM1.TXT", record);
  }
  // As LC_ALL=C.UTF-8 gives the program.
  const nj::test::ScopedDecimalSeparator separator(".");
  const nj::test::ScopedNarrowCodeset codeset("UTF-8");
  nj::AnalysisState state;
  ReportLinesView view(state);
  nj::RunImportCommand(state, view, (dir_ / "GM1.TXT").string());
  nj::RunAnalysisCommand(state, view);
  ASSERT_EQ(view.ReportLines.Count(), 30003u);
  const std::string expected = nj::ReportFileBytes(view.ReportLines);
  ASSERT_GT(expected.size(), 3 * nj::kReportPieceBytes);

  const Outcome to_file = Run("--report report.txt");
  EXPECT_EQ(to_file.status, 0) << to_file.err;
  EXPECT_TRUE(nj::test::ReadFile(dir_ / "report.txt") == expected);
  const Outcome to_stdout = Run("--report -");
  EXPECT_EQ(to_stdout.status, 0) << to_stdout.err;
  ASSERT_EQ(to_stdout.out.substr(0, to_file.out.size()), to_file.out);
  EXPECT_TRUE(to_stdout.out.substr(to_file.out.size()) == expected);
}

}  // namespace

TEST_F(BatchProgramTest, OpenGivesTheImportsOutputForARecordTheImportReads) {
  UseRecord("four_samples.txt");
  const Outcome imported = Run("--report -");
  const Outcome opened = Run("--open GM1.TXT --report -");
  EXPECT_EQ(opened.status, 0) << opened.err;
  EXPECT_EQ(opened.out, imported.out);
}

TEST_F(BatchProgramTest, OpenTakesTheTimeStepTheFileStates) {
  const std::string peer = std::string(NJ_TEST_DATA) + "/records/peer_smd.AT2";
  // 7 samples at the file's 0.01 s, whatever --dt says.
  const Outcome r = Run("--dt 0.5 --scale 1 --open '" + peer + "'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.substr(0, r.out.find("GMMin")), "Nstep: 7\nDuration: 0.070\nGMMax: 0.123\n");
}

TEST_F(BatchProgramTest, OpenRefusesWhatTheReaderRefusesAndExcludesRecord) {
  const std::string bad = std::string(NJ_TEST_DATA) + "/records/plain_nan.txt";
  const Outcome r = Run("--open '" + bad + "'");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "Record file \"" + bad + "\", line 2: 'nan' is not a valid floating point value.\n");
  const Outcome both = Run("--open a.at2 --record b.txt");
  EXPECT_EQ(both.status, 2);
  EXPECT_EQ(both.err.rfind("nj-sdof-batch: --open and --record exclude each other\n", 0), 0u);
}

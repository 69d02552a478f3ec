// Runs the nj-sdof-spectrum program itself on records of our own, in a scratch folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>

#include "engine/analysis_state.h"
#include "engine/ground_motion_import.h"
#include "engine/nigam_jennings.h"
#include "platform/sample_scale.h"
#include "presentation/spectrum_csv.h"
#include "records/record_reader.h"
#include "spectra/rotd_spectrum.h"
#include "spectra/spectrum.h"
#include "testing/program_run.h"
#include "testing/test_support.h"

namespace nj {
namespace {

namespace fs = std::filesystem;

using Outcome = test::ProgramOutcome;
using test::ReadFile;

const fs::path kData = fs::path(NJ_TEST_DATA) / "spectrum";

class SpectrumProgramTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& f : fs::directory_iterator(kData))
      fs::copy_file(f.path(), dir_ / f.path().filename());
  }

  // Runs the program in the scratch folder; `args` split at blanks, '...' quoting.
  Outcome Run(const std::string& args, test::ProgramInput input = {}) {
    input.folder = dir_;
    input.environment.push_back("LC_ALL=C.UTF-8");
    return test::RunProgram(NJ_SPECTRUM_PROGRAM, test::SplitArguments(args), input);
  }

  // The spectrum of a fixture through the libraries, as the CSV rows the program must write.
  static std::string Rows(const std::string& name, double dt, SpectrumOptions o, double scale = 1,
                          std::string_view unit = {}) {
    const Record r = ReadRecordFile((kData / name).string());
    o.dt = dt;
    std::string rows;
    AppendSpectrumCsvRows(rows, name, unit.empty() ? UnitCsvText(r.unit) : unit,
                          ComputeSpectrum(ScaleSamples(r.samples, scale), o));
    return rows;
  }

  test::ScopedTempDir tmp_;
  const fs::path dir_ = tmp_.path();
};

SpectrumOptions Periods(std::vector<double> periods, std::vector<double> dampings = {0.05}) {
  SpectrumOptions o;
  o.periods = std::move(periods);
  o.dampings = std::move(dampings);
  return o;
}

TEST_F(SpectrumProgramTest, PeerPeriodsOfTwoRecordsToStandardOutput) {
  const Outcome r = Run("--dt 0.01 plain.txt plain_h2.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");  // no progress line when the error stream is not a terminal
  const SpectrumOptions peer = Periods({kPeerPeriods.begin(), kPeerPeriods.end()});
  EXPECT_EQ(r.out, std::string(kSpectrumCsvHeader) + Rows("plain.txt", 0.01, peer) +
                       Rows("plain_h2.txt", 0.01, peer));
  EXPECT_NE(r.out.find("\nplain_h2.txt,,0.05,0.01,"), std::string::npos);
  EXPECT_NE(r.out.find("\nplain.txt,,0.05,20,"), std::string::npos);
}

// A PEER file states its time step (0.01 s) and unit (g): it keeps them, --dt and --units are
// for the records that state none (plain.txt), and a contradiction is a note for the record.
TEST_F(SpectrumProgramTest, TheRecordsOwnTimeStepAndUnit) {
  const Outcome r = Run("--periods 0.1,1 --units cm/s2 pair_h1.at2");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, std::string(kSpectrumCsvHeader) + Rows("pair_h1.at2", 0.01, Periods({0.1, 1})));
  EXPECT_NE(r.out.find("\npair_h1.at2,g,0.05,0.1,"), std::string::npos);
  EXPECT_EQ(r.err,
            "nj-sdof-spectrum: note: \"pair_h1.at2\": states its unit as g, which it keeps: "
            "--units cm/s^2 is for records that state none\n");

  const Outcome same = Run("--periods 1 --dt 0.01 pair_h1.at2");
  EXPECT_EQ(same.status, 0) << same.err;
  EXPECT_EQ(same.err, "");
  const Outcome other = Run("--periods 1 --dt 0.02 pair_h1.at2 plain.txt");
  EXPECT_EQ(other.status, 0);
  EXPECT_EQ(other.err,
            "nj-sdof-spectrum: note: \"pair_h1.at2\": states a time step of 0.01 s, which it "
            "keeps: --dt 0.02 s is for records that state none\n");
  EXPECT_EQ(other.out, std::string(kSpectrumCsvHeader) + Rows("pair_h1.at2", 0.01, Periods({1})) +
                           Rows("plain.txt", 0.02, Periods({1})));
}

TEST_F(SpectrumProgramTest, OptionsReachTheComputation) {
  const Outcome r =
      Run("--periods 0.05:2:4 --damping 0.02,0.1 --scale 9.81 --units m/s2 "
          "--refine off --jobs 1 --dt 0.01 plain.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  SpectrumOptions o = Periods(LogSpacedPeriods(0.05, 2, 4), {0.02, 0.1});
  o.refinement = Refinement::kOff;
  EXPECT_EQ(r.out,
            std::string(kSpectrumCsvHeader) + Rows("plain.txt", 0.01, o, 9.81, "m/s^2*9.81"));
}

double Field(const std::string& row, int index) {
  std::size_t at = 0;
  for (int i = 0; i < index; ++i) at = row.find(',', at) + 1;
  double v = 0;
  std::from_chars(row.data() + at, row.data() + row.size(), v);
  return v;
}

// The classic method's SD, SV and SA are the window's PeakDisp, PeakVel and PeakAcc after its
// import of the same file with the scale in Edit9 and the analysis with the same texts.
TEST_F(SpectrumProgramTest, ClassicMethodIsTheWindowsAnalysis) {
  const Outcome r =
      Run("--method classic --periods 0.05,0.5,1.9264 --damping 0.05 --scale 1000 --dt 0.01 "
          "plain.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  std::istringstream lines(r.out);
  std::string row;
  std::getline(lines, row);
  for (const char* period : {"0.05", "0.5", "1.9264"}) {
    AnalysisState state;
    ImportGroundMotion(state, "0.01", "1000", (dir_ / "plain.txt").string());
    RunAnalysis(state, period, "0.05", "0.01");
    ASSERT_TRUE(std::getline(lines, row));
    EXPECT_EQ(row.substr(0, row.find(",0.05,") + 6 + std::string(period).size()),
              std::string("plain.txt,*1000,0.05,") + period);
    EXPECT_EQ(Field(row, 4), state.PeakDisp) << period;
    EXPECT_EQ(Field(row, 5), state.PeakVel) << period;
    EXPECT_EQ(Field(row, 6), state.PeakAcc) << period;
  }
}

TEST_F(SpectrumProgramTest, RotDOfAPair) {
  const Outcome r = Run("--rotd --dt 0.01 --units g --periods 0,0.02,1 plain.txt plain_h2.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  const Record a = ReadRecordFile((kData / "plain.txt").string());
  const Record b = ReadRecordFile((kData / "plain_h2.txt").string());
  SpectrumOptions o = Periods({0, 0.02, 1});
  o.dt = 0.01;
  EXPECT_EQ(r.out, RotDCsv("plain.txt+plain_h2.txt", "g",
                           ComputeRotDSpectrum(ScaleSamples(a.samples, 1),
                                               ScaleSamples(b.samples, 1), o)));
}

TEST_F(SpectrumProgramTest, AFailedRecordIsNamedAndTheOthersAreStillWritten) {
  struct Case {
    const char* args;
    const char* error;
    const char* written;  // the start of the rows still written, or "" for none
  } cases[] = {
      {"plain.txt",
       "nj-sdof-spectrum: Record file \"plain.txt\": the file states no time step: give one "
       "with --dt.\n",
       ""},
      {"--rotd --dt 0.01 plain.txt plain_short.txt plain.txt plain_h2.txt",
       "nj-sdof-spectrum: Record file \"plain_short.txt\": its 295 samples differ from the 300 "
       "of \"plain.txt\", its pair.\n",
       "plain.txt+plain_h2.txt,,0.05,0.01,"},
      {"--dt 0.01 --periods 1e-9 plain.txt",
       "nj-sdof-spectrum: Record file \"plain.txt\": The period 1e-09 s is too short for time "
       "step 0.01 s: refinement would need more than 100000 sub-steps.\n",
       ""},
  };
  for (const Case& c : cases) {
    const Outcome r = Run(c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.err, c.error);
    const std::size_t header = r.out.find('\n') + 1;
    if (*c.written == '\0')
      EXPECT_EQ(r.out.size(), header) << c.args;
    else
      EXPECT_EQ(r.out.substr(header, std::strlen(c.written)), c.written) << c.args;
  }
  // The reader's own messages name the file already.
  const Outcome missing = Run("--dt 0.01 nowhere.txt bad_value.txt plain.txt");
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 2);
  EXPECT_EQ(missing.err.rfind("nj-sdof-spectrum: Record file \"nowhere.txt\"", 0), 0u)
      << missing.err;
  EXPECT_NE(missing.err.find("\nnj-sdof-spectrum: Record file \"bad_value.txt\", line 3"),
            std::string::npos)
      << missing.err;
  EXPECT_NE(missing.out.find("\nplain.txt,"), std::string::npos);
}

// Records are read and computed side by side, but the rows and the errors come out in the
// order the records were given, the same bytes whatever the number of threads: a long record
// first (done last when the others run beside it), failures among them, pairs for --rotd.
TEST_F(SpectrumProgramTest, TheSameOutputForEveryNumberOfThreads) {
  std::string long_record;
  for (int i = 0; i < 20000; ++i) long_record += std::to_string((i * 37 % 101) - 50) + "\n";
  test::WriteFile(dir_ / "long.txt", long_record);
  const std::string component =
      "--dt 0.01 --periods 0.02,0.5,2 --damping 0,0.05 long.txt plain.txt nowhere.txt "
      "plain_h2.txt bad_value.txt plain.txt long.txt plain_short.txt";
  const std::string rotd =
      "--rotd --dt 0.01 --periods 0.1,1 long.txt long.txt plain.txt plain_short.txt plain.txt "
      "plain_h2.txt";
  for (const std::string& args : {component, rotd}) {
    const Outcome one = Run("--jobs 1 " + args);
    EXPECT_EQ(one.status, 1) << one.err;
    EXPECT_GE(std::count(one.out.begin(), one.out.end(), '\n'), 5) << one.out;
    for (const char* jobs : {"2", "3", "8"}) {
      const Outcome many = Run(std::string("--jobs ") + jobs + " " + args);
      EXPECT_EQ(many.status, one.status) << jobs;
      EXPECT_EQ(many.out, one.out) << jobs;
      EXPECT_EQ(many.err, one.err) << jobs;
    }
    const Outcome to_file = Run("--jobs 3 --output all.csv " + args);
    EXPECT_EQ(to_file.out, "");
    EXPECT_EQ(ReadFile(dir_ / "all.csv"), one.out);
  }
}

TEST_F(SpectrumProgramTest, OutputFileIsWrittenWholeOrNotAtAll) {
  const Outcome r = Run("--periods 1 --dt 0.01 --output spectra.csv plain.txt plain_h2.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(ReadFile(dir_ / "spectra.csv"), std::string(kSpectrumCsvHeader) +
                                                Rows("plain.txt", 0.01, Periods({1})) +
                                                Rows("plain_h2.txt", 0.01, Periods({1})));

  const Outcome bad = Run("--periods 1 --dt 0.01 --output no/such/folder/spectra.csv plain.txt");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err.rfind("nj-sdof-spectrum: Cannot create file \"", 0), 0u) << bad.err;
  EXPECT_FALSE(fs::exists(dir_ / "no"));
}

TEST_F(SpectrumProgramTest, UsageErrorsAndHelp) {
  const Outcome usage = Run("--damping 1.5 plain.txt");
  EXPECT_EQ(usage.status, 2);
  EXPECT_EQ(usage.out, "");
  EXPECT_EQ(usage.err.substr(0, usage.err.find("\n\n")),
            "nj-sdof-spectrum: --damping: a damping ratio must be at least 0 and below 1, not "
            "'1.5'");
  EXPECT_NE(usage.err.find("Usage: nj-sdof-spectrum [options] RECORD..."), std::string::npos);
  const Outcome help = Run("--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("Usage: nj-sdof-spectrum [options] RECORD...\n", 0), 0u);
  EXPECT_EQ(help.err, "");
}

// The unit column names what the values are in: the record's unit times the scale.
TEST_F(SpectrumProgramTest, TheUnitColumnNamesTheScale) {
  struct Case {
    const char* args;
    const char* row_start;
  } cases[] = {
      {"--periods 1 --scale 981 pair_h1.at2", "pair_h1.at2,g*981,0.05,1,"},
      {"--periods 1 --scale 0.5 --units cm/s2 --dt 0.01 plain.txt", "plain.txt,cm/s^2*0.5,0.05,1,"},
      {"--periods 1 --scale 1 pair_h1.at2", "pair_h1.at2,g,0.05,1,"},
      {"--periods 1 --scale 2 --dt 0.01 plain.txt", "plain.txt,*2,0.05,1,"},
      {"--rotd --periods 1 --scale 981 pair_h1.at2 pair_h2.at2",
       "pair_h1.at2+pair_h2.at2,g*981,0.05,1,"},
  };
  for (const Case& c : cases) {
    const Outcome r = Run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(r.out.find('\n') + 1, std::strlen(c.row_start)), c.row_start) << c.args;
  }
}

// What the command line alone rules out is a usage error (status 2, nothing computed), its
// message saying what was expected and echoing the argument with control characters escaped.
TEST_F(SpectrumProgramTest, UsageErrorsStateTheRangeAndEscapeArguments) {
  struct Case {
    const char* args;
    const char* reason;
  } cases[] = {
      {"--dt 0 plain.txt", "--dt takes a time step from 1e-06 to 10 s, not '0'"},
      {"--dt 1e-8 plain.txt", "--dt takes a time step from 1e-06 to 10 s, not '1e-8'"},
      {"--dt 11 plain.txt", "--dt takes a time step from 1e-06 to 10 s, not '11'"},
      {"--periods 1e-300 --dt 0.01 plain.txt",
       "--periods: a period must be 0 or at least 1e-10 s, not '1e-300'"},
      {"--periods 1e-300:1:5 --dt 0.01 plain.txt",
       "--periods: a period must be 0 or at least 1e-10 s, not '1e-300'"},
      {"--periods 0.1:1:999999 --damping "
       "0.01,0.02,0.03,0.04,0.05,0.06,0.07,0.08,0.09,0.1,0.11 --dt 0.01 plain.txt",
       "--periods and --damping ask for 10999989 values per record, more than the 1000000 a run "
       "computes"},
      {"--units \x1b]0;owned\x07 plain.txt",
       "--units takes g, m/s2, cm/s2 (gal) or mm/s2, not '\\x1B]0;owned\\x07'"},
      {"--\x1b[2J plain.txt", "unknown option '--\\x1B[2J'"},
  };
  for (const Case& c : cases) {
    const Outcome r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.out, "") << c.args;
    EXPECT_EQ(r.err.substr(0, r.err.find("\n\n")), std::string("nj-sdof-spectrum: ") + c.reason);
  }
}

// A standard output that takes nothing is an error, not an empty success.
TEST_F(SpectrumProgramTest, AStandardOutputThatRefusesWritesIsAnError) {
  for (const char* args : {"--periods 1 --dt 0.01 plain.txt", "--help"}) {
    test::ProgramInput full;
    full.stdout_file = "/dev/full";
    const Outcome r = Run(args, full);
    EXPECT_EQ(r.status, 1) << args;
    EXPECT_EQ(r.err, "nj-sdof-spectrum: Stream write error.\n") << args;
    test::ProgramInput closed;
    closed.close_stdout = true;
    const Outcome c = Run(args, closed);
    EXPECT_EQ(c.status, 1) << args;
    EXPECT_EQ(c.err, "nj-sdof-spectrum: Stream write error.\n") << args;
  }
  EXPECT_EQ(ReadFile(dir_ / "plain.txt"), ReadFile(kData / "plain.txt"));
}

// --output that is one of the records, by any name, is refused before anything is written.
TEST_F(SpectrumProgramTest, AnOutputThatIsARecordIsAUsageError) {
  ASSERT_EQ(symlink("plain.txt", (dir_ / "soft.csv").c_str()), 0);
  ASSERT_EQ(link((dir_ / "plain.txt").c_str(), (dir_ / "hard.csv").c_str()), 0);
  for (const char* output : {"plain.txt", "./plain.txt", "soft.csv", "hard.csv"}) {
    const Outcome r =
        Run(std::string("--dt 0.01 --periods 1 --output ") + output + " plain_h2.txt plain.txt");
    EXPECT_EQ(r.status, 2) << output;
    EXPECT_EQ(r.err.substr(0, r.err.find("\n\n")),
              std::string("nj-sdof-spectrum: --output '") + output +
                  "' is the input 'plain.txt': choose another file");
    EXPECT_EQ(ReadFile(dir_ / "plain.txt"), ReadFile(kData / "plain.txt")) << output;
  }
}

// When no record is done the output file keeps what it held; one record done replaces it.
TEST_F(SpectrumProgramTest, AnOutputFileIsLeftAsItWasWhenNoRecordIsDone) {
  tmp_.Write("spectra.csv", "precious\n");
  const Outcome r = Run("--periods 1 --output spectra.csv plain.txt nowhere.txt");
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
  EXPECT_EQ(ReadFile(dir_ / "spectra.csv"), "precious\n");
  EXPECT_FALSE(fs::exists(dir_ / "nothing.csv"));
  EXPECT_EQ(Run("--periods 1 --output nothing.csv plain.txt").status, 1);
  EXPECT_FALSE(fs::exists(dir_ / "nothing.csv"));
  const Outcome one = Run("--periods 1 --dt 0.01 --output spectra.csv plain.txt nowhere.txt");
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(ReadFile(dir_ / "spectra.csv"),
            std::string(kSpectrumCsvHeader) + Rows("plain.txt", 0.01, Periods({1})));
}

// Memory that runs out is reported with what was being done, not as "std::bad_alloc".
TEST_F(SpectrumProgramTest, OutOfMemorySaysWhatWasBeingDone) {
  if (test::kAddressSanitizer)
    GTEST_SKIP() << "the sanitizer reserves more address space than the limit";
  std::string big;
  for (int i = 0; i < 4000000; ++i) big += "0.1\n";
  tmp_.Write("big.txt", big);
  test::ProgramInput input;
  input.limits = {{RLIMIT_AS, 128u << 20}};
  const Outcome r = Run("--jobs 1 --dt 0.01 --periods 1 big.txt plain.txt", input);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err,
            "nj-sdof-spectrum: Record file \"big.txt\": not enough memory for reading the "
            "record.\n");
  EXPECT_NE(r.out.find("\nplain.txt,"), std::string::npos);
}

// Work that depends on the record is estimated once it is read: a spectrum beyond the limit is
// refused with its figure, and the other records are still done. A time step no record can
// have is refused, never turned into numbers.
TEST_F(SpectrumProgramTest, RecordsBeyondTheLimitsAreRefusedWithTheFigure) {
  std::string many;
  for (int i = 0; i < 200000; ++i) many += i % 7 == 0 ? "0.1\n" : "0\n";
  tmp_.Write("long.txt", many);
  std::string peer = ReadFile(dir_ / "pair_h1.at2");
  peer.replace(peer.find("DT=   .0100"), 11, "DT=  1e308 ");
  tmp_.Write("huge_dt.at2", peer);
  struct Case {
    const char* args;
    const char* error;
  } cases[] = {
      {"--dt 0.01 --periods 0.0000011 long.txt plain.txt",
       "nj-sdof-spectrum: Record file \"long.txt\": The spectrum needs 1.82e+10 oscillator "
       "steps, more than the limit of 1e+10: fewer samples, periods or dampings, or a longer "
       "shortest period.\n"},
      {"--periods 1 huge_dt.at2 pair_h2.at2",
       "nj-sdof-spectrum: Record file \"huge_dt.at2\", line 4: the time step 1e308 s is outside "
       "the range of a record's time step, 0.000001 s to 10 s.\n"},
  };
  for (const Case& c : cases) {
    const Outcome r = Run(c.args);
    EXPECT_EQ(r.status, 1) << c.args;
    EXPECT_EQ(r.err, c.error);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 2) << r.out;  // the header, a row
    EXPECT_EQ(r.out.find("inf"), std::string::npos);
  }
}

}  // namespace
}  // namespace nj

// nj-sdof-suite run as a program: its outputs, files and exit statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "testing/program_run.h"
#include "testing/test_support.h"

namespace nj {
namespace {

using test::ProgramOutcome;
using test::RunProgram;

const std::string kSample = std::string(NJ_TEST_DATA) + "/../../examples/GM1.TXT";

ProgramOutcome Suite(const std::vector<std::string>& args) {
  return RunProgram(NJ_SUITE_PROGRAM, args);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

TEST(SuiteProgram, TargetWritesPeriodAndSa) {
  const auto r =
      Suite({"target", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--periods", "0,0.06,0.12,1.2,10"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "period,SA\n0,0.4\n0.06,0.7\n0.12,1\n1.2,0.5\n10,0.048\n");
  EXPECT_EQ(r.err, "");

  // GB 50011 stops at 6.0 s: 7 s is left out and a note says why.
  const auto gb = Suite({"target", "--target", "gb50011,intensity=8,level=frequent,site=II,group=1",
                         "--periods", "0.1,7"});
  EXPECT_EQ(gb.status, 0);
  EXPECT_EQ(gb.out, "period,SA\n0.1,0.16\n");
  EXPECT_EQ(gb.err,
            "nj-sdof-suite: note: GB 50011 gives no seismic influence coefficient above 6.0 s "
            "(the code asks for special study there): longer periods are left out.\n");
}

TEST(SuiteProgram, UsageErrorsExitWithTwo) {
  struct Case {
    std::vector<std::string> args;
    std::string first_line;
  };
  const std::vector<Case> cases = {
      {{}, "nj-sdof-suite: no verb given: target, measures or match"},
      {{"fit"}, "nj-sdof-suite: unknown verb 'fit': target, measures or match"},
      {{"match", "--target", "asce7,sds=1,sd1=0.6,tl=8", "a.txt"},
       "nj-sdof-suite: match needs --structure-periods T1[,T2...]"},
      {{"target", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--lift"},
       "nj-sdof-suite: --lift is not an option of the target verb"},
      {{"match", "--target", "ec8,type=3,ground=A,ag=0.2", "--structure-periods", "1", "a.txt"},
       "nj-sdof-suite: Target \"ec8,type=3,ground=A,ag=0.2\": type takes 1 or 2, not \"3\""},
      {{"target", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--damping", "0.02"},
       "nj-sdof-suite: Target \"asce7,sds=1,sd1=0.6,tl=8\": the ASCE 7 spectrum is defined at "
       "5 % damping only (damping 0.05), not 0.02."},
      // The shared parser's rules, as nj-sdof-spectrum and nj-sdof-batch apply them.
      {{"measures", "--frob", "a.txt"}, "nj-sdof-suite: unknown option '--frob'"},
      {{"measures", "a.txt", "--dt"}, "nj-sdof-suite: option --dt needs a value"},
      {{"measures", "--output=", "a.txt"}, "nj-sdof-suite: --output needs a file name"},
      {{"match", "--lift=1", "a.txt"}, "nj-sdof-suite: --lift takes no value"},
      {{"measures", "--jobs", "99999999999", "a.txt"},
       "nj-sdof-suite: --jobs takes a whole number from 1 to 9999, not '99999999999'"},
      {{"measures", "--scale", "2\x1b[2J", "a.txt"},
       "nj-sdof-suite: --scale takes a number, not '2\\x1B[2J'"},
      // Options are checked against the verb once all are read: a later one's bad value first.
      {{"measures", "--periods", "1", "--dt", "0", "a.txt"},
       "nj-sdof-suite: --dt takes a time step from 1e-06 to 10 s, not '0'"},
      {{"target", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--", "-x"},
       "nj-sdof-suite: target takes no record, not '-x'"},
      // Two outputs in one file: the later would replace the earlier.
      {{"match", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--structure-periods", "1", "--csv",
        "o.csv", "--spectra", "./o.csv", "a.txt"},
       "nj-sdof-suite: --spectra './o.csv' is also written by --csv: choose another file"},
      {{"match", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--structure-periods", "1",
        "--write-scaled", "d", "--output", "d/index.csv", "a.txt"},
       "nj-sdof-suite: --write-scaled 'd/index.csv' is also written by --output: choose another "
       "file"},
      {{"measures", "--fourier", "m.csv", "--output", "m.csv", "a.txt"},
       "nj-sdof-suite: --fourier 'm.csv' is also written by --output: choose another file"},
  };
  for (const Case& c : cases) {
    const auto r = Suite(c.args);
    EXPECT_EQ(r.status, 2) << c.first_line;
    EXPECT_EQ(Lines(r.err).at(0), c.first_line);
    EXPECT_EQ(r.out, "");
  }
}

// A record's time step is 1e-6 to 10 s for every program: a --dt nj-sdof-spectrum refuses is
// refused by nj-sdof-suite with the same reason, and one it takes is taken.
TEST(SuiteProgram, TimeStepRangeIsTheSpectrumPrograms) {
  const struct {
    const char* dt;
    bool taken;
  } cases[] = {{"50", false},    {"10.000001", false}, {"9.99e-7", false}, {"0", false},
               {"-0.02", false}, {"10", true},         {"1e-6", true},     {"0.02", true}};
  for (const auto& c : cases) {
    const auto suite = Suite({"measures", "--dt", c.dt, kSample});
    const auto spectrum =
        RunProgram(NJ_SPECTRUM_PROGRAM, {"--dt", c.dt, "--periods", "1", kSample});
    if (c.taken) {
      EXPECT_EQ(suite.status, 0) << c.dt << suite.err;
      EXPECT_EQ(spectrum.status, 0) << c.dt << spectrum.err;
      continue;
    }
    const std::string reason =
        std::string("--dt takes a time step from 1e-06 to 10 s, not '") + c.dt + "'";
    EXPECT_EQ(suite.status, 2) << c.dt;
    EXPECT_EQ(spectrum.status, 2) << c.dt;
    EXPECT_EQ(Lines(suite.err).at(0), "nj-sdof-suite: " + reason);
    EXPECT_EQ(Lines(spectrum.err).at(0), "nj-sdof-spectrum: " + reason);
  }
}

// --help goes to standard output, also after a verb; when it cannot be written that is said.
TEST(SuiteProgram, HelpOnStandardOutput) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"match", "--target", "x", "--help"}}) {
    const auto r = Suite(args);
    EXPECT_EQ(r.status, 0) << args[0];
    EXPECT_EQ(r.out.rfind("Usage: nj-sdof-suite target --target SPEC [options]\n", 0), 0u);
    EXPECT_EQ(r.err, "");
  }
  test::ProgramInput full;
  full.stdout_file = "/dev/full";
  const auto r = RunProgram(NJ_SUITE_PROGRAM, {"--help"}, full);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nj-sdof-suite: Stream write error.\n");
}

TEST(SuiteProgram, MatchWritesReportCsvSpectraAndScaledRecords) {
  test::ScopedTempDir dir;
  const std::string a = dir.Write("a.txt", test::ReadFile(kSample));
  // An input that has the name the scaled copy of a.txt would get: it must stay as it is.
  const std::string a_scaled = dir.Write("a_scaled.txt", test::ReadFile(kSample));
  const auto r =
      Suite({"match", "--target", "gb50011,intensity=8,level=frequent,site=II,group=1",
             "--structure-periods", "1.0,0.4", "--units", "g", "--dt", "0.02", "--csv",
             dir.File("suite.csv"), "--spectra", dir.File("spectra.csv"), "--write-scaled",
             dir.path().string(), a, a_scaled, dir.File("missing.txt")});
  // The missing record fails (status 1); the others are still done.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing.txt"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("Scaling: pga, each record to PGA 0.07138 g (70 cm/s2, GB 50011 "
                       "time-history table)"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("GB 50011: suite mean within 20 % of alpha at T1 = 1 s"), std::string::npos);

  const std::vector<std::string> csv = Lines(test::ReadFile(dir.File("suite.csv")));
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_EQ(csv[0], "record,unit,scale,PGA_scaled_g,mse,effective_duration,ratio_1,ratio_2");
  EXPECT_EQ(csv[1].substr(0, a.size() + 3), a + ",g,");
  // The scaled PGA is the code's 70 cm/s^2 in g.
  const std::vector<std::string> fields = [&] {
    std::vector<std::string> f;
    std::size_t start = 0, comma;
    while ((comma = csv[1].find(',', start)) != std::string::npos) {
      f.push_back(csv[1].substr(start, comma - start));
      start = comma + 1;
    }
    f.push_back(csv[1].substr(start));
    return f;
  }();
  ASSERT_EQ(fields.size(), 8u);
  EXPECT_NEAR(std::stod(fields[3]), 70 / 980.665, 1e-17);
  const std::vector<std::string> spectra = Lines(test::ReadFile(dir.File("spectra.csv")));
  EXPECT_EQ(spectra[0], "period,target,mean," + a + "," + a_scaled);
  EXPECT_EQ(spectra.size(), 1u + 102u);  // 100 log-spaced, 1 and 0.4 added

  // The scaled copies: values of the file times the factor, one a line; the input untouched.
  EXPECT_EQ(test::ReadFile(a_scaled), test::ReadFile(kSample));
  const std::vector<std::string> index = Lines(test::ReadFile(dir.File("index.csv")));
  ASSERT_EQ(index.size(), 3u);
  EXPECT_EQ(index[0], "file,source,dt,unit,scale");
  EXPECT_EQ(index[1].substr(0, 15), "a_2_scaled.txt,");
  EXPECT_EQ(index[2].substr(0, 23), "a_scaled_scaled.txt," + a.substr(0, 3));
  const std::vector<std::string> written = Lines(test::ReadFile(dir.File("a_2_scaled.txt")));
  EXPECT_EQ(written.size(), 2000u);
}

// A record that has the index's name is never replaced: the scaled copies are written, the
// index is not, and the run fails.
TEST(SuiteProgram, WriteScaledKeepsARecordNamedIndex) {
  test::ScopedTempDir dir;
  const std::string record = dir.Write("index.csv", test::ReadFile(kSample));
  const auto r =
      Suite({"match", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--structure-periods", "1", "--units",
             "g", "--dt", "0.02", "--write-scaled", dir.path().string(), record});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nj-sdof-suite: \"" + dir.File("index.csv") +
                       "\" is one of the records: index not written.\n");
  EXPECT_EQ(test::ReadFile(record), test::ReadFile(kSample));
  EXPECT_EQ(Lines(test::ReadFile(dir.File("index_scaled.txt"))).size(), 2000u);
}

// A scaled copy never takes the name of another output of the run: the CSV written before it
// stays, and the copy takes the next name.
TEST(SuiteProgram, WriteScaledKeepsTheOtherOutputs) {
  test::ScopedTempDir dir;
  const std::string a = dir.Write("a.txt", test::ReadFile(kSample));
  const auto r = Suite({"match", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--structure-periods", "1",
                        "--units", "g", "--dt", "0.02", "--csv", dir.File("a_scaled.txt"),
                        "--write-scaled", dir.path().string(), a});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(test::ReadFile(dir.File("a_scaled.txt")))[0],
            "record,unit,scale,PGA_scaled_g,mse,effective_duration,ratio_1");
  EXPECT_EQ(Lines(test::ReadFile(dir.File("a_2_scaled.txt"))).size(), 2000u);
  EXPECT_EQ(Lines(test::ReadFile(dir.File("index.csv")))[1].substr(0, 15), "a_2_scaled.txt,");
}

TEST(SuiteProgram, RecordWithoutUnitIsRefused) {
  test::ScopedTempDir dir;
  const std::string a = dir.Write("a.txt", test::ReadFile(kSample));
  const auto r = Suite({"match", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--structure-periods", "1",
                        "--dt", "0.02", a});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "nj-sdof-suite: Record file \"" + a +
                       "\": the file states no unit of acceleration, so it cannot be compared "
                       "with a target: give one with --units.\nnj-sdof-suite: no record could "
                       "be used\n");
}

TEST(SuiteProgram, MeasuresRows) {
  const auto r = Suite({"measures", "--units", "g", "--dt", "0.02", kSample});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0],
            "record,unit,dt,npts,PGA,time_PGA,PGV,PGD,arias,D5_75,D5_95,bracketed,effective,CAV,"
            "CAV5,SI,ASI");
  EXPECT_EQ(lines[1].substr(0, kSample.size() + 13), kSample + ",g,0.02,2000,");
}

}  // namespace
}  // namespace nj

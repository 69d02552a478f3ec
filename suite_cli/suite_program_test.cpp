// nj-sdof-suite run as a program: its outputs, files and exit statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "presentation/suite_command_line.h"
#include "presentation/suite_file.h"
#include "testing/program_run.h"
#include "testing/test_support.h"

namespace nj {
namespace {

using test::ProgramOutcome;
using test::RunProgram;

const std::string kSample = std::string(NJ_TEST_DATA) + "/../../examples/GM1.TXT";
// A PEER file that states its time step (0.01 s) and unit (g).
const std::string kSyn1 = std::string(NJ_TEST_DATA) + "/../../examples/suite/SYN1.AT2";
const std::string kAsce = "asce7,sds=1,sd1=0.6,tl=8";

ProgramOutcome Suite(const std::vector<std::string>& args) {
  return RunProgram(NJ_SUITE_PROGRAM, args);
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
    parts.push_back(text.substr(start, at - start));
  parts.push_back(text.substr(start));
  return parts;
}

using test::Lines;

TEST(SuiteProgram, TargetWritesPeriodAndSa) {
  // The five periods touch each branch of the spectrum. With sds=1 and sd1=0.6 the plateau runs
  // from 0.2 * 0.6 = 0.12 s to 0.6 s. Below it 0.06 s gives 0.4 + 0.6 * 0.06 / 0.12 = 0.7, beyond
  // it 1.2 s gives 0.6 / 1.2 = 0.5, and past tl=8 the value at 10 s is 0.6 * 8 / 100 = 0.048.
  const auto r =
      Suite({"target", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--periods", "0,0.06,0.12,1.2,10"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "period,SA\n0,0.4\n0.06,0.7\n0.12,1\n1.2,0.5\n10,0.048\n");
  EXPECT_EQ(r.err, "");

  // GB 50011 stops at 6.0 s: 7 s is left out and a note says why.
  const auto gb = Suite({"target", "--target", "gb50011,intensity=8,level=frequent,site=II,group=1",
                         "--periods", "0.1,7"});
  // Leaving a period out is reported as a note on standard error and does not change the status;
  // the CSV on standard output stays free of the note.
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
      // Every verb is named, the synthesis verbs too.
      {{}, "nj-sdof-suite: no verb given: target, measures, match, generate or adjust"},
      {{"fit"}, "nj-sdof-suite: unknown verb 'fit': target, measures, match, generate or adjust"},
      // --format and --unit, like --scaled-format and --scaled-units, are the scaled records'.
      {{"match", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--structure-periods", "1", "--unit",
        "gal", "a.txt"},
       "nj-sdof-suite: --format and --unit go with --write-scaled DIR"},
      {{"match", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--structure-periods", "1",
        "--scaled-units", "gal", "a.txt"},
       "nj-sdof-suite: --scaled-format and --scaled-units go with --write-scaled DIR"},
      {{"match", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--structure-periods", "1", "--format",
        "xls", "--write-scaled", "d", "a.txt"},
       "nj-sdof-suite: --format takes plain, csv, peer, pkpm, sap2000, midas or opensees, not "
       "'xls'"},
      {{"match", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--structure-periods", "1", "--unit",
        "ft/s2", "--write-scaled", "d", "a.txt"},
       "nj-sdof-suite: --unit takes g, m/s2, cm/s2 (gal) or mm/s2, not 'ft/s2'"},
      {{"measures", "--unit", "g", "a.txt"},
       "nj-sdof-suite: --unit is not an option of the measures verb"},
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
  // The third command line has an invalid target and lacks --structure-periods, yet help must win
  // over both errors.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--help"}, {"-h"}, {"match", "--target", "x", "--help"}}) {
    const auto r = Suite(args);
    EXPECT_EQ(r.status, 0) << args[0];
    // rfind with position 0 can match at the very start alone, so this tests the prefix and leaves
    // the rest of the help text free.
    EXPECT_EQ(r.out.rfind("Usage: nj-sdof-suite target --target SPEC [options]\n", 0), 0u);
    EXPECT_EQ(r.err, "");
  }
  // On Linux each write to /dev/full fails as if the disk were full. The program must notice this
  // and exit with 1, since the command line itself was right.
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
  // One run covers several things at once: two structure periods, both CSV files, scaled copies
  // written into the directory that holds the inputs, and a third record that does not exist.
  const auto r =
      Suite({"match", "--target", "gb50011,intensity=8,level=frequent,site=II,group=1",
             "--structure-periods", "1.0,0.4", "--units", "g", "--dt", "0.02", "--csv",
             dir.File("suite.csv"), "--spectra", dir.File("spectra.csv"), "--write-scaled",
             dir.path().string(), a, a_scaled, dir.File("missing.txt")});
  // The missing record fails (status 1); the others are still done.
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("missing.txt"), std::string::npos) << r.err;
  // 70 cm/s2 divided by 980.665 cm/s2 per g is 0.07138 g.
  EXPECT_NE(r.out.find("Scaling: pga, each record to PGA 0.07138 g (70 cm/s2, GB 50011 "
                       "time-history table)"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("GB 50011: suite mean within 20 % of alpha at T1 = 1 s"), std::string::npos);

  const std::vector<std::string> csv = Lines(test::ReadFile(dir.File("suite.csv")));
  // The header and two records; the missing one gets no row. ASSERT ends the test here if the
  // count is off, because the rows are indexed below.
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_EQ(csv[0], "record,unit,scale,PGA_scaled_g,mse,effective_duration,ratio_1,ratio_2");
  // The extra 3 characters are ",g,". With --scale left at 1 the unit has no "*" and factor after
  // it.
  EXPECT_EQ(csv[1].substr(0, a.size() + 3), a + ",g,");
  // The scaled PGA is the code's 70 cm/s^2 in g.
  const std::vector<std::string> fields = [&] {
    // Splits at each comma without regard to quotes, which holds as long as the temporary path
    // contains no comma. The text after the last comma is pushed separately, so 7 commas give 8
    // fields: six fixed columns and one ratio for each of the two structure periods.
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
  // Neighbouring doubles near 0.0714 are about 1.4e-17 apart, so a tolerance of 1e-17 demands the
  // very same double: the CSV must keep full precision.
  EXPECT_NEAR(std::stod(fields[3]), 70 / 980.665, 1e-17);
  const std::vector<std::string> spectra = Lines(test::ReadFile(dir.File("spectra.csv")));
  EXPECT_EQ(spectra[0], "period,target,mean," + a + "," + a_scaled);
  EXPECT_EQ(spectra.size(), 1u + 102u);  // 100 log-spaced, 1 and 0.4 added

  // The scaled copies: values of the file times the factor, one a line; the input untouched.
  EXPECT_EQ(test::ReadFile(a_scaled), test::ReadFile(kSample));
  const std::vector<std::string> index = Lines(test::ReadFile(dir.File("index.csv")));
  ASSERT_EQ(index.size(), 3u);
  EXPECT_EQ(index[0], "file,source,dt,unit,scale");
  // a_scaled.txt is taken by an input, so the copy of a.txt gets a number before the suffix. The
  // rows of the index follow the order of the records.
  EXPECT_EQ(index[1].substr(0, 15), "a_2_scaled.txt,");
  EXPECT_EQ(index[2].substr(0, 23), "a_scaled_scaled.txt," + a.substr(0, 3));
  const std::vector<std::string> written = Lines(test::ReadFile(dir.File("a_2_scaled.txt")));
  // One line for each of the sample's 2000 values, with no header line.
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
  // The copy is still written, but the index that could not be written makes the run fail.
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
  // Stepping aside to a free name is no failure, unlike the index's fixed name in the test above.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Lines(test::ReadFile(dir.File("a_scaled.txt")))[0],
            "record,unit,scale,PGA_scaled_g,mse,effective_duration,ratio_1");
  EXPECT_EQ(Lines(test::ReadFile(dir.File("a_2_scaled.txt"))).size(), 2000u);
  // The index must list the name really used, not the one first tried.
  EXPECT_EQ(Lines(test::ReadFile(dir.File("index.csv")))[1].substr(0, 15), "a_2_scaled.txt,");
}

// GM1's values times a factor, written back one a line.
std::string ScaledSample(double factor) {
  std::string out;
  for (const std::string& line : Lines(test::ReadFile(kSample))) {
    if (line.empty()) continue;
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9g\n", std::stod(line) * factor);
    out += buf;
  }
  return out;
}

// Three components: the strongest is the principal, scaled to the table's PGA; the others to
// 0.85 and 0.65 of it, each written as its own file; --artificial counts against the real share;
// the report ends with the count of failed checks.
TEST(SuiteProgram, ComponentsArtificialAndTheSummaryLine) {
  test::ScopedTempDir dir;
  const std::string h2 = dir.Write("h2.txt", ScaledSample(0.5));
  const std::string h1 = dir.Write("h1.txt", test::ReadFile(kSample));
  const std::string v = dir.Write("v.txt", ScaledSample(0.25));
  const auto r =
      Suite({"match", "--target", "gb50011,intensity=8,level=frequent,site=II,group=2",
             "--structure-periods", "1.2,0.4", "--units", "g", "--dt", "0.02", "--components", "3",
             "--artificial", h2, "--write-scaled", dir.File("out"), h2, h1, v});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> lines = Lines(r.out);
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[lines.size() - 2], "");
  EXPECT_EQ(lines.back(), "3 of 6 checks failed") << r.out;
  EXPECT_NE(r.out.find("FAIL  GB 50011: real records at least 2/3 of the suite: 0 real, 1 "
                       "artificial of 1\n"),
            std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("pass  GB 50011: each record's scaled PGA equals the table's, 70 cm/s2: "
                       "PGA 70 cm/s2\n        statistic: scaled PGA of each principal component; "
                       "source: GB 50011-2010 (2016) §5.1.2, Table 5.1.2-2\n"),
            std::string::npos)
      << r.out;
  const std::vector<std::string> index = Lines(test::ReadFile(dir.File("out/index.csv")));
  ASSERT_EQ(index.size(), 4u);
  EXPECT_EQ(index[1].substr(0, 16), "h2_scaled_y.txt,");
  EXPECT_EQ(index[2].substr(0, 16), "h1_scaled_x.txt,");
  EXPECT_EQ(index[3].substr(0, 15), "v_scaled_z.txt,");
  const auto scale = [&](const std::string& row) {
    return std::stod(row.substr(row.rfind(',') + 1));
  };
  // Scaled PGAs 1 : 0.85 : 0.65 (the PGAs are 1 : 0.5 : 0.25 to 9 digits).
  EXPECT_NEAR(scale(index[1]) * 0.5 / scale(index[2]), 0.85, 1e-8);
  EXPECT_NEAR(scale(index[3]) * 0.25 / scale(index[2]), 0.65, 1e-8);
  EXPECT_EQ(Lines(test::ReadFile(dir.File("out/v_scaled_z.txt"))).size(), 2000u);

  // In PKPM's format the component is the extension: "N dt", then the values.
  const auto pkpm =
      Suite({"match", "--target", "gb50011,intensity=8,level=frequent,site=II,group=2",
             "--structure-periods", "1.2,0.4", "--units", "g", "--dt", "0.02", "--components", "3",
             "--write-scaled", dir.File("pkpm"), "--scaled-format", "pkpm", h2, h1, v});
  EXPECT_EQ(pkpm.status, 0) << pkpm.err;
  for (const char* f : {"pkpm/h2_scaled.y", "pkpm/h1_scaled.x", "pkpm/v_scaled.z"}) {
    const std::vector<std::string> rows = Lines(test::ReadFile(dir.File(f)));
    ASSERT_EQ(rows.size(), 2001u) << f;
    EXPECT_EQ(rows[0], "2000 0.02") << f;
  }

  // --format and --unit write the same files as --scaled-format and --scaled-units, and --units
  // stays the unit of records that state none (here g, written in cm/s2: 980.665 times).
  const auto pkpm_gal = Suite({"match",
                               "--target",
                               "gb50011,intensity=8,level=frequent,site=II,group=2",
                               "--structure-periods",
                               "1.2,0.4",
                               "--units",
                               "g",
                               "--dt",
                               "0.02",
                               "--components",
                               "3",
                               "--write-scaled",
                               dir.File("pkpm_gal"),
                               "--format",
                               "pkpm",
                               "--unit",
                               "cm/s2",
                               h2,
                               h1,
                               v});
  const auto pkpm_gal_long = Suite({"match",
                                    "--target",
                                    "gb50011,intensity=8,level=frequent,site=II,group=2",
                                    "--structure-periods",
                                    "1.2,0.4",
                                    "--units",
                                    "g",
                                    "--dt",
                                    "0.02",
                                    "--components",
                                    "3",
                                    "--write-scaled",
                                    dir.File("pkpm_gal_long"),
                                    "--scaled-format",
                                    "pkpm",
                                    "--scaled-units",
                                    "cm/s2",
                                    h2,
                                    h1,
                                    v});
  EXPECT_EQ(pkpm_gal.status, 0) << pkpm_gal.err;
  EXPECT_EQ(pkpm_gal_long.status, 0) << pkpm_gal_long.err;
  for (const char* f : {"h2_scaled.y", "h1_scaled.x", "v_scaled.z", "index.csv"})
    EXPECT_EQ(test::ReadFile(dir.File(std::string("pkpm_gal/") + f)),
              test::ReadFile(dir.File(std::string("pkpm_gal_long/") + f)))
        << f;
  const std::vector<std::string> in_g = Lines(test::ReadFile(dir.File("pkpm/h1_scaled.x")));
  const std::vector<std::string> in_gal = Lines(test::ReadFile(dir.File("pkpm_gal/h1_scaled.x")));
  ASSERT_EQ(in_gal.size(), in_g.size());
  for (std::size_t i = 1; i < in_g.size(); i += 500)
    EXPECT_NEAR(std::stod(in_gal[i]), std::stod(in_g[i]) * 980.665,
                1e-9 * std::abs(std::stod(in_gal[i])) + 1e-12)
        << i;
  EXPECT_NE(Lines(test::ReadFile(dir.File("pkpm_gal/index.csv")))[1].find(",cm/s^2,"),
            std::string::npos);

  // Usage: the grouping must fit and --artificial must name a record.
  EXPECT_EQ(Lines(Suite({"match", "--target", "gb50011,intensity=8,level=frequent,site=II,group=2",
                         "--structure-periods", "1", "--components", "2", h1, h2, v})
                      .err)[0],
            "nj-sdof-suite: --components 2 takes the records in twos: 3 records do not make "
            "whole groups");
  EXPECT_EQ(Lines(Suite({"match", "--target", "gb50011,intensity=8,level=frequent,site=II,group=2",
                         "--structure-periods", "1", "--artificial", "x.txt", h1})
                      .err)[0],
            "nj-sdof-suite: --artificial 'x.txt' is not one of the records given");
}

// A suite saved by --save-suite and matched again by --suite gives the same CSV bytes; options
// on the command line replace the file's; a record that moved away is named and the rest used;
// a file that is not a suite file is refused.
TEST(SuiteProgram, SuiteFileSavedAndReopened) {
  test::ScopedTempDir dir;
  const std::string a = dir.Write("a.txt", test::ReadFile(kSample));
  const std::string b = dir.Write("b.txt", ScaledSample(0.5));
  const std::string c = dir.Write("c.txt", ScaledSample(2));
  const std::string suite = dir.File("job.njsuite");
  const auto first =
      Suite({"match", "--target", "gb50011,intensity=8,level=frequent,site=II,group=2",
             "--structure-periods", "1.2,0.4", "--units", "g", "--dt", "0.02", "--artificial", c,
             "--save-suite", suite, "--csv", dir.File("first.csv"), a, b, c});
  ASSERT_EQ(first.status, 0) << first.err;
  const std::string text = test::ReadFile(suite);
  EXPECT_NE(text.find("\"path\": \"c.txt\",\n      \"ticked\": true,\n      \"origin\": "
                      "\"artificial\""),
            std::string::npos)
      << text;
  const auto again = Suite({"match", "--suite", suite, "--csv", dir.File("again.csv")});
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(test::ReadFile(dir.File("again.csv")), test::ReadFile(dir.File("first.csv")));
  EXPECT_EQ(again.out, first.out);

  // The command line the report prints gives the same CSV (the paths here need no quotes).
  std::vector<std::string> words;
  for (const std::string& w : Split(SuiteCommandLine(ReadSuiteFile(suite).suite), ' '))
    words.push_back(w);
  ASSERT_EQ(words.at(0), "nj-sdof-suite");
  words.erase(words.begin());
  words.insert(words.begin() + 1, {"--csv", dir.File("line.csv")});
  const auto line = Suite(words);
  ASSERT_EQ(line.status, 0) << line.err;
  EXPECT_EQ(test::ReadFile(dir.File("line.csv")), test::ReadFile(dir.File("first.csv")));

  // --lift on the command line wins over the file's "lift": false.
  const auto lifted = Suite({"match", "--suite", suite, "--lift"});
  EXPECT_NE(lifted.out.find("\nLift: every factor times k = "), std::string::npos);

  std::filesystem::remove(b);
  const auto moved = Suite({"match", "--suite", suite, "--csv", dir.File("moved.csv")});
  EXPECT_EQ(moved.status, 1);
  EXPECT_EQ(moved.err, "nj-sdof-suite: Suite file \"" + suite + "\": the record \"" + b +
                           "\" is no longer there: left out\n");
  EXPECT_EQ(Lines(test::ReadFile(dir.File("moved.csv"))).size(), 3u);  // header, a and c

  const std::string csv = dir.Write("not.njsuite", "period,SA\n0.1,0.2\n");
  const auto refused = Suite({"match", "--suite", csv});
  EXPECT_EQ(refused.status, 2);
  EXPECT_EQ(Lines(refused.err)[0], "nj-sdof-suite: --suite: Suite file \"" + csv +
                                       "\" is not an nj-sdof suite file: no JSON text (at byte 1)");
}

// The origins the files state count in the real share; adjusted records count as real and are
// listed as adjusted.
TEST(SuiteProgram, OriginsFromTheFiles) {
  test::ScopedTempDir dir;
  const std::string a = dir.Write("a.txt", test::ReadFile(kSample));
  const std::string adj = dir.Write(
      "adj.txt", "# ADJUSTED ACCELEROGRAM, matched to gb50011\n" + test::ReadFile(kSample));
  const std::string art =
      dir.Write("art.txt", "# ARTIFICIAL ACCELEROGRAM, seed 3\n" + test::ReadFile(kSample));
  const std::vector<std::string> common = {"match",
                                           "--target",
                                           "gb50011,intensity=8,level=frequent,site=II,group=2",
                                           "--structure-periods",
                                           "1.2",
                                           "--units",
                                           "g",
                                           "--dt",
                                           "0.02"};
  std::vector<std::string> args = common;
  args.insert(args.end(), {a, adj, art});
  const auto r = Suite(args);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("pass  GB 50011: real records at least 2/3 of the suite: 2 real, 1 "
                       "artificial of 3; adjusted (counted as real): " +
                       adj + "\n"),
            std::string::npos)
      << r.out;
  // Two artificial of three: the share fails.
  args = common;
  args.insert(args.end(), {"--artificial", a, a, adj, art});
  EXPECT_NE(Suite(args).out.find("FAIL  GB 50011: real records at least 2/3 of the suite: 1 real, "
                                 "2 artificial of 3;"),
            std::string::npos);
}

TEST(SuiteProgram, RecordWithoutUnitIsRefused) {
  test::ScopedTempDir dir;
  const std::string a = dir.Write("a.txt", test::ReadFile(kSample));
  // --dt is given so that the unit is the one thing lacking.
  const auto r = Suite({"match", "--target", "asce7,sds=1,sd1=0.6,tl=8", "--structure-periods", "1",
                        "--dt", "0.02", a});
  // Status 1, not 2: the command line is valid and the fault lies in the record. Both messages are
  // expected, first the record's own, then the one for a suite left empty.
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
  // The 13 extra characters are ",g,0.02,2000,": unit, time step and number of points. The
  // computed measures after them are not compared here.
  EXPECT_EQ(lines[1].substr(0, kSample.size() + 13), kSample + ",g,0.02,2000,");
}

// --dt and --units are for the records that state none: a record that states its own keeps it,
// and the contradiction is a note on that record, never a refusal. Both records are matched.
TEST(SuiteProgram, GivenTimeStepAndUnitApplyToRecordsThatStateNone) {
  test::ScopedTempDir dir;
  const std::string plain = dir.Write("plain.txt", test::ReadFile(kSample));
  const std::string peer = dir.Write("syn1.AT2", test::ReadFile(kSyn1));
  const auto r =
      Suite({"match", "--target", kAsce, "--structure-periods", "1", "--units", "cm/s2", "--dt",
             "0.02", "--method", "none", "--csv", dir.File("suite.csv"), peer, plain});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "nj-sdof-suite: note: \"" + peer +
                       "\": states a time step of 0.01 s, which it keeps: --dt 0.02 s is for "
                       "records that state none\nnj-sdof-suite: note: \"" +
                       peer +
                       "\": states its unit as g, which it keeps: --units cm/s^2 is for records "
                       "that state none\n");
  const std::vector<std::string> csv = Lines(test::ReadFile(dir.File("suite.csv")));
  ASSERT_EQ(csv.size(), 3u);
  EXPECT_EQ(csv[1].substr(0, peer.size() + 3), peer + ",g,");
  EXPECT_EQ(csv[2].substr(0, plain.size() + 8), plain + ",cm/s^2,");
  // The plain record's duration is its 2000 samples at the 0.02 s of --dt: its effective
  // duration lies within its 40 s, the PEER file's within its own 30 s.
  const auto duration = [](const std::string& row) {
    std::size_t at = 0;
    for (int i = 0; i < 5; ++i) at = row.find(',', at) + 1;
    return std::stod(row.substr(at));
  };
  EXPECT_GT(duration(csv[2]), 0);
  EXPECT_LE(duration(csv[2]), 40);
  EXPECT_LE(duration(csv[1]), 30);

  // The same rule in measures: the file's dt is in its row.
  const auto m = Suite({"measures", "--dt", "0.02", peer});
  EXPECT_EQ(m.status, 0) << m.err;
  EXPECT_EQ(Lines(m.out)[1].substr(0, peer.size() + 8), peer + ",g,0.01,");
  EXPECT_NE(m.err.find("states a time step of 0.01 s, which it keeps"), std::string::npos);
}

// A target file is an input as the records are: no output replaces it, by its own name or
// through a link, and the file is left as it was.
TEST(SuiteProgram, NoOutputReplacesTheTargetFile) {
  test::ScopedTempDir dir;
  const std::string target_text = "0.1 0.5\n1 0.4\n4 0.1\n";
  const std::string t = dir.Write("t.txt", target_text);
  const std::string link = dir.File("link.txt");
  std::filesystem::create_symlink(t, link);
  const std::string a = dir.Write("a.txt", test::ReadFile(kSample));
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"target", "--target", "file=" + t, "--output", t},
       "--output '" + t + "' is the input '" + t},
      {{"target", "--target", "file=" + t, "--output", link},
       "--output '" + link + "' is the input '" + t},
      {{"match", "--target", "file=" + t, "--structure-periods", "1", "--units", "g", "--dt",
        "0.02", "--output", t, a},
       "--output '" + t + "' is the input '" + t},
      {{"match", "--target", "file=" + link, "--structure-periods", "1", "--units", "g", "--dt",
        "0.02", "--csv", t, a},
       "--csv '" + t + "' is the input '" + link},
      {{"match", "--target", "file=" + t, "--structure-periods", "1", "--units", "g", "--dt",
        "0.02", "--spectra", link, a},
       "--spectra '" + link + "' is the input '" + t},
  };
  for (const Case& c : cases) {
    const auto r = Suite(c.args);
    EXPECT_EQ(r.status, 2) << c.args[4];
    EXPECT_EQ(r.err.rfind("nj-sdof-suite: " + c.message, 0), 0u) << r.err;
    EXPECT_EQ(test::ReadFile(t), target_text);
  }
  // --write-scaled into the target's folder: neither index.csv nor a copy replaces it.
  for (const char* name : {"index.csv", "a_scaled.txt"}) {
    test::ScopedTempDir out;
    const std::string target = out.Write(name, target_text);
    const auto r =
        Suite({"match", "--target", "file=" + target, "--structure-periods", "1", "--units", "g",
               "--dt", "0.02", "--write-scaled", out.path().string(), a});
    EXPECT_TRUE(test::ReadFile(target) == target_text) << name;
    if (std::string(name) == "a_scaled.txt") {
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(Lines(test::ReadFile(out.File("a_2_scaled.txt"))).size(), 2000u);
    } else {
      EXPECT_EQ(r.status, 1);
    }
  }
}

// One record without motion is named and left out; the others are matched and reported, and
// the run fails (status 1), also with --method none.
TEST(SuiteProgram, ARecordWithoutMotionIsLeftOut) {
  test::ScopedTempDir dir;
  std::string zero_lines;
  for (int i = 0; i < 500; ++i) zero_lines += "0\n";
  const std::string zeros = dir.Write("zeros.txt", zero_lines);
  const std::string a = dir.Write("a.txt", test::ReadFile(kSample));
  for (const char* method : {"mse", "none"}) {
    const auto r =
        Suite({"match", "--target", kAsce, "--structure-periods", "1", "--units", "g", "--dt",
               "0.02", "--method", method, "--csv", dir.File("s.csv"), zeros, a});
    EXPECT_EQ(r.status, 1) << method;
    EXPECT_EQ(r.err, "nj-sdof-suite: Record \"" + zeros +
                         "\" has no motion (PGA 0): it cannot be scaled.\n");
    EXPECT_NE(r.out.find("ASCE 7"), std::string::npos) << r.out;
    const std::vector<std::string> csv = Lines(test::ReadFile(dir.File("s.csv")));
    ASSERT_EQ(csv.size(), 2u);
    EXPECT_EQ(csv[1].substr(0, a.size() + 1), a + ",");
  }
}

// Values beyond the range of numbers are refused where they enter or where they are computed,
// never written as inf or nan (each of these wrote inf with status 0).
TEST(SuiteProgram, NoInfinityIsWrittenAsAResult) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const std::vector<Case> cases = {
      {{"target", "--target", "asce7,sds=1.5e308,sd1=1e308,tl=8,mce", "--periods", "1"},
       2,
       "nj-sdof-suite: Target \"asce7,sds=1.5e308,sd1=1e308,tl=8,mce\": sds takes a positive "
       "number in g of at most 100, not \"1.5e308\"\n"},
      {{"target", "--target", "ec8,type=1,ground=A,ag=1e308,importance=10", "--periods", "1"},
       2,
       "nj-sdof-suite: Target \"ec8,type=1,ground=A,ag=1e308,importance=10\": ag takes a "
       "positive number in g of at most 100, not \"1e308\"\n"},
      {{"target", "--target", "ec8,type=1,ground=A,ag=0.3,importance=1e300", "--periods", "1"},
       2,
       "nj-sdof-suite: Target \"ec8,type=1,ground=A,ag=0.3,importance=1e300\": importance takes "
       "a positive number of at most 10, not \"1e300\"\n"},
      {{"match", "--target", "gb50011,intensity=8,level=frequent,site=II,group=1",
        "--structure-periods", "1", "--pga", "1e308", kSyn1},
       2,
       "nj-sdof-suite: --pga takes a positive number in g of at most 100, not '1e308'\n"},
      {{"measures", "--scale", "1e300", kSyn1},
       1,
       "nj-sdof-suite: Record file \"" + kSyn1 +
           "\": The record's Arias intensity is beyond the range of numbers (the values are too "
           "large)\n"},
      {{"measures", "--bracket", "1e308", kSyn1},
       1,
       "nj-sdof-suite: Record file \"" + kSyn1 +
           "\": The bracketed-duration threshold of 1E308 g is beyond the range of numbers in "
           "the record's unit.\n"},
  };
  for (const Case& c : cases) {
    const auto r = Suite(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[2];
    const std::size_t usage = r.err.find("\n\nUsage:");
    EXPECT_EQ(usage == std::string::npos ? r.err : r.err.substr(0, usage + 1), c.err);
    EXPECT_EQ(r.out.find("inf"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("nan"), std::string::npos) << r.out;
  }
}

// measures' notes show the record's path with its control characters escaped (a terminal would
// take them as commands), and a single sample is said to be one, not zero everywhere.
TEST(SuiteProgram, MeasuresNotesEscapeThePathAndNameASingleSample) {
  test::ScopedTempDir dir;
  const std::string odd = dir.Write("e\x1B]0;owned\x07.txt", "0.5\n");
  const auto r = Suite({"measures", "--dt", "0.01", "--units", "g", odd});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find('\x1B'), std::string::npos) << r.err;
  EXPECT_EQ(r.err.find('\x07'), std::string::npos) << r.err;
  const std::string shown = dir.File("e\\x1B]0;owned\\x07.txt");
  EXPECT_NE(r.err.find("nj-sdof-suite: note: \"" + shown +
                       "\": The record has a single sample: it has no D5-75 or D5-95\n"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(r.err.find("zero everywhere"), std::string::npos) << r.err;
}

// An empty name for an output is a usage error before any work, as for --output.
TEST(SuiteProgram, EmptyOutputNamesAreUsageErrors) {
  for (const char* option : {"--csv", "--spectra", "--output"}) {
    const auto r = Suite({"match", "--target", kAsce, "--structure-periods", "1", "--units", "g",
                          "--dt", "0.02", option, "", kSample});
    EXPECT_EQ(r.status, 2) << option;
    EXPECT_EQ(r.err.rfind(std::string("nj-sdof-suite: ") + option + " needs a file name", 0), 0u)
        << r.err;
    EXPECT_EQ(r.out, "");
  }
}

// A target that names no file is refused with the target's message (it crashed before).
TEST(SuiteProgram, FileTargetWithoutAPath) {
  for (const char* text : {"file", "file,x=1", "file ,a"}) {
    const auto r = Suite({"target", "--target", text});
    EXPECT_EQ(r.status, 2) << text;
    EXPECT_EQ(r.err, std::string("nj-sdof-suite: Target \"") + text +
                         "\": file takes a path, file=PATH.\n");
  }
}

}  // namespace
}  // namespace nj

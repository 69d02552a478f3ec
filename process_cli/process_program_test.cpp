// Runs the nj-sdof-process program itself on records of our own, in a scratch folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "measures/peak_motion.h"
#include "platform/float_text.h"
#include "process_cli/process_run.h"
#include "processing/record_processing.h"
#include "records/record_reader.h"
#include "testing/program_run.h"
#include "testing/test_support.h"

namespace nj {
namespace {

namespace fs = std::filesystem;

const fs::path kGm1 = fs::path(NJ_TEST_DATA) / ".." / ".." / "examples" / "GM1.TXT";

class ProcessProgramTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::copy_file(kGm1, dir_ / "GM1.TXT"); }

  test::ProgramOutcome Run(const std::string& args) {
    test::ProgramInput input;
    input.folder = dir_;
    input.environment.push_back("LC_ALL=C.UTF-8");
    return test::RunProgram(NJ_PROCESS_PROGRAM, test::SplitArguments(args), input);
  }

  test::ScopedTempDir tmp_;
  const fs::path dir_ = tmp_.path();
};

std::vector<double> Gm1() {
  std::vector<double> x;
  for (long double v : ReadRecordFile(kGm1.string()).samples) x.push_back(static_cast<double>(v));
  return x;
}

TEST_F(ProcessProgramTest, HelpStatesTheFilterConvention) {
  const test::ProgramOutcome r = Run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("run forward and then backward over the padded record"), std::string::npos);
  EXPECT_NE(r.out.find("gain 1/2 (-6 dB)"), std::string::npos);
}

// The CSV written holds the engine's record, velocity and displacement, to the last bit, with
// each column's unit; the summary gives the steps and the peaks before and after.
TEST_F(ProcessProgramTest, CsvHoldsTheEngineResult) {
  const test::ProgramOutcome r =
      Run("--dt 0.01 --units g --highpass 0.1 --baseline disp6-rest --output out.csv GM1.TXT");
  ASSERT_EQ(r.status, 0) << r.err;
  processing::ProcessingOptions o;
  o.highpass = 0.1;
  o.baseline = {processing::BaselineKind::kDisp6Rest};
  const processing::ProcessedRecord expected = processing::ProcessRecord(Gm1(), 0.01, o);
  const std::string text = test::ReadFile(dir_ / "out.csv");
  ASSERT_EQ(text.rfind("time (s),acceleration (g),velocity (g*s),displacement (g*s2)\n", 0), 0u);
  // Row by row: time, acceleration, velocity, displacement as shortest round-trip numbers.
  std::istringstream rows(text.substr(text.find('\n') + 1));
  std::string row;
  std::size_t k = 0;
  while (std::getline(rows, row)) {
    ASSERT_LT(k, expected.acceleration.size());
    double t, a, v, d;
    ASSERT_EQ(std::sscanf(row.c_str(), "%lf,%lf,%lf,%lf", &t, &a, &v, &d), 4) << row;
    EXPECT_EQ(a, expected.acceleration[k])
        << row << " " << ShortestFloatText(expected.acceleration[k]);
    EXPECT_EQ(v, expected.velocity[k]);
    EXPECT_EQ(d, expected.displacement[k]);
    EXPECT_NEAR(t, (static_cast<double>(k) + static_cast<double>(expected.first_index)) * 0.01,
                1e-12);
    ++k;
  }
  EXPECT_EQ(k, expected.acceleration.size());
  EXPECT_EQ(expected.first_index, -3000);
  EXPECT_NE(r.out.find("GM1.TXT: 2000 samples, dt 0.01 s, in g\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  Butterworth high-pass 0.1 Hz, order 4"), std::string::npos);
  EXPECT_NE(r.out.find("  Baseline disp6-rest"), std::string::npos);
  EXPECT_NE(r.out.find("  PGA "), std::string::npos);
  EXPECT_NE(r.out.find("  Final velocity "), std::string::npos);
  EXPECT_EQ(r.err, "");
}

// Every format through the program, read back; a unit converted through standard gravity.
TEST_F(ProcessProgramTest, FormatsAndUnitsIntoAFolder) {
  fs::create_directory(dir_ / "out");
  test::WriteFile(dir_ / "out" / "GM1.AT2", "");  // not an input: may be replaced
  fs::copy_file(kGm1, dir_ / "GM1.thd");          // an input of the same stem
  const test::ProgramOutcome r =
      Run("--dt 0.01 --units g --unit cm/s2 --format peer --output-dir out GM1.TXT GM1.TXT");
  ASSERT_EQ(r.status, 0) << r.err;
  const Record a = ReadRecordFile((dir_ / "out" / "GM1.AT2").string());
  const Record b = ReadRecordFile((dir_ / "out" / "GM1_2.AT2").string());
  EXPECT_EQ(a.unit, AccelerationUnit::kCentimetrePerSecondSquared);
  ASSERT_TRUE(a.dt);
  EXPECT_EQ(*a.dt, 0.01);
  const std::vector<double> g = Gm1();
  ASSERT_EQ(a.samples.size(), g.size());
  for (std::size_t k = 0; k < g.size(); ++k)
    EXPECT_EQ(static_cast<double>(a.samples[k]), g[k] * 980.665);
  EXPECT_EQ(a.samples, b.samples);

  const test::ProgramOutcome m =
      Run("--dt 0.01 --units g --format midas --output-dir . GM1.TXT GM1.thd");
  ASSERT_EQ(m.status, 0) << m.err;
  EXPECT_TRUE(fs::exists(dir_ / "GM1_2.thd"));  // GM1.thd is an input
  EXPECT_TRUE(fs::exists(dir_ / "GM1_3.thd"));
  EXPECT_EQ(test::ReadFile(dir_ / "GM1.thd"), test::ReadFile(kGm1));

  const test::ProgramOutcome s =
      Run("--dt 0.01 --units g --format opensees --output-dir os GM1.TXT");
  ASSERT_EQ(s.status, 0) << s.err;
  EXPECT_NE(test::ReadFile(dir_ / "os" / "GM1.tcl").find("-filePath \"GM1.txt\""),
            std::string::npos);
  EXPECT_EQ(ReadRecordFile((dir_ / "os" / "GM1.txt").string()).samples.size(), 2000u);
}

// PEER's velocity files are the trapezoid of their acceleration files, in g, times their g of
// 980.5 cm/s² (NGA-West2). tests/data/processing/peer_pair.VT2 was made so from peer_pair.AT2
// (the printed accelerations summed by the trapezoid in Python, times 980.5, printed to PEER's
// 7 digits): the program's integration and --gravity reproduce it to its printed digits, and
// standard gravity does not (1.7e-4 off).
std::vector<double> PeerValues(const fs::path& file) {
  std::istringstream in(test::ReadFile(file));
  std::string line;
  for (int i = 0; i < 4; ++i) std::getline(in, line);
  std::vector<double> values;
  for (double v; in >> v;) values.push_back(v);
  return values;
}

TEST_F(ProcessProgramTest, GravityOptionReproducesPeerVelocityFiles) {
  const fs::path data = fs::path(NJ_TEST_DATA) / "processing";
  fs::copy_file(data / "peer_pair.AT2", dir_ / "pair.AT2");
  const std::vector<double> published = PeerValues(data / "peer_pair.VT2");
  ASSERT_EQ(published.size(), 40u);
  double peak = 0;
  for (double v : published) peak = std::max(peak, std::abs(v));
  for (const char* gravity : {"--gravity 980.5 ", ""}) {
    SCOPED_TRACE(gravity);
    const test::ProgramOutcome r =
        Run(std::string(gravity) + "--pad none --unit cm/s2 --output v.csv pair.AT2");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream rows(test::ReadFile(dir_ / "v.csv"));
    std::string row;
    std::getline(rows, row);
    EXPECT_EQ(row, "time (s),acceleration (cm/s2),velocity (cm/s),displacement (cm)");
    // In units of the last of the seven printed digits (.ddddddd E+ee) of each value.
    double worst = 0;
    for (std::size_t k = 0; std::getline(rows, row); ++k) {
      double t, a, v, d;
      ASSERT_EQ(std::sscanf(row.c_str(), "%lf,%lf,%lf,%lf", &t, &a, &v, &d), 4) << row;
      ASSERT_LT(k, published.size());
      const double p = published[k];
      const double last_digit =
          p == 0 ? 1e-7 * peak : std::pow(10.0, std::floor(std::log10(std::abs(p))) + 1 - 7);
      worst = std::max(worst, std::abs(v - p) / last_digit);
    }
    if (*gravity) {
      // To print precision: within half a unit of the last printed digit.
      EXPECT_LE(worst, 0.5 + 1e-6);
      EXPECT_NE(r.out.find(", in cm/s2, g taken as 980.5 cm/s2\n"), std::string::npos) << r.out;
    } else {
      EXPECT_GT(worst, 10);
    }
  }
  const test::ProgramOutcome bad = Run("--gravity 9.805 --output v.csv pair.AT2");
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.err.substr(0, bad.err.find('\n')),
            "nj-sdof-process: --gravity takes a g in cm/s2 from 900 to 1100, not '9.805'");
}

TEST_F(ProcessProgramTest, OneBadRecordDoesNotStopTheOthers) {
  test::WriteFile(dir_ / "bad.txt", "1\nx\n");
  const test::ProgramOutcome r = Run("--dt 0.01 --format plain --output-dir out bad.txt GM1.TXT");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("bad.txt"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(dir_ / "out" / "GM1.txt"));
  EXPECT_FALSE(fs::exists(dir_ / "out" / "bad.txt"));
}

// --dt is for the records that state none: a PEER file keeps its own 0.01 s, and the note says
// so for that record.
TEST_F(ProcessProgramTest, AGivenTimeStepTheFileContradictsIsANote) {
  fs::copy_file(fs::path(NJ_TEST_DATA) / ".." / ".." / "examples" / "suite" / "SYN1.AT2",
                dir_ / "SYN1.AT2");
  const test::ProgramOutcome r = Run("--dt 0.02 --format plain --output-dir out SYN1.AT2");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("nj-sdof-process: note: \"SYN1.AT2\": states a time step of 0.01 s, "
                       "which it keeps: --dt 0.02 s is for records that state none\n"),
            std::string::npos)
      << r.err;
}

TEST_F(ProcessProgramTest, UsageErrors) {
  const struct {
    const char* args;
    const char* reason;
  } cases[] = {
      {"--output o.csv GM1.TXT GM1.TXT", "--output takes one record, not 2: use --output-dir"},
      {"--format opensees GM1.TXT",
       "--format opensees writes a .tcl beside its file: give --output or --output-dir"},
      {"--format xls GM1.TXT",
       "--format takes plain, csv, peer, pkpm, sap2000, midas or opensees, not 'xls'"},
      {"--unit ft/s2 GM1.TXT", "--unit takes g, m/s2, cm/s2 (gal) or mm/s2, not 'ft/s2'"},
      {"--baseline disp7 GM1.TXT",
       "--baseline takes none, mean, poly:D (D 0 to 3), disp6 or disp6-rest, not 'disp7'"},
      {"--quantity velocity GM1.TXT",
       "--quantity is for the formats of one value a line: csv "
       "writes them all"},
      {"--order 9 GM1.TXT", "--order takes a whole number from 1 to 8, not '9'"},
      {"--output GM1.TXT GM1.TXT", ""},
  };
  for (const auto& c : cases) {
    const test::ProgramOutcome r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.err.rfind(std::string("nj-sdof-process: ") + c.reason, 0), 0u) << r.err;
  }
}

// Standard output: the record's text; the summary on standard error.
TEST_F(ProcessProgramTest, StandardOutputTakesTheRecord) {
  const test::ProgramOutcome r = Run("--dt 0.01 --format pkpm --quantity displacement GM1.TXT");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("2000 0.01\n", 0), 0u);
  EXPECT_NE(r.err.find("No processing asked"), std::string::npos);
  const GroundVelocityDisplacement m = IntegrateFromRest(Gm1(), 0.01);
  EXPECT_NE(r.out.find("\n" + ShortestFloatText(m.displacement[1999]) + "\n"), std::string::npos);
}

}  // namespace
}  // namespace nj

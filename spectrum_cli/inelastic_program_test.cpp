// nj-sdof-spectrum --ductility and --strength, run as a program on records of our own.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "inelastic/inelastic_spectrum.h"
#include "presentation/inelastic_csv.h"
#include "records/record_reader.h"
#include "testing/program_run.h"
#include "testing/test_support.h"

namespace nj {
namespace {

namespace fs = std::filesystem;
const fs::path kData = fs::path(NJ_TEST_DATA) / "spectrum";

// Runs the program with kData as the input folder, so the tests can name records by bare file
// name, and that same bare name is what the expected rows carry in their record column. The locale
// is set explicitly rather than left to the caller's environment.
test::ProgramOutcome RunProgram(const std::string& args) {
  test::ProgramInput input;
  input.folder = kData;
  input.environment.push_back("LC_ALL=C.UTF-8");
  return test::RunProgram(NJ_SPECTRUM_PROGRAM, test::SplitArguments(args), input);
}

// Reads the record in this process, for the expected values. The path is joined to kData here
// because only the program's run is given that folder.
std::vector<double> Samples(const std::string& name) {
  const Record r = ReadRecordFile((kData / name).string());
  return std::vector<double>(r.samples.begin(), r.samples.end());
}

// The expected text is built in this process by the library's own spectrum and CSV functions, then
// compared whole with the program's output. This pins how the program turns its options into a
// computation and rows, not the numbers themselves.
TEST(InelasticProgramTest, DuctilityRowsAreTheEngines) {
  const test::ProgramOutcome out =
      RunProgram("--ductility 1,4 --periods 0.3,1 --dt 0.01 --hardening 0.02 --jobs 2 plain.txt");
  ASSERT_EQ(out.status, 0) << out.err;
  InelasticSpectrumOptions o;
  o.dt = 0.01;
  o.periods = {0.3, 1};
  // The command line names no damping, so the rows match only while the program's default is this
  // single 0.05.
  o.dampings = {0.05};
  o.hardening = 0.02;
  // The program runs with --jobs 2 and this side with one thread, so equal text also shows that
  // the thread count does not change the rows.
  o.threads = 1;
  std::string expected =
      "record,unit,damping,period,hardening,ductility,fy_ratio,Ay,Cy,SD,uy,residual,brackets\n";
  AppendInelasticCsvRows(expected, "plain.txt", "",
                         ComputeDuctilitySpectrum(Samples("plain.txt"), o, {1, 4}), 0.02, true,
                         false, false);
  EXPECT_EQ(out.out, expected);
  // mu = 1 is fy_ratio = 1 exactly; Cy empty for a record of unknown unit.
  EXPECT_NE(out.out.find("plain.txt,,0.05,0.3,0.02,1,1,"), std::string::npos) << out.out;
  EXPECT_NE(out.out.find(",,"), std::string::npos);
}

TEST(InelasticProgramTest, StrengthRowsWithEnergiesAndCy) {
  const test::ProgramOutcome out =
      RunProgram("--strength 0.5 --periods 0.5 --method newmark --energy pair_h1.at2");
  ASSERT_EQ(out.status, 0) << out.err;
  const Record r = ReadRecordFile((kData / "pair_h1.at2").string());
  ASSERT_EQ(r.unit, AccelerationUnit::kG);
  InelasticSpectrumOptions o;
  // No --dt is given to the program, so both sides depend on the time step stored with the record.
  o.dt = *r.dt;
  o.periods = {0.5};
  o.dampings = {0.05};
  o.method = InelasticMethod::kNewmark;
  o.energy = true;
  o.gravity = 1;  // g
  std::string expected =
      "record,unit,damping,period,hardening,fy_ratio,ductility,SD,uy,Ay,Cy,residual,E_input,"
      "E_damping,E_hysteretic,E_strain\n";
  const InelasticSpectrum s = ComputeStrengthSpectrum(Samples("pair_h1.at2"), o, {0.5});
  AppendInelasticCsvRows(expected, "pair_h1.at2", "g", s, 0, false, true, true);
  EXPECT_EQ(out.out, expected);
  // In g, C_y is A_y.
  EXPECT_EQ(s.At(0, 0, 0).Cy, s.At(0, 0, 0).Ay);
}

TEST(InelasticProgramTest, UsageErrors) {
  const struct {
    const char* args;
    const char* message;
  } cases[] = {
      {"--ductility 2 --strength 0.5 plain.txt",
       "--ductility and --strength cannot be given together"},
      {"--ductility 0.5 plain.txt",
       "--ductility: a target ductility must be at least 1, not '0.5'"},
      {"--strength 0 plain.txt", "--strength: a strength ratio must be above 0, not '0'"},
      {"--method newmark plain.txt", "--method newmark needs --ductility or --strength"},
      {"--energy plain.txt", "--energy needs --ductility or --strength"},
      {"--hardening 0.1 plain.txt", "--hardening needs --ductility or --strength"},
      {"--ductility 2 --hardening 1 plain.txt",
       "--hardening: the post-yield stiffness ratio must be at least 0 and below 1, not '1'"},
      {"--ductility 2 --rotd plain.txt plain_h2.txt",
       "--rotd cannot be given with --ductility or --strength"},
      {"--ductility 2 --method classic plain.txt",
       "--ductility and --strength take --method exact or newmark"},
      {"--ductility 2 --periods 0,1 plain.txt",
       "--periods: an inelastic spectrum needs periods above 0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    const test::ProgramOutcome out = RunProgram(c.args);
    // Status 2 marks a command line that is refused; a well-formed request that is too large ends
    // with 1, as in TooMuchWorkIsRefused.
    EXPECT_EQ(out.status, 2);
    EXPECT_NE(out.err.find(c.message), std::string::npos) << out.err;
  }
}

// Refused before any work, with the figure.
TEST(InelasticProgramTest, TooMuchWorkIsRefused) {
  // The periods are 10 to 100 times shorter than the 0.01 s step (0.01 / 0.001 and 0.01 / 0.0001),
  // which drives up the sub-steps.
  const test::ProgramOutcome out =
      RunProgram("--ductility 2,4,8 --periods 0.0001:0.001:1000 --dt 0.01 plain.txt");
  EXPECT_EQ(out.status, 1);
  // The message is matched in two pieces around the figure, so the exact step count is left open.
  EXPECT_NE(out.err.find("The constant-ductility spectrum needs "), std::string::npos) << out.err;
  EXPECT_NE(out.err.find(" oscillator steps, more than the limit of 1e+10"), std::string::npos);
}

}  // namespace
}  // namespace nj

/*
 * Checks the option parser by calling ParseSpectrumOptions directly on lists of arguments, without
 * starting the program or computing a spectrum. Accepted command lines are compared field by field
 * with the options they should give, first with everything left at its default and then with
 * values set. Refused ones are held in a table and compared with the exact reason in the
 * exception. The record names are mere arguments here, and the tests create no files for them.
 */
#include "spectrum_cli/spectrum_options.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

// Lets a test write its arguments in braces, without the program's name, which the parser does not
// expect either.
SpectrumProgramOptions Parse(std::initializer_list<std::string> args) {
  return ParseSpectrumOptions(std::vector<std::string>(args));
}

TEST(SpectrumOptions, Defaults) {
  const SpectrumProgramOptions o = Parse({"a.at2"});
  EXPECT_EQ(o.periods, std::vector<double>(kPeerPeriods.begin(), kPeerPeriods.end()));
  EXPECT_EQ(o.dampings, std::vector<double>{0.05});
  EXPECT_EQ(o.scale, 1);
  EXPECT_FALSE(o.dt);
  EXPECT_EQ(o.method, SpectrumMethod::kExact);
  EXPECT_EQ(o.refinement, Refinement::kAuto);
  EXPECT_FALSE(o.rotd);
  EXPECT_FALSE(o.output);
  EXPECT_EQ(o.jobs, 0);
  EXPECT_EQ(o.records, std::vector<std::string>{"a.at2"});
}

// Mixes both ways of giving a value, "--damping=..." and "--scale 981". After "--" the argument
// "-y" is a record and not an option, and it makes the second record that --rotd needs.
TEST(SpectrumOptions, EveryOption) {
  const SpectrumProgramOptions o =
      Parse({"--periods", "0,0.1,2.5", "--damping=0.02,0.05", "--scale", "981", "--dt", "0.005",
             "--units", "cm/s2", "--refine", "off", "--rotd", "--output", "out.csv", "--jobs", "3",
             "x", "--", "-y"});
  EXPECT_EQ(o.periods, (std::vector<double>{0, 0.1, 2.5}));
  EXPECT_EQ(o.dampings, (std::vector<double>{0.02, 0.05}));
  EXPECT_EQ(o.scale, 981);
  EXPECT_EQ(o.dt, 0.005);
  EXPECT_EQ(o.units, AccelerationUnit::kCentimetrePerSecondSquared);
  EXPECT_EQ(o.refinement, Refinement::kOff);
  EXPECT_TRUE(o.rotd);
  EXPECT_EQ(o.output, "out.csv");
  EXPECT_EQ(o.jobs, 3);
  EXPECT_EQ(o.records, (std::vector<std::string>{"x", "-y"}));

  // Three periods evenly spaced in log T from 0.1 to 10 are a factor of 10 apart: 0.1, 1, 10. The
  // ends must be exact, while the middle one is computed and may differ by rounding.
  const SpectrumProgramOptions r = Parse({"--periods", "0.1:10:3", "--method", "classic", "r"});
  // Fatal on failure, because the lines below index into the list.
  ASSERT_EQ(r.periods.size(), 3u);
  EXPECT_EQ(r.periods.front(), 0.1);
  EXPECT_DOUBLE_EQ(r.periods[1], 1);
  EXPECT_EQ(r.periods.back(), 10);
  EXPECT_EQ(r.method, SpectrumMethod::kClassic);
  EXPECT_EQ(r.refinement, Refinement::kOff);  // the classic method is never refined
  // No record is named, which would be an error without --help.
  EXPECT_TRUE(Parse({"--help"}).help);
  EXPECT_TRUE(Parse({"--progress", "r"}).progress);
  EXPECT_FALSE(Parse({"r"}).progress);
  // The ends of the ranges are taken.
  EXPECT_EQ(Parse({"--dt", "1e-6", "--periods", "1e-10", "r"}).dt, 1e-6);
  EXPECT_EQ(Parse({"--dt", "10", "r"}).dt, 10);
}

// Parsing stops at the first error, so a case should break just one rule; most name a record "a"
// to keep "no record given" out of the way. The case "0,02" holds the parser to a decimal point.
TEST(SpectrumOptions, UsageErrors) {
  struct Case {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{}, "no record given"},
      {{"--frobnicate", "a"}, "unknown option '--frobnicate'"},
      {{"a", "--dt"}, "option --dt needs a value"},
      {{"--dt", "0,02", "a"}, "--dt takes a time step from 1e-06 to 10 s, not '0,02'"},
      {{"--dt", "0", "a"}, "--dt takes a time step from 1e-06 to 10 s, not '0'"},
      {{"--dt", "1e308", "a"}, "--dt takes a time step from 1e-06 to 10 s, not '1e308'"},
      {{"--periods", "1e-300", "a"},
       "--periods: a period must be 0 or at least 1e-10 s, not '1e-300'"},
      {{"--progress=1", "a"}, "--progress takes no value"},
      {{"--scale", "1e999", "a"}, "--scale takes a number, not '1e999'"},
      {{"--periods", "0.1,-1", "a"}, "--periods: a period cannot be negative"},
      {{"--periods", "1:0.1:5", "a"},
       "--periods FROM:TO:N needs 0 < FROM <= TO and N >= 1 (N = 1 only when FROM = TO), not "
       "'1:0.1:5'"},
      {{"--periods", "0.1:1:x", "a"}, "--periods FROM:TO:N takes a whole number N, not 'x'"},
      {{"--periods", "0.1:1", "a"}, "--periods takes peer, a list or FROM:TO:N"},
      {{"--damping", "1", "a"},
       "--damping: a damping ratio must be at least 0 and below 1, not '1'"},
      {{"--damping", "0.05,", "a"}, "--damping takes a number, not ''"},
      {{"--units", "ft/s2", "a"}, "--units takes g, m/s2, cm/s2 (gal) or mm/s2, not 'ft/s2'"},
      {{"--method", "fast", "a"}, "--method takes exact, classic or newmark, not 'fast'"},
      {{"--refine", "on", "a"}, "--refine takes auto or off, not 'on'"},
      {{"--jobs", "0", "a"}, "--jobs takes a whole number from 1 to 9999, not '0'"},
      {{"--jobs", "-2", "a"}, "--jobs takes a whole number from 1 to 9999, not '-2'"},
      {{"--rotd=yes", "a", "b"}, "--rotd takes no value"},
      {{"--rotd", "a"}, "--rotd takes the records in pairs: give an even number of them"},
      {{"--rotd", "--method", "classic", "a", "b"}, "--rotd needs --method exact"},
      {{"--method", "classic", "--refine", "auto", "a"},
       "--method classic takes peaks at the samples: no --refine auto"},
  };
  for (const Case& c : cases) {
    try {
      ParseSpectrumOptions(c.args);
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining cases
      // still run.
      ADD_FAILURE() << "accepted: " << c.reason;
    } catch (const SpectrumUsageError& e) {
      // The whole text is compared, so rewording a message in the parser means changing its case
      // here.
      EXPECT_EQ(e.reason, c.reason);
    }
  }
}

}  // namespace
}  // namespace nj

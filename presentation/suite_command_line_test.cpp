/*
 * Compares whole command lines with the text expected for a suite built in memory, so option
 * order, spacing and quoting are all fixed. One suite is written first with its defaults and then
 * with many options set; another is written under a decimal comma.
 */
#include "presentation/suite_command_line.h"

#include <gtest/gtest.h>

#include "testing/test_support.h"

namespace nj {
namespace {

TEST(SuiteCommandLine, EveryOptionAndTheTickedRecords) {
  SuiteFile s;
  s.target = "gb50011,intensity=8,level=frequent,site=II,group=2";
  s.options.structure_periods = {1.2, 0.4};
  // Options left at their defaults add nothing, and without records the line ends with no trailing
  // blank.
  EXPECT_EQ(SuiteCommandLine(s),
            "nj-sdof-suite match --target gb50011,intensity=8,level=frequent,site=II,group=2 "
            "--structure-periods 1.2,0.4 --damping 0.05");
  s.options.range = PeriodRange{0.1, 3};
  s.options.method = ScalingMethod::kMse;
  s.options.target_pga = 0.1;
  s.options.lift = true;
  s.options.components = 3;
  s.options.principal_first = true;
  s.options.select = 7;
  // Changing one limit writes both: the untouched lower one appears as 0.25 in "0.25:5".
  s.options.factor_high = 5;
  s.inputs.dt = 0.02;
  s.inputs.units = AccelerationUnit::kCentimetrePerSecondSquared;
  s.inputs.scale = 2;
  // The four records cover a blank, a single quote, an unticked record, which must vanish, and a
  // plain relative path, which stays unquoted. Those with an origin appear twice, after their
  // option and again in the closing list; a record without one gets no option.
  s.records = {{"/data/a b.AT2", true, std::nullopt},
               {"/data/it's.txt", true, SuiteOrigin::kArtificial},
               {"/data/off.txt", false, std::nullopt},
               {"rel/c.txt", true, SuiteOrigin::kAdjusted}};
  EXPECT_EQ(SuiteCommandLine(s),
            "nj-sdof-suite match --target gb50011,intensity=8,level=frequent,site=II,group=2 "
            "--structure-periods 1.2,0.4 --damping 0.05 --range 0.1:3 --method mse --pga 0.1 "
            "--lift --components 3 --principal first --select 7 --factor-limits 0.25:5 --dt 0.02 "
            "--units cm/s2 --scale 2 --artificial '/data/it'\\''s.txt' --adjusted rel/c.txt "
            "'/data/a b.AT2' '/data/it'\\''s.txt' rel/c.txt");
  // An empty word needs quotes, or the shell would drop the argument.
  EXPECT_EQ(ShellWord(""), "''");
}

// The window may work with a decimal comma; the program reads its options with "." (and
// "0,5,1,5" would be four structure periods).
TEST(SuiteCommandLine, NumbersWithAPointWhateverTheSeparator) {
  // Needs a name: an unnamed temporary would be destroyed at the semicolon, before the command
  // line is written.
  const test::ScopedDecimalSeparator comma(",");
  SuiteFile s;
  s.target = "asce7,sds=1,sd1=0.6,tl=8";
  s.options.structure_periods = {0.5, 1.5};
  s.options.damping = 0.03;
  s.options.range = PeriodRange{0.1, 2.5};
  s.inputs.scale = 0.5;
  // The comma may still stand between the two structure periods, as list separator, but not inside
  // a number.
  EXPECT_EQ(SuiteCommandLine(s),
            "nj-sdof-suite match --target asce7,sds=1,sd1=0.6,tl=8 --structure-periods 0.5,1.5 "
            "--damping 0.03 --range 0.1:2.5 --scale 0.5");
}

}  // namespace
}  // namespace nj

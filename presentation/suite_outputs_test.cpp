// The suite window's command line from a working folder: records below it named from it, the
// others (a sibling folder that starts with the same letters among them) by their whole path.
#include "presentation/suite_outputs.h"

#include <gtest/gtest.h>

#include "presentation/suite_command_line.h"

namespace nj {
namespace {

TEST(SuiteOutputsTest, RecordsBelowTheWorkingFolderAreNamedFromIt) {
  SuiteFile s;
  s.target = "asce7,sds=1,sd1=0.4";
  s.options.structure_periods = {1};
  s.records = {{"/work/suite/a.AT2", true, std::nullopt},
               {"/work/suite/raw/./b.AT2", true, std::nullopt},
               {"/work/suite2/c.AT2", true, std::nullopt},
               {"/work/d.AT2", true, std::nullopt},
               {"/work/suite/raw/../e.AT2", true, std::nullopt},
               {"rel/f.AT2", true, std::nullopt}};
  const std::string line =
      "nj-sdof-suite match --target asce7,sds=1,sd1=0.4 --structure-periods 1 "
      "--damping 0.05 a.AT2 raw/b.AT2 /work/suite2/c.AT2 /work/d.AT2 e.AT2 "
      "rel/f.AT2";
  EXPECT_EQ(SuiteCommandLineIn(s, "/work/suite"), line);
  EXPECT_EQ(SuiteCommandLineIn(s, "/work/suite/"), line);
  // From elsewhere every absolute path stays whole.
  EXPECT_EQ(SuiteCommandLineIn(s, "/other"), SuiteCommandLine(s));
}

}  // namespace
}  // namespace nj

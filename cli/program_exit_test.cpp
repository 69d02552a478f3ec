/*
 * Compares the exact text and exit status of usage errors and help, with string streams as outputs
 * that accept everything and /dev/full as one that refuses.
 */
#include "cli/program_exit.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testing/test_support.h"

namespace nj::cli {
namespace {

TEST(ProgramExitTest, UsageErrorNamesTheProgramThenShowsTheUsage) {
  std::ostringstream err;
  EXPECT_EQ(ShowUsageError("prog", UsageError{"no record given"}, "Usage: prog\n", err),
            kExitUsage);
  EXPECT_EQ(err.str(), "prog: no record given\n\nUsage: prog\n");
}

TEST(ProgramExitTest, HelpThatCannotBeWrittenIsAWriteError) {
  std::ostringstream out, err;
  EXPECT_EQ(ShowHelp("Usage: prog\n", out, err, "prog: "), kExitDone);
  EXPECT_EQ(out.str(), "Usage: prog\n");
  EXPECT_EQ(err.str(), "");

  // /dev/full opens normally but fails every write with "no space left", so the error appears only
  // once bytes reach it.
  std::ofstream full("/dev/full");
  std::ostringstream err2;
  EXPECT_EQ(ShowHelp(std::string(1 << 16, 'x'), full, err2, "prog: "), kExitFailed);
  EXPECT_EQ(err2.str(), "prog: Stream write error.\n");
  // The stream is still failed from the help text above.
  EXPECT_ERROR_MESSAGE(WriteChecked(full, std::string(1 << 16, 'x')), "Stream write error");
}

}  // namespace
}  // namespace nj::cli

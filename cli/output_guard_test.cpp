/*
 * Runs both checks on real files in a temporary directory, since links exist only on disk. Refused
 * cases run in a try block so that the whole message can be compared, and the failure recorded
 * after the call catches a check that returned without raising. Names that lead to different files
 * must pass.
 */
#include "cli/output_guard.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "cli/option_parser.h"
#include "platform/same_file.h"
#include "testing/test_support.h"

namespace nj::cli {
namespace {

// The same file under another name, through a symbolic or a hard link, is the same file.
TEST(OutputGuardTest, AnOutputThatIsAnInputIsRefusedByIdentityNotName) {
  test::ScopedTempDir tmp;
  const std::string record = tmp.Write("r.at2", "1\n");
  const std::string other = tmp.Write("o.at2", "1\n");
  ASSERT_EQ(symlink(record.c_str(), tmp.File("soft.csv").c_str()), 0);
  ASSERT_EQ(link(record.c_str(), tmp.File("hard.csv").c_str()), 0);
  const std::string via_dots = tmp.path().string() + "/./r.at2";
  for (const std::string& output : {record, tmp.File("soft.csv"), tmp.File("hard.csv"), via_dots}) {
    EXPECT_TRUE(SameFile(output, record)) << output;
    try {
      // The matching input comes second, so a check that stopped at the first entry would fail
      // here.
      CheckOutputIsNoInput("--output", output, {other, record});
      ADD_FAILURE() << "accepted " << output;
    } catch (const UsageError& e) {
      EXPECT_EQ(e.reason,
                "--output '" + output + "' is the input '" + record + "': choose another file");
    }
  }
  // Both files hold the same bytes, so comparing contents instead of identity would fail here.
  EXPECT_FALSE(SameFile(other, record));
  EXPECT_NO_THROW(CheckOutputIsNoInput("--output", other + ".csv", {other, record}));
  EXPECT_NO_THROW(CheckOutputIsNoInput("--output", tmp.File("new.csv"), {record}));
}

// Two outputs in one file: the later would replace the earlier, whether the file exists yet or
// not, named alike or through "..", "." or a link.
TEST(OutputGuardTest, TwoOutputsInOneFileAreRefused) {
  test::ScopedTempDir tmp;
  const std::string dir = tmp.path().string();
  const std::string made = tmp.Write("made.csv", "x\n");
  ASSERT_EQ(symlink(made.c_str(), tmp.File("link.csv").c_str()), 0);
  struct Case {
    std::string csv, spectra;
  } same[] = {
      {dir + "/new.csv", dir + "/new.csv"},
      {dir + "/new.csv", dir + "/./sub/../new.csv"},
      {made, tmp.File("link.csv")},
  };
  // new.csv is never created, so the first two cases can match only by path, with "sub/.." folded
  // away although sub does not exist. The third matches through the link.
  for (const Case& c : same) {
    try {
      // report.txt is in no conflict, so the message must name the earlier option that shares the
      // file, not simply the first one.
      CheckOutputsDiffer(
          {{"--output", dir + "/report.txt"}, {"--csv", c.csv}, {"--spectra", c.spectra}});
      ADD_FAILURE() << "accepted " << c.spectra;
    } catch (const UsageError& e) {
      EXPECT_EQ(e.reason,
                "--spectra '" + c.spectra + "' is also written by --csv: choose another file");
    }
  }
  // made.csv2 starts with the whole name of made.csv: a shared prefix is no match.
  EXPECT_NO_THROW(CheckOutputsDiffer({{"--csv", made}, {"--spectra", dir + "/made.csv2"}}));
  EXPECT_NO_THROW(CheckOutputsDiffer({{"--csv", "a.csv"}, {"--spectra", "sub/a.csv"}}));
}

}  // namespace
}  // namespace nj::cli

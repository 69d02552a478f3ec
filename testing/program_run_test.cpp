/*
 * Runs short /bin/sh scripts through RunProgram, so that a real child process shows the effect of
 * its inputs, and checks SplitArguments on plain text.
 */
#include "testing/program_run.h"

#include <gtest/gtest.h>

#include <csignal>

#include "testing/test_support.h"

namespace nj::test {
namespace {

TEST(ProgramRunTest, StatusOutputErrorInputAndFolder) {
  ScopedTempDir dir;
  dir.Write("f.txt", "in the folder\n");
  ProgramInput input;
  input.folder = dir.path();
  input.stdin_bytes = "from stdin\n";
  // After -c and the script, sh takes the next argument as $0; "a b" coming back in one piece
  // shows that arguments are not split again.
  const ProgramOutcome r =
      RunProgram("/bin/sh", {"-c", "cat; cat f.txt; echo \"$0 it's\" >&2; exit 3", "a b"}, input);
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.out, "from stdin\nin the folder\n");
  EXPECT_EQ(r.err, "a b it's\n");
}

TEST(ProgramRunTest, EnvironmentLimitsAndStandardOutput) {
  ProgramInput input;
  // ${HOME-unset} gives "unset" for a missing variable but not for an empty one, so the removal
  // itself is checked.
  input.environment = {"NJ_RUN_SET=yes", "HOME"};
  const ProgramOutcome env =
      RunProgram("/bin/sh", {"-c", "echo \"$NJ_RUN_SET ${HOME-unset}\""}, input);
  EXPECT_EQ(env.out, "yes unset\n");

  ProgramInput full;
  full.stdout_file = "/dev/full";
  // /dev/full opens normally but refuses writes, so echo fails and the script goes on to exit 5.
  EXPECT_EQ(RunProgram("/bin/sh", {"-c", "echo x || exit 5"}, full).status, 5);
  ProgramInput closed;
  closed.close_stdout = true;
  EXPECT_EQ(RunProgram("/bin/sh", {"-c", "echo x || exit 6"}, closed).status, 6);

  ProgramInput limited;
  limited.limits = {{RLIMIT_FSIZE, 1024}};
  // With exec, head itself is the process waited for. Its output is cut at 1024 bytes, and the
  // next write raises SIGXFSZ.
  const ProgramOutcome cut = RunProgram("/bin/sh", {"-c", "exec head -c 5000 /dev/zero"}, limited);
  EXPECT_EQ(cut.status, 128 + SIGXFSZ);
  EXPECT_EQ(cut.out.size(), 1024u);
}

TEST(ProgramRunTest, SplitArgumentsKeepsQuotedBlanks) {
  EXPECT_EQ(SplitArguments("  --open 'a b.at2' --x=''  y'z' "),
            (std::vector<std::string>{"--open", "a b.at2", "--x=", "yz"}));
  EXPECT_EQ(SplitArguments(""), std::vector<std::string>{});
}

}  // namespace
}  // namespace nj::test

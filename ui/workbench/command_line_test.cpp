#include "ui/workbench/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/program_run.h"

namespace nj {
namespace {

using Action = WindowCommandLine::Action;

// --help and --version are answered; an option the program does not know is named; a record
// is a file even when it starts with '-' after "--".
TEST(WindowCommandLineTest, OptionsAndTheRecord) {
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    std::string text, file;
  };
  const std::string help = ReadWindowCommandLine({"--help"}).text;
  EXPECT_EQ(help.rfind("Usage: nj-sdof [RECORD]\n", 0), 0u);
  const Case cases[] = {
      {{}, Action::kRun, "", ""},
      {{"GM1.TXT"}, Action::kRun, "", "GM1.TXT"},
      {{"--", "--help"}, Action::kRun, "", "--help"},
      {{"-h"}, Action::kHelp, help, ""},
      {{"a.AT2", "--help"}, Action::kHelp, help, "a.AT2"},
      {{"--version"}, Action::kVersion, "nj-sdof " NJ_TEST_VERSION "\n", ""},
      {{"--verbose"},
       Action::kUsageError,
       "nj-sdof: unknown option '--verbose'; nj-sdof --help lists the options\n",
       ""},
      {{"a.AT2", "b.AT2"},
       Action::kUsageError,
       "nj-sdof: one record at a time, not 'a.AT2' and 'b.AT2'\n",
       "a.AT2"},
  };
  for (const Case& c : cases) {
    const WindowCommandLine r = ReadWindowCommandLine(c.arguments);
    EXPECT_EQ(r.action, c.action) << c.arguments.size();
    EXPECT_EQ(r.text, c.text);
    EXPECT_EQ(r.file, c.file);
  }
}

// The program answers --help and --version without a display (it tried to open a record called
// "--help"), and names an option it does not know.
TEST(WindowCommandLineTest, TheProgramAnswers) {
  test::ProgramInput no_display;
  no_display.environment = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  const test::ProgramOutcome help = test::RunProgram(NJ_WINDOW_PROGRAM, {"--help"}, no_display);
  EXPECT_EQ(help.status, 0) << help.err;
  EXPECT_EQ(help.out, ReadWindowCommandLine({"--help"}).text);
  const test::ProgramOutcome version =
      test::RunProgram(NJ_WINDOW_PROGRAM, {"--version"}, no_display);
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "nj-sdof " NJ_TEST_VERSION "\n");
  test::ProgramInput offscreen;
  offscreen.environment = {"QT_QPA_PLATFORM=offscreen"};
  const test::ProgramOutcome bogus = test::RunProgram(NJ_WINDOW_PROGRAM, {"--bogus"}, offscreen);
  EXPECT_EQ(bogus.status, 2);
  // (after whatever Qt says of the platform)
  const std::string named = "nj-sdof: unknown option '--bogus'; nj-sdof --help lists the options\n";
  ASSERT_GE(bogus.err.size(), named.size());
  EXPECT_EQ(bogus.err.substr(bogus.err.size() - named.size()), named);
}

// Without a display the program reads its own command line before Qt starts (which would end
// it for want of a display), past Qt's own options and their values: an option it does not
// know, or a second record, is named with status 2, and --help is answered. Qt's options still
// reach Qt, which names a platform it does not have.
TEST(WindowCommandLineTest, TheProgramNeedsNoDisplayToRefuse) {
  test::ProgramInput no_display;
  no_display.environment = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
  no_display.limits = {{RLIMIT_CORE, 0}};
  const std::string unknown = "nj-sdof: unknown option '%'; nj-sdof --help lists the options\n";
  const auto named = [&](const std::string& option) {
    std::string text = unknown;
    return text.replace(text.find('%'), 1, option);
  };
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string out, err;
  };
  const Case cases[] = {
      {{"--bogus"}, 2, "", named("--bogus")},
      {{"a.AT2", "-x"}, 2, "", named("-x")},
      {{"-platform", "offscreen", "-style=fusion", "--reverse", "--bogus", "a.AT2"},
       2,
       "",
       named("--bogus")},
      {{"-style", "fusion", "a.AT2", "b.AT2"},
       2,
       "",
       "nj-sdof: one record at a time, not 'a.AT2' and 'b.AT2'\n"},
      {{"-style", "fusion", "--help"}, 0, ReadWindowCommandLine({"--help"}).text, ""},
  };
  for (const Case& c : cases) {
    const test::ProgramOutcome r = test::RunProgram(NJ_WINDOW_PROGRAM, c.arguments, no_display);
    EXPECT_EQ(r.status, c.status) << c.arguments.front();
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
  }
  const test::ProgramOutcome qt =
      test::RunProgram(NJ_WINDOW_PROGRAM, {"-platform", "nosuchplatform"}, no_display);
  EXPECT_NE(qt.status, 0);
  EXPECT_NE(qt.err.find("\"nosuchplatform\""), std::string::npos) << qt.err;
  EXPECT_EQ(qt.err.find("nj-sdof:"), std::string::npos) << qt.err;
}

}  // namespace
}  // namespace nj

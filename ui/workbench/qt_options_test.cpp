#include "ui/workbench/qt_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nj {
namespace {

// Qt's options go with their values (the argument after, whatever it is, or attached after
// '='), in either spelling; what Qt does not take stays, in order.
TEST(QtOptionsTest, PassedOverWithTheirValues) {
  struct Case {
    std::vector<std::string> arguments, rest;
  };
  const Case cases[] = {
      {{}, {}},
      {{"a.AT2"}, {"a.AT2"}},
      {{"-platform", "offscreen", "a.AT2"}, {"a.AT2"}},
      {{"--platform", "offscreen", "--bogus"}, {"--bogus"}},
      {{"-style", "--bogus", "a.AT2"}, {"a.AT2"}},
      {{"-display", ":1", "-geometry", "640x480", "-name", "n", "-title", "t", "a.AT2"}, {"a.AT2"}},
      {{"-style=fusion", "--stylesheet=a.qss", "-qmljsdebugger=port:1", "-reverse", "--widgetcount",
        "-testability", "-nograb", "-dograb"},
       {}},
      {{"-platformpluginpath",
        "p",
        "-platformtheme",
        "t",
        "-plugin",
        "x",
        "-session",
        "s",
        "-qwindowgeometry",
        "g",
        "-qwindowtitle",
        "t",
        "-qwindowicon",
        "i",
        "-visual",
        "v",
        "-icon",
        "i",
        "-stylesheet",
        "a.qss",
        "-qmljsdebugger",
        "port:1",
        "--help"},
       {"--help"}},
      // Not Qt's: a value attached where Qt takes none, three dashes, an option Qt does not have.
      {{"-platform=offscreen", "---reverse", "-reverse=1", "-sync", "-h", "--version"},
       {"-platform=offscreen", "---reverse", "-reverse=1", "-sync", "-h", "--version"}},
      // Qt reads its options after "--" too; an option last takes nothing.
      {{"--", "-reverse", "-x"}, {"--", "-x"}},
      {{"a.AT2", "-style"}, {"a.AT2"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WithoutQtOptions(c.arguments), c.rest)
        << (c.arguments.empty() ? std::string() : c.arguments.front());
  }
}

}  // namespace
}  // namespace nj

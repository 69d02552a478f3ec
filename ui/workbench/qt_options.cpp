// Passing over Qt's own command-line options by their names (those Qt 6 takes out in
// QGuiApplication, QApplication and its X11 platform plugin).
#include "ui/workbench/qt_options.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace nj {
namespace {

// Taken with the argument after them (whatever it is, even one starting with '-').
constexpr std::array<std::string_view, 17> kWithValue = {
    "-platform", "-platformpluginpath", "-platformtheme", "-plugin", "-qwindowgeometry",
    "-qwindowtitle", "-qwindowicon", "-session", "-style", "-stylesheet", "-qmljsdebugger",
    // The X11 platform's.
    "-display", "-name", "-visual", "-geometry", "-title", "-icon"};
constexpr std::array<std::string_view, 5> kAlone = {"-reverse", "-testability", "-widgetcount",
                                                    "-nograb", "-dograb"};
constexpr std::array<std::string_view, 3> kValueAttached = {
    "-style=", "-stylesheet=", "-qmljsdebugger="};

bool Among(std::string_view name, const auto& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& arguments) {
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string_view a = arguments[i];
    // Qt reads "--name" as "-name".
    if (a.size() > 2 && a[0] == '-' && a[1] == '-') a.remove_prefix(1);
    if (Among(a, kWithValue)) {
      ++i;
    } else if (!Among(a, kAlone) &&
               std::none_of(kValueAttached.begin(), kValueAttached.end(),
                            [&](std::string_view p) { return a.starts_with(p); })) {
      rest.push_back(arguments[i]);
    }
  }
  return rest;
}

}  // namespace nj

// Qt's own command-line options, as QApplication takes them out of the command line before the
// program reads the rest: QGuiApplication's (-platform, -plugin, -qwindowtitle, -reverse, ...),
// QApplication's (-style, -stylesheet, -widgetcount) and the X11 platform's (-display, -name,
// -geometry, ...), each spelt with "-" or "--", the ones that take a value with the argument
// after them, -style=, -stylesheet= and -qmljsdebugger= with the value attached.
#pragma once

#include <string>
#include <vector>

namespace nj {

// The arguments without Qt's options and their values, so that nj-sdof can read its own before
// Qt starts (Qt needs a display to start). This leaves no more than QApplication leaves, and
// sometimes less: an option of the X11 platform is passed over on any platform, and an option
// that takes a value is passed over even when last, with no value after it. QApplication is
// still handed the whole command line.
std::vector<std::string> WithoutQtOptions(const std::vector<std::string>& arguments);

}  // namespace nj

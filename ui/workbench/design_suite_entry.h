// The workbench's entry "设计反应谱与选波 Design spectrum and suite…": what it opens is
// written here, apart from the workbench, so that the design-spectrum and suite windows can
// grow without touching the menus. It knows the suite window and the target its owner shares,
// never the owner nor the other windows.
#pragma once

#include <QWidget>

namespace nj {

class SuiteWindow;
class TargetShare;

// Opens (or raises) the one suite window of `owner`, sharing `targets` (the target last chosen
// in any window, taken when the suite has none).
SuiteWindow* OpenDesignAndSuite(QWidget& owner, TargetShare& targets);

}  // namespace nj

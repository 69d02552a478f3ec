// The workbench's entry "设计反应谱与选波 Design spectrum and suite…": what it opens is
// written here, apart from the workbench, so that the design-spectrum and suite windows can
// grow without touching the menus.
#pragma once

namespace nj {

class TForm1;
class Workbench;

// Opens (or raises) the design-spectrum and suite work of `workbench`, whose main window
// `form` holds the open record and whose spectrum window takes target curves.
void OpenDesignAndSuite(Workbench& workbench, TForm1& form);

}  // namespace nj

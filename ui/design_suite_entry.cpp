// The entry opens the workbench's one suite window, taking the spectrum window's target when
// one is chosen there and the suite has none yet.
#include "ui/design_suite_entry.h"

#include <Qt>

#include "ui/spectrum_window.h"
#include "ui/suite_window.h"
#include "ui/target_dialog.h"
#include "ui/target_overlay.h"
#include "ui/unit1.h"
#include "ui/workbench.h"

namespace nj {

void OpenDesignAndSuite(Workbench& workbench, TForm1& form) {
  auto* suite = workbench.findChild<SuiteWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (suite == nullptr) {
    suite = new SuiteWindow(&workbench);
    suite->setWindowFlag(Qt::Window);
  }
  const SpectrumWindow* spectrum = form.Spectrum();
  if (spectrum != nullptr && spectrum->Target != nullptr && spectrum->Target->Target() &&
      !suite->Target())
    suite->SetTarget(spectrum->Target->Target());
  // Else the target last chosen in either window.
  if (!suite->Target() && LastChosenTarget()) suite->SetTarget(LastChosenTarget());
  suite->show();
  suite->raise();
  suite->activateWindow();
}

}  // namespace nj

// The entry opens its owner's one suite window, on the target its owner shares.
#include "ui/workbench/design_suite_entry.h"

#include <Qt>

#include "ui/suite/suite_window.h"
#include "ui/widgets/target_share.h"

namespace nj {

SuiteWindow* OpenDesignAndSuite(QWidget& owner, TargetShare& targets) {
  auto* suite = owner.findChild<SuiteWindow*>(QString(), Qt::FindDirectChildrenOnly);
  if (suite == nullptr) {
    suite = new SuiteWindow(&owner);
    suite->setWindowFlag(Qt::Window);
  }
  suite->ShareTargets(targets);
  suite->show();
  suite->raise();
  suite->activateWindow();
  return suite;
}

}  // namespace nj

// Until the design-spectrum and suite windows exist, the entry says so.
#include "ui/design_suite_entry.h"

#include <QString>

#include "ui/dialogs.h"
#include "ui/workbench.h"
#include "ui/workbench_texts.h"

namespace nj {

void OpenDesignAndSuite(Workbench& workbench, TForm1&) {
  ShowInfoBox(&workbench, QString::fromUtf8(workbench_texts::kDesignPlaceholderTitle),
              QString::fromUtf8(workbench_texts::kDesignPlaceholder));
}

}  // namespace nj

// The error box of a command that threw, and the export behind a save dialog.
#include "ui/widgets/guarded.h"

#include "platform/error.h"

namespace nj {

void ShowThrown(QWidget* parent, const std::exception_ptr& thrown, const char* unknown_error) {
  try {
    std::rethrow_exception(thrown);
  } catch (const std::exception& error) {
    ShowErrorBox(parent, QString::fromStdString(DisplayMessage(error)));
  } catch (...) {
    ShowErrorBox(parent, QString::fromUtf8(unknown_error));
  }
}

void ExportWithDialog(QWidget* parent, const SaveDialogSettings& settings,
                      const std::function<void(const QString&)>& export_) {
  Guarded(parent, [&] {
    const QString path = RunSaveDialog(parent, settings);
    if (!path.isEmpty()) export_(path);
  });
}

}  // namespace nj

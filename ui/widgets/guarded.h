// A window's command run so that what it throws reaches the person in the window's error box
// instead of the event loop, and the save-dialog-then-export step of every window's exports.
#pragma once

#include <QString>
#include <exception>
#include <functional>
#include <utility>

#include "ui/widgets/dialogs.h"

class QWidget;

namespace nj {

// What the error box says for a throw that is not a std::exception.
inline constexpr const char* kUnknownErrorText = "未知错误 Unknown error";

// Shows `thrown` in the error box of `parent`: a std::exception as DisplayMessage shows it,
// anything else as `unknown_error`.
void ShowThrown(QWidget* parent, const std::exception_ptr& thrown, const char* unknown_error);

// Runs `action`; whatever it throws is shown by ShowThrown and goes no further.
template <typename Action>
void Guarded(QWidget* parent, Action&& action, const char* unknown_error = kUnknownErrorText) {
  try {
    std::forward<Action>(action)();
  } catch (...) {
    ShowThrown(parent, std::current_exception(), unknown_error);
  }
}

// The save dialog of `settings`, then `export_` on the path chosen, guarded; nothing when the
// person cancels.
void ExportWithDialog(QWidget* parent, const SaveDialogSettings& settings,
                      const std::function<void(const QString&)>& export_);

}  // namespace nj

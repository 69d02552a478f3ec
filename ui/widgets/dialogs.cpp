// Save dialogs and the error box, each behind a hook.
#include "ui/widgets/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace nj {
namespace {

// Each box here has two forms, a real modal Qt dialog and a replaceable function kept in a static
// inside its accessor. The Run and Show functions ask the accessor first and build the Qt dialog
// only when the stored function is empty. The Set functions swap the stored function and hand back
// the old one, so a caller can put it back later. The settings and filter lists are built on first
// use and handed out by const reference.
SaveDialogHook& SaveHook() {
  static SaveDialogHook hook;
  return hook;
}

OpenDialogHook& OpenHook() {
  static OpenDialogHook hook;
  return hook;
}

ErrorBoxHook& ErrorHook() {
  static ErrorBoxHook hook;
  return hook;
}

InfoBoxHook& InfoHook() {
  static InfoBoxHook hook;
  return hook;
}

}  // namespace

// The initializer leaves out proposed_name, which therefore stays empty. A caller that wants a
// starting name has to fill it in on its own copy, because the shared settings are const.
const SaveDialogSettings& TextSaveDialog() {
  static const SaveDialogSettings settings{{QStringLiteral("Text File(*.txt)")},
                                           QStringLiteral("txt")};
  return settings;
}

const SaveDialogSettings& PictureSaveDialog() {
  static const SaveDialogSettings settings{
      {QStringLiteral("All (*.bmp *.ico *.emf *.wmf *.tif *.tiff)"),
       QStringLiteral("Bitmaps (*.bmp)"), QStringLiteral("Icons (*.ico)"),
       QStringLiteral("Enhanced Metafiles (*.emf)"), QStringLiteral("Metafiles (*.wmf)"),
       QStringLiteral("TIFF Images (*.tif)"), QStringLiteral("TIFF Images (*.tiff)")},
      QString()};
  return settings;
}

const SaveDialogSettings& ChartPngSaveDialog() {
  static const SaveDialogSettings settings{{QStringLiteral("PNG picture (*.png)")},
                                           QStringLiteral("png")};
  return settings;
}

QString RunSaveDialog(QWidget* parent, const SaveDialogSettings& settings) {
  // The hook's answer is returned unchanged, so a hook plays a cancelled dialog by returning an
  // empty string.
  if (SaveHook()) return SaveHook()(parent, settings);
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  // With the question switched off, the returned path may name an existing file, and the caller's
  // write then replaces it.
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  dialog.setNameFilters(settings.filters);
  if (!settings.filters.isEmpty()) dialog.selectNameFilter(settings.filters.front());
  dialog.setDefaultSuffix(settings.default_suffix);
  if (!settings.proposed_name.isEmpty()) dialog.selectFile(settings.proposed_name);
  // Cancelling and an empty selection both end as an empty string, the one value ExportWithDialog
  // tests before it exports.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

const QStringList& RecordOpenFilters() {
  // The adjacent literals join into one filter, so the list has two entries. The space that ends a
  // piece keeps its last pattern apart from the next one.
  static const QStringList filters{
      QStringLiteral("Records (*.at2 *.AT2 *.txt *.TXT *.dat *.DAT *.csv *.CSV *.asc *.ASC *.v1 "
                     "*.V1 *.v2 *.V2 *.v1c *.V1c *.V1C *.v2c *.V2c *.V2C *.NS *.EW *.UD *.NS1 "
                     "*.EW1 *.UD1 *.NS2 *.EW2 *.UD2)"),
      QStringLiteral("All files (*)")};
  return filters;
}

QString RunOpenDialog(QWidget* parent, const QStringList& filters) {
  if (OpenHook()) return OpenHook()(parent, filters);
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // ExistingFile limits the choice to a single file that is already there, so front() below is the
  // whole selection.
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  if (!filters.isEmpty()) dialog.selectNameFilter(filters.front());
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().front();
}

void ShowErrorBox(QWidget* parent, const QString& text) {
  // The title is read at each call, before the hook is tried, so a hook receives the same title
  // the real box would show.
  const QString title = QCoreApplication::applicationName();
  if (ErrorHook()) {
    ErrorHook()(parent, title, text);
    return;
  }
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
  // A message carries texts typed by the user and file paths: never read it as rich text.
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

void ShowInfoBox(QWidget* parent, const QString& title, const QString& text) {
  if (InfoHook()) {
    InfoHook()(parent, title, text);
    return;
  }
  QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// std::exchange moves the new hook in and returns the old one in one step. Passing that returned
// value to the same function later restores the earlier state, even if it was empty.
InfoBoxHook SetInfoBoxHook(InfoBoxHook hook) { return std::exchange(InfoHook(), std::move(hook)); }

SaveDialogHook SetSaveDialogHook(SaveDialogHook hook) {
  return std::exchange(SaveHook(), std::move(hook));
}

OpenDialogHook SetOpenDialogHook(OpenDialogHook hook) {
  return std::exchange(OpenHook(), std::move(hook));
}

ErrorBoxHook SetErrorBoxHook(ErrorBoxHook hook) {
  return std::exchange(ErrorHook(), std::move(hook));
}

}  // namespace nj

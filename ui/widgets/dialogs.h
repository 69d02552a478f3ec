// The window's modal boxes: the two save dialogs, the open dialog and the error box. Each goes
// through a replaceable hook so that tests can answer them without a person.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <string_view>

class QWidget;

namespace nj {

struct SaveDialogSettings {
  QStringList filters;     // the first one is selected at start
  QString default_suffix;  // empty: a name is used exactly as typed
  QString proposed_name;   // the file name the dialog starts with; empty: none
};

// SaveDialog1 of the text export.
const SaveDialogSettings& TextSaveDialog();
// SavePictureDialog1 of the picture export: the list of picture types.
const SaveDialogSettings& PictureSaveDialog();
// The chart saved as PNG: "PNG picture (*.png)", a name without suffix gets ".png".
const SaveDialogSettings& ChartPngSaveDialog();

// Shows a modal save dialog (no question before an existing file is replaced) and returns the
// chosen full path, or an empty string when the user cancelled.
QString RunSaveDialog(QWidget* parent, const SaveDialogSettings& settings);

// The open dialog of "打开地震波文件 Open record…": the record types the reader knows.
const QStringList& RecordOpenFilters();

// Shows a modal open dialog for an existing file and returns its full path, or an empty string
// when the user cancelled.
QString RunOpenDialog(QWidget* parent, const QStringList& filters);

// Shows the modal error box: `text` as given, the application title, an error icon and a
// single OK button.
void ShowErrorBox(QWidget* parent, const QString& text);

// Shows a modal information box: `title`, `text` as plain text, a single OK button.
void ShowInfoBox(QWidget* parent, const QString& title, const QString& text);

using SaveDialogHook = std::function<QString(QWidget* parent, const SaveDialogSettings&)>;
using OpenDialogHook = std::function<QString(QWidget* parent, const QStringList& filters)>;
using ErrorBoxHook =
    std::function<void(QWidget* parent, const QString& title, const QString& text)>;
using InfoBoxHook = std::function<void(QWidget* parent, const QString& title, const QString& text)>;
// An empty function restores the real box. Returns the previous hook.
SaveDialogHook SetSaveDialogHook(SaveDialogHook hook);
OpenDialogHook SetOpenDialogHook(OpenDialogHook hook);
ErrorBoxHook SetErrorBoxHook(ErrorBoxHook hook);
InfoBoxHook SetInfoBoxHook(InfoBoxHook hook);

}  // namespace nj

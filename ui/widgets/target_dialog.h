// The target dialog: a design spectrum chosen with the terms engineers use (GB 50011's 烈度,
// 地震水准, 场地类别 and 设计地震分组; ASCE 7's SDS, SD1, TL and design or MCE; EN 1998-1's type,
// ground type, ag and importance; or a two-column file), made into the one target text that
// nj-sdof-suite --target takes, shown as it is made. OK parses the text with the design
// engine; a text it refuses keeps the dialog open with the engine's message.
#pragma once

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <memory>

#include "design/target_spectrum.h"

namespace nj {

// The target last accepted in any target dialog of this session (the spectrum window's or the
// suite window's): the windows share it. Null before one is chosen.
std::shared_ptr<const TargetSpectrum> LastChosenTarget();

class TargetDialog : public QDialog {
  Q_OBJECT

 public:
  // Items of CodeBox, in order.
  enum CodeItem { kGb50011Item, kAsce7Item, kEc8Item, kFileItem };

  explicit TargetDialog(QWidget* parent = nullptr);

  // The fields set to say `target` (its code's page, its terms; a file target's path), so that
  // the dialog opens on the target a window has, whichever way it came (the dialog, the other
  // window, a suite file).
  void ShowTarget(const TargetSpectrum& target);
  // The dialog run modally on the window's `current` target (its fields as last left when
  // there is none); true when the person accepted (Target() is then the choice, null for none).
  bool Ask(const std::shared_ptr<const TargetSpectrum>& current);
  // The target text the fields make now ("gb50011,intensity=8,level=frequent,site=II,group=1").
  QString TargetText() const;
  // Parses TargetText(): the target, or null with the message shown in NoteLabel.
  std::shared_ptr<const TargetSpectrum> ParseTarget();
  // The target accepted by the last OK; null before.
  const std::shared_ptr<const TargetSpectrum>& Target() const { return target_; }

  void accept() override;

  QComboBox* CodeBox;
  QStackedWidget* Pages;
  // GB 50011
  QComboBox* IntensityBox;
  QComboBox* LevelBox;
  QComboBox* SiteBox;
  QComboBox* GroupBox;
  // ASCE 7
  QLineEdit* SdsEdit;
  QLineEdit* Sd1Edit;
  QLineEdit* TlEdit;
  QComboBox* AsceLevelBox;
  // EN 1998-1
  QComboBox* Ec8TypeBox;
  QComboBox* GroundBox;
  QLineEdit* AgEdit;
  QLineEdit* ImportanceEdit;
  // file
  QLineEdit* FileEdit;
  QPushButton* BrowseButton;

  QLineEdit* TextEdit;  // the target text, read only
  QLabel* WordsLabel;   // the target in the code's words as the fields are filled in
  QLabel* NoteLabel;
  QDialogButtonBox* Buttons;
  QPushButton* RemoveButton;  // accepts with no target

 private:
  // The constructor's parts: a page of fields per code, the target text with the buttons,
  // their layout, and what the fields are connected to.
  QWidget* BuildGb50011Page();
  QWidget* BuildAsce7Page();
  QWidget* BuildEc8Page();
  QWidget* BuildFilePage();
  void BuildTextFields();
  void BuildLayout();
  void ConnectFields();
  void UpdateText();

  std::shared_ptr<const TargetSpectrum> target_;
};

}  // namespace nj

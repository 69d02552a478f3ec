// The target dialog's pages, one per code, and the target text made from their fields.
#include "ui/widgets/target_dialog.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QVBoxLayout>
#include <exception>
#include <type_traits>
#include <variant>

#include "design/gb50011.h"
#include "platform/error.h"
#include "platform/format_settings.h"
#include "platform/shortest_number.h"
#include "presentation/target_words.h"
#include "ui/widgets/small_fields.h"
#include "ui/widgets/target_texts.h"

namespace nj {

namespace {

namespace tt = target_texts;

// Turns the fields of the selected code's page into one line of target text, which
// TargetSpectrum::Parse reads. Each field change runs UpdateText, which rebuilds the line and its
// description; OK parses the line again and stores the result. ShowTarget goes the other way and
// fills the fields from an existing target. The last target accepted with OK is kept in a static
// shared by all dialogs.
QString U(const char* text) { return QString::fromUtf8(text); }

template <std::size_t N>
QComboBox* Choices(const char* const (&items)[N], int current, QWidget* parent) {
  auto* box = new QComboBox(parent);
  for (const char* item : items) box->addItem(U(item));
  box->setCurrentIndex(current);
  return box;
}

QLineEdit* NumberEdit(const char* text, QWidget* parent) {
  return SmallEdit(NumberText(text), 90, parent);
}

// A number as typed, with the window's decimal separator made the target text's ".".
QString NumberOf(const QLineEdit* edit) {
  // With a comma as separator, "0,25" becomes "0.25". Nothing is validated here: empty or
  // malformed text passes through and is left to TargetSpectrum::Parse.
  QString text = edit->text().trimmed();
  const QString separator = QString::fromStdString(DecimalSeparator());
  if (separator != QStringLiteral(".")) text.replace(separator, QStringLiteral("."));
  return text;
}

// Hands the page back as the result and its layout through `form`. The layout belongs to the page,
// so callers only add rows to it.
QWidget* Page(QWidget* parent, QFormLayout*& form) {
  auto* page = new QWidget(parent);
  form = new QFormLayout(page);
  form->setContentsMargins(0, 4, 0, 4);
  return page;
}

}  // namespace

TargetDialog::TargetDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(U(tt::kDialogTitle));
  CodeBox = new QComboBox(this);
  // An entry's position serves as its identity: it selects the page in Pages and is compared with
  // the item constants in TargetText, ShowTarget and UpdateText. A reordering has to be made in
  // all of these places.
  for (const char* code : {tt::kGb50011, tt::kAsce7, tt::kEc8, tt::kFile})
    CodeBox->addItem(U(code));
  // A page per code, in CodeBox's order.
  Pages = new QStackedWidget(this);
  Pages->addWidget(BuildGb50011Page());
  Pages->addWidget(BuildAsce7Page());
  Pages->addWidget(BuildEc8Page());
  Pages->addWidget(BuildFilePage());
  BuildTextFields();
  BuildLayout();
  // Connecting needs every field and button, so it follows the build steps. The starting values
  // were set before any connection existed and triggered nothing, hence the explicit UpdateText
  // afterwards.
  ConnectFields();
  UpdateText();
}

QWidget* TargetDialog::BuildGb50011Page() {
  QFormLayout* form = nullptr;
  QWidget* page = Page(Pages, form);
  // The item order is a contract: TargetText uses the index to look up the intensity, level and
  // site texts, and ShowTarget casts the target's enum values to the same index.
  IntensityBox = Choices(tt::kIntensityItems, 3, page);
  LevelBox = Choices(tt::kLevelItems, 0, page);
  SiteBox = Choices(tt::kSiteItems, 2, page);
  GroupBox = Choices(tt::kGroupItems, 0, page);
  form->addRow(U(tt::kIntensity), IntensityBox);
  form->addRow(U(tt::kLevel), LevelBox);
  form->addRow(U(tt::kSite), SiteBox);
  form->addRow(U(tt::kGroup), GroupBox);
  return page;
}

QWidget* TargetDialog::BuildAsce7Page() {
  QFormLayout* form = nullptr;
  QWidget* page = Page(Pages, form);
  SdsEdit = NumberEdit("1.0", page);
  Sd1Edit = NumberEdit("0.6", page);
  TlEdit = NumberEdit("8", page);
  AsceLevelBox = Choices(tt::kAsceLevelItems, 0, page);
  form->addRow(U(tt::kSds), SdsEdit);
  form->addRow(U(tt::kSd1), Sd1Edit);
  form->addRow(U(tt::kTl), TlEdit);
  form->addRow(U(tt::kAsceLevel), AsceLevelBox);
  return page;
}

QWidget* TargetDialog::BuildEc8Page() {
  QFormLayout* form = nullptr;
  QWidget* page = Page(Pages, form);
  Ec8TypeBox = Choices(tt::kEc8TypeItems, 0, page);
  // Unlike the other choices, the shown item text itself goes into the target text, so rewording
  // an item here changes what is parsed.
  GroundBox = Choices(tt::kGroundItems, 1, page);
  AgEdit = NumberEdit("0.25", page);
  ImportanceEdit = NumberEdit("1", page);
  form->addRow(U(tt::kEc8Type), Ec8TypeBox);
  form->addRow(U(tt::kGround), GroundBox);
  form->addRow(U(tt::kAg), AgEdit);
  form->addRow(U(tt::kImportance), ImportanceEdit);
  return page;
}

QWidget* TargetDialog::BuildFilePage() {
  QFormLayout* form = nullptr;
  QWidget* page = Page(Pages, form);
  FileEdit = new QLineEdit(page);
  FileEdit->setMinimumWidth(260);
  BrowseButton = new QPushButton(U(tt::kBrowse), page);
  auto* row = new QHBoxLayout;
  row->addWidget(FileEdit, 1);
  row->addWidget(BrowseButton);
  form->addRow(U(tt::kFilePath), row);
  return page;
}

void TargetDialog::BuildTextFields() {
  TextEdit = new QLineEdit(this);
  TextEdit->setReadOnly(true);
  TextEdit->setToolTip(U(tt::kTargetTextTip));
  TextEdit->setMinimumWidth(380);
  WordsLabel = new QLabel(this);
  WordsLabel->setWordWrap(true);
  NoteLabel = NewNoteLabel(this);
  Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // A button with ResetRole triggers neither accepted nor rejected, so it gets its own click
  // handler in ConnectFields.
  RemoveButton = Buttons->addButton(U(tt::kRemoveTarget), QDialogButtonBox::ResetRole);
}

void TargetDialog::BuildLayout() {
  auto* top = new QFormLayout;
  top->addRow(U(tt::kCode), CodeBox);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(Pages);
  auto* text_form = new QFormLayout;
  text_form->addRow(U(tt::kTargetText), TextEdit);
  layout->addLayout(text_form);
  layout->addWidget(WordsLabel);
  layout->addWidget(NoteLabel);
  layout->addStretch(1);
  layout->addWidget(Buttons);
}

void TargetDialog::ConnectFields() {
  connect(CodeBox, &QComboBox::currentIndexChanged, Pages, &QStackedWidget::setCurrentIndex);
  for (QComboBox* box :
       {CodeBox, IntensityBox, LevelBox, SiteBox, GroupBox, AsceLevelBox, Ec8TypeBox, GroundBox})
    connect(box, &QComboBox::currentIndexChanged, this, [this] { UpdateText(); });
  // textChanged also fires when code sets the text, so values filled in by ShowTarget or the
  // browse button refresh the target text too.
  for (QLineEdit* edit : {SdsEdit, Sd1Edit, TlEdit, AgEdit, ImportanceEdit, FileEdit})
    connect(edit, &QLineEdit::textChanged, this, [this] { UpdateText(); });
  connect(BrowseButton, &QPushButton::clicked, this, [this] {
    const QString path =
        QFileDialog::getOpenFileName(this, U(tt::kFilePath), FileEdit->text(), U(tt::kFileFilter));
    // A cancelled file dialog returns an empty path, and the path already typed is kept.
    if (!path.isEmpty()) FileEdit->setText(path);
  });
  connect(Buttons, &QDialogButtonBox::accepted, this, &TargetDialog::accept);
  connect(Buttons, &QDialogButtonBox::rejected, this, &TargetDialog::reject);
  connect(RemoveButton, &QPushButton::clicked, this, [this] {
    // Removing counts as acceptance with a null target. The base class accept() is called directly
    // because TargetDialog::accept would parse the fields and store a target again. The last
    // chosen target stays as it was.
    target_ = nullptr;
    QDialog::accept();
  });
}

// Builds the text from the current page alone; values on the other pages are ignored. List
// positions start at 0 while group and type start at 1, so the first group gives "group=1".
QString TargetDialog::TargetText() const {
  switch (CodeBox->currentIndex()) {
    case kGb50011Item:
      return QStringLiteral("gb50011,intensity=%1,level=%2,site=%3,group=%4")
          .arg(QString::fromUtf8(kGb50011IntensityTexts[IntensityBox->currentIndex()]),
               QString::fromUtf8(kGb50011LevelTexts[LevelBox->currentIndex()]),
               QString::fromUtf8(kGb50011SiteTexts[SiteBox->currentIndex()]),
               QString::number(GroupBox->currentIndex() + 1));
    case kAsce7Item:
      // The starting fields give "asce7,sds=1.0,sd1=0.6,tl=8", and the second level adds ",mce".
      // Passing all values in one arg() call means a "%1" typed into a field isn't taken for a
      // placeholder.
      return QStringLiteral("asce7,sds=%1,sd1=%2,tl=%3%4")
          .arg(NumberOf(SdsEdit), NumberOf(Sd1Edit), NumberOf(TlEdit),
               AsceLevelBox->currentIndex() == 1 ? QStringLiteral(",mce") : QString());
    case kEc8Item: {
      QString text = QStringLiteral("ec8,type=%1,ground=%2,ag=%3")
                         .arg(QString::number(Ec8TypeBox->currentIndex() + 1),
                              GroundBox->currentText(), NumberOf(AgEdit));
      const QString importance = NumberOf(ImportanceEdit);
      // The comparison is on text, not value: an empty field or "1" is left out, while "1.0" is
      // written as ",importance=1.0".
      if (!importance.isEmpty() && importance != QStringLiteral("1"))
        text += QStringLiteral(",importance=") + importance;
      return text;
    }
    default:
      return QStringLiteral("file=") + FileEdit->text().trimmed();
  }
}

void TargetDialog::ShowTarget(const TargetSpectrum& target) {
  // Numbers are shown in the current decimal separator, which NumberOf turns back into "." when
  // the text is built.
  const auto number = [](double value) { return NumberText(ShortestNumberText(value).c_str()); };
  std::visit(
      [&](const auto& curve) {
        using Curve = std::decay_t<decltype(curve)>;
        // The branch is chosen at compile time for each curve type. The last else takes every type
        // not named before it and needs a `path` member, so a new kind of curve needs its own
        // branch above it.
        if constexpr (std::is_same_v<Curve, Gb50011Target>) {
          CodeBox->setCurrentIndex(kGb50011Item);
          IntensityBox->setCurrentIndex(static_cast<int>(curve.intensity));
          LevelBox->setCurrentIndex(static_cast<int>(curve.level));
          SiteBox->setCurrentIndex(static_cast<int>(curve.site));
          GroupBox->setCurrentIndex(curve.group - 1);
        } else if constexpr (std::is_same_v<Curve, Asce7Target>) {
          CodeBox->setCurrentIndex(kAsce7Item);
          SdsEdit->setText(number(curve.sds));
          Sd1Edit->setText(number(curve.sd1));
          TlEdit->setText(number(curve.tl));
          AsceLevelBox->setCurrentIndex(curve.mce ? 1 : 0);
        } else if constexpr (std::is_same_v<Curve, Ec8Target>) {
          CodeBox->setCurrentIndex(kEc8Item);
          Ec8TypeBox->setCurrentIndex(curve.type - 1);
          GroundBox->setCurrentIndex(static_cast<int>(curve.ground));
          AgEdit->setText(number(curve.ag));
          ImportanceEdit->setText(number(curve.importance));
        } else {
          CodeBox->setCurrentIndex(kFileItem);
          FileEdit->setText(QString::fromStdString(curve.path));
        }
      },
      target.Curve());
  // The setters signal only when a value really changes. This call brings the text up to date and
  // clears an old note even when the target matched the fields already.
  UpdateText();
}

bool TargetDialog::Ask(const std::shared_ptr<const TargetSpectrum>& current) {
  // Without a current target the fields keep what they hold. A true result covers both OK and the
  // remove button, so the caller has to expect a null target after it.
  if (current) ShowTarget(*current);
  return exec() == QDialog::Accepted;
}

void TargetDialog::UpdateText() {
  TextEdit->setText(TargetText());
  // Puts the start of a long text in view; setText leaves the cursor at the end.
  TextEdit->setCursorPosition(0);
  NoteLabel->clear();
  // αmax, Tg (and the other codes' values) as the fields are filled in; a file is read only on
  // OK.
  WordsLabel->clear();
  if (CodeBox->currentIndex() == kFileItem) return;
  // A half-typed number can make Parse throw on any keystroke. The exception is dropped and the
  // description stays empty; the reason is shown only when OK runs ParseTarget.
  try {
    WordsLabel->setText(QString::fromStdString(
        TargetInCodeWords(TargetSpectrum::Parse(TargetText().toStdString()))));
  } catch (const std::exception&) {
  }
}

namespace {
// Starts out null and lasts as long as the program, so a target chosen in one dialog can be picked
// up elsewhere through LastChosenTarget.
std::shared_ptr<const TargetSpectrum>& LastTarget() {
  static std::shared_ptr<const TargetSpectrum> last;
  return last;
}
}  // namespace

std::shared_ptr<const TargetSpectrum> LastChosenTarget() { return LastTarget(); }

std::shared_ptr<const TargetSpectrum> TargetDialog::ParseTarget() {
  try {
    auto target =
        std::make_shared<const TargetSpectrum>(TargetSpectrum::Parse(TargetText().toStdString()));
    NoteLabel->clear();
    return target;
  } catch (const std::exception& error) {
    // The null result tells accept() to keep the dialog open, with the reason in the note until
    // the next field change clears it.
    NoteLabel->setText(U(tt::kInvalid) + QString::fromStdString(DisplayMessage(error)));
    return nullptr;
  }
}

void TargetDialog::accept() {
  auto target = ParseTarget();
  if (!target) return;
  target_ = std::move(target);
  // Both pointers share one const object, so the remembered target can't change through either of
  // them. This is reached only after a successful parse.
  LastTarget() = target_;
  QDialog::accept();
}

}  // namespace nj

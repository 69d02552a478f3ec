// The report dialog's three fields.
#include "ui/suite/suite_report_dialog.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "ui/suite/suite_texts.h"

namespace nj {

namespace {
// Shows three line edits, filled from the given fields, and gives their texts back through Fields.
// The dialog's own accept and reject close it, so whoever opens it learns from the result code
// whether to use the texts.
QString U(const char* text) { return QString::fromUtf8(text); }
QString Q(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

SuiteReportDialog::SuiteReportDialog(const SuiteReportFields& fields, QWidget* parent)
    : QDialog(parent) {
  namespace st = suite_texts;
  setWindowTitle(U(st::kReportDialogTitle));
  ProjectEdit = new QLineEdit(Q(fields.project), this);
  EngineerEdit = new QLineEdit(Q(fields.engineer), this);
  // Only an empty date becomes today's, in ISO form (yyyy-MM-dd); a given one is shown as it
  // stands.
  DateEdit = new QLineEdit(
      fields.date.empty() ? QDate::currentDate().toString(Qt::ISODate) : Q(fields.date), this);
  ProjectEdit->setMinimumWidth(320);
  auto* form = new QFormLayout;
  form->addRow(U(st::kReportProject), ProjectEdit);
  form->addRow(U(st::kReportEngineer), EngineerEdit);
  form->addRow(U(st::kReportDate), DateEdit);
  auto* hint = new QLabel(U(st::kReportDialogHint), this);
  hint->setWordWrap(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  // Neither button looks at the texts, so empty fields are accepted too.
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(hint);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

// Reads the edits as they are now, whichever button closed the dialog. Spaces at both ends are
// dropped, so a field of blanks comes back empty, and the date is plain text, not parsed.
SuiteReportFields SuiteReportDialog::Fields() const {
  return {ProjectEdit->text().trimmed().toStdString(), EngineerEdit->text().trimmed().toStdString(),
          DateEdit->text().trimmed().toStdString()};
}

}  // namespace nj

// The suite window's report dialog: the calculation book's project, engineer and date, asked
// before the PDF report is written. The fields start from the suite's (its suite file's), or
// else from the last ones entered (remembered), the date from today.
#pragma once

#include <QDialog>
#include <QLineEdit>

#include "presentation/suite_file.h"

namespace nj {

class SuiteReportDialog : public QDialog {
  Q_OBJECT

 public:
  SuiteReportDialog(const SuiteReportFields& fields, QWidget* parent = nullptr);
  SuiteReportFields Fields() const;

  QLineEdit* ProjectEdit;
  QLineEdit* EngineerEdit;
  QLineEdit* DateEdit;
};

}  // namespace nj

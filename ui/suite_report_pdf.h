// The suite's one-page PDF report for a calculation report: title, target, settings, the chart,
// the table of records and the checks with their verdicts, on one A4 page (QPdfWriter). Texts
// are drawn as text, so the PDF's text can be searched and copied.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class QCustomPlot;

namespace nj {

struct SuiteReportPage {
  QString title;
  QStringList header_lines;  // target, settings, lift, ...
  QCustomPlot* plot = nullptr;
  QStringList table_headers;
  std::vector<QStringList> table_rows;
  struct Check {
    QString rule, result;
    bool pass = false;
  };
  std::vector<Check> checks;
  QStringList notes;
  QString footer;
};

// Raises an Error when the file cannot be written.
void WriteSuiteReportPdf(const QString& path, const SuiteReportPage& page);

}  // namespace nj

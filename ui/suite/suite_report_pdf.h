// The suite's PDF report for a calculation book (QPdfWriter): A4 portrait on as many pages as it
// needs, each numbered ("第 1 页 共 3 页 Page 1 of 3"): the title, the fields (project, engineer,
// date, code, target, structure, scaling), the tables (records, scaling), the chart, the checks
// with their verdicts, the summary, the notes and the command line that reproduces the match.
// A table that does not fit on a page goes on to the next with its header again; cells wrap at
// word boundaries (and inside long words), so nothing is cut. Texts are drawn as text, so the
// PDF's text can be searched and copied.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

class QCustomPlot;

namespace nj {

struct SuiteReportTable {
  QString title;
  QStringList headers;
  std::vector<QStringList> rows;
  std::vector<double> shares;       // each column's share of the width; empty: equal
  std::vector<QColor> backgrounds;  // per row; invalid or missing: none
  std::vector<bool> right_aligned;  // per column; missing: left
};

struct SuiteReportPage {
  QString title;
  std::vector<std::pair<QString, QString>> fields;  // label, value
  std::vector<SuiteReportTable> tables;             // before the chart
  QString chart_title;
  QCustomPlot* plot = nullptr;
  SuiteReportTable checks;  // after the chart
  QString summary;
  QStringList notes;
  QString command_title, command_line;
  QString footer;
  QString page_format;  // "%1" the page, "%2" the number of pages
};

// Raises an Error when the file cannot be written. Returns the number of pages.
int WriteSuiteReportPdf(const QString& path, const SuiteReportPage& page);

}  // namespace nj

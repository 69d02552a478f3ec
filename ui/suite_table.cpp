// Filling the suite window's tables from a match.
#include "ui/suite_table.h"

#include <QFileInfo>
#include <QHeaderView>

#include "presentation/spectrum_quantity.h"
#include "records/record.h"
#include "ui/suite_texts.h"

namespace nj {

namespace {

namespace st = suite_texts;

QString U(const char* text) { return QString::fromUtf8(text); }

QTableWidgetItem* NumberItem(double value) {
  auto* item = new QTableWidgetItem(QString::fromStdString(DisplayNumber(value, 4)));
  item->setData(Qt::UserRole, value);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

QTableWidgetItem* TextItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  return item;
}

}  // namespace

void FillSuiteTable(QTableWidget& table, const std::vector<SuiteEntry>& entries,
                    const SuiteResult* result, const std::vector<std::string>& used,
                    const std::map<std::string, std::string>& failed, std::size_t periods) {
  const QSignalBlocker block(&table);
  QStringList headers;
  for (const char* column : st::kColumns) headers << U(column);
  for (std::size_t k = 0; k < periods; ++k) headers << U(st::kRatioColumn) + QString::number(k + 1);
  table.clear();
  table.setColumnCount(static_cast<int>(headers.size()));
  table.setHorizontalHeaderLabels(headers);
  table.setRowCount(static_cast<int>(entries.size()));
  for (std::size_t row = 0; row < entries.size(); ++row) {
    const SuiteEntry& entry = entries[row];
    const int r = static_cast<int>(row);
    auto* name = new QTableWidgetItem(QFileInfo(QString::fromStdString(entry.path)).fileName());
    name->setFlags((name->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    name->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
    name->setToolTip(QString::fromStdString(entry.path));
    name->setData(Qt::UserRole, QString::fromStdString(entry.path));
    table.setItem(r, 0, name);

    QString why;
    const SuiteMember* member = nullptr;
    if (!entry.ticked) {
      why = U(st::kUnticked);
    } else if (auto f = failed.find(entry.path); f != failed.end()) {
      why = U(st::kFailed) + QString::fromStdString(f->second);
    } else if (result) {
      for (std::size_t i = 0; i < used.size() && i < result->members.size(); ++i)
        if (used[i] == entry.path) member = &result->members[i];
      if (member && !member->chosen)
        why = U(member->within_limits ? st::kNotChosen : st::kOutsideLimits);
    }
    if (member) table.setItem(r, 1, TextItem(QString::fromUtf8(UnitCsvText(member->unit))));
    if (member && member->chosen) {
      table.setItem(r, kFactorColumn, NumberItem(member->factor));
      table.setItem(r, 3, NumberItem(member->factor * member->pga_g));
      table.setItem(r, 4, NumberItem(member->mse));
      table.setItem(r, 5, NumberItem(member->effective_duration));
      for (std::size_t k = 0; k < member->ratios.size(); ++k)
        table.setItem(r, kFirstRatioColumn + static_cast<int>(k), NumberItem(member->ratios[k]));
    } else if (!why.isEmpty()) {
      auto* item = TextItem(why);
      item->setForeground(QColor(130, 130, 130));
      item->setToolTip(why);
      table.setItem(r, kFactorColumn, item);
      table.setSpan(r, kFactorColumn, 1, table.columnCount() - kFactorColumn);
      name->setForeground(QColor(130, 130, 130));
    }
  }
  table.resizeColumnsToContents();
}

void FillChecksTable(QTableWidget& table, const SuiteResult* result) {
  QStringList headers;
  for (const char* column : st::kChecksColumns) headers << U(column);
  table.clear();
  table.setColumnCount(3);
  table.setHorizontalHeaderLabels(headers);
  const std::size_t count = result ? result->checks.size() : 0;
  table.setRowCount(static_cast<int>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const SuiteCheck& check = result->checks[i];
    const int r = static_cast<int>(i);
    table.setItem(r, 0, TextItem(QString::fromStdString(check.rule)));
    table.setItem(r, 1, TextItem(QString::fromStdString(check.result)));
    auto* verdict = TextItem(U(check.pass ? st::kPass : st::kFail));
    verdict->setData(Qt::UserRole, check.pass);
    const QColor color = check.pass ? QColor(200, 240, 200) : QColor(250, 200, 200);
    for (int c = 0; c < 2; ++c) table.item(r, c)->setBackground(color);
    verdict->setBackground(color);
    verdict->setForeground(check.pass ? QColor(0, 110, 0) : QColor(180, 0, 0));
    table.setItem(r, 2, verdict);
  }
  // The rule takes what the numbers and verdict leave (its whole text in the tool tip).
  table.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  table.horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  table.horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  for (int r = 0; r < table.rowCount(); ++r) table.item(r, 0)->setToolTip(table.item(r, 0)->text());
  table.setTextElideMode(Qt::ElideMiddle);
}

}  // namespace nj

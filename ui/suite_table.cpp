// Filling the suite window's tables from a match.
#include "ui/suite_table.h"

#include <QFileInfo>
#include <QHeaderView>

#include "presentation/spectrum_quantity.h"
#include "records/record.h"
#include "ui/suite_job.h"
#include "ui/suite_texts.h"

namespace nj {

namespace {

namespace st = suite_texts;

// Turns the entries and the result of a match into the cells of the two tables. FillSuiteTable
// first maps each used path back to its member, then walks the entries in order and writes either
// the member's numbers or one grey reason across the number columns. FillChecksTable writes one
// coloured row per check. Both rebuild their table from scratch on each call, so nothing is
// carried over from the fill before. Every item they insert is made read-only, and the tick box in
// the first column stays usable.
QString U(const char* text) { return QString::fromUtf8(text); }

// The text is rounded to four significant digits for reading, while Qt::UserRole keeps the full
// double, so code that needs the number should read the role and not the text.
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

// A null `result` leaves `member_of` empty, so ticked rows without a failure show only their name.
// `periods` sets the number of ratio columns: 2 gives 6 + 2 = 8 columns.
void FillSuiteTable(QTableWidget& table, const std::vector<SuiteEntry>& entries,
                    const SuiteResult* result, const std::vector<std::string>& used,
                    const std::map<std::string, std::string>& failed, std::size_t periods) {
  // Filling changes items after they are in the table, which would emit itemChanged; the window
  // listens to that signal to learn of ticks made by the user.
  const QSignalBlocker block(&table);
  QStringList headers;
  for (const char* column : st::kColumns) headers << U(column);
  for (std::size_t k = 0; k < periods; ++k) headers << U(st::kRatioColumn) + QString::number(k + 1);
  table.clear();
  // clear() removes items and headers but not spans, so without this call a pair's or a reason's
  // merged cells would stay on rows that now hold another record.
  table.clearSpans();
  table.setColumnCount(static_cast<int>(headers.size()));
  table.setHorizontalHeaderLabels(headers);
  table.setRowCount(static_cast<int>(entries.size()));
  // Each used record's member and its place in it (0, or 0 and 1 in a pair).
  std::map<std::string, std::pair<std::size_t, std::size_t>> member_of;
  // A member's `records` are indices into `used`. With pairs, member 1 holding records 2 and 3
  // gives used[2] the value {1, 0} and used[3] the value {1, 1}. An index beyond `used` is
  // skipped.
  if (result)
    for (std::size_t j = 0; j < result->members.size(); ++j)
      for (std::size_t p = 0; p < result->members[j].records.size(); ++p)
        if (const std::size_t k = result->members[j].records[p]; k < used.size())
          member_of[used[k]] = {j, p};
  QStringList row_labels;
  const SuiteMember* previous = nullptr;
  for (std::size_t row = 0; row < entries.size(); ++row) {
    const SuiteEntry& entry = entries[row];
    const int r = static_cast<int>(row);
    const QString origin = entry.origin == RecordOrigin::kArtificial ? U(st::kArtificialTag)
                           : entry.origin == RecordOrigin::kAdjusted ? U(st::kAdjustedTag)
                                                                     : QString();
    auto* name =
        new QTableWidgetItem(QFileInfo(QString::fromStdString(entry.path)).fileName() + origin);
    // The box can be ticked but the name cannot be edited, since the row stands for a file.
    name->setFlags((name->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
    name->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
    name->setToolTip(QString::fromStdString(entry.path) +
                     (entry.origin_note.empty()
                          ? QString()
                          : QStringLiteral("\n") + QString::fromStdString(entry.origin_note)));
    // The visible text is only the file name plus a tag, so the full path is kept here to identify
    // the record.
    name->setData(Qt::UserRole, QString::fromStdString(entry.path));
    table.setItem(r, 0, name);

    QString why;
    const SuiteMember* member = nullptr;
    // The order decides which reason wins: unticked first, then a failure, then the member's own
    // state. A ticked record found in neither map keeps an empty reason and blank cells.
    if (!entry.ticked) {
      why = U(st::kUnticked);
    } else if (auto f = failed.find(entry.path); f != failed.end()) {
      // A failure equal to kPartnerFailed is a marker and gets its own caption; other failure
      // texts are shown after the "Not read" prefix.
      why = f->second == kPartnerFailed ? U(st::kPartnerFailed)
                                        : U(st::kFailed) + QString::fromStdString(f->second);
    } else if (auto m = member_of.find(entry.path); m != member_of.end()) {
      // `result` is not null here, because `member_of` has entries only when there was a result to
      // fill it from.
      member = &result->members[m->second.first];
      if (!member->chosen) why = U(member->within_limits ? st::kNotChosen : st::kOutsideLimits);
    }
    // A pair's rows are labelled 1a, 1b, 2a, ...; its numbers span both rows when they meet.
    QString label = QString::number(row + 1);
    bool second_of_pair = false;
    if (member && member->records.size() == 2) {
      const std::size_t place = member_of[entry.path].second;
      // The number is the member's, not the row's: the two records of member 1 are labelled 2a and
      // 2b, wherever their rows stand.
      label = QString::number(member_of[entry.path].first + 1) + QLatin1Char(place ? 'b' : 'a');
      second_of_pair = place == 1 && previous == member;
    }
    row_labels << label;
    // Set for each row, to null when it has no member, so a row lying between the two halves of a
    // pair prevents their cells from being merged.
    previous = member;
    if (member) table.setItem(r, 1, TextItem(QString::fromUtf8(UnitCsvText(member->unit))));
    if (member && member->chosen) {
      table.setItem(r, kFactorColumn, NumberItem(member->factor));
      // PGA after scaling: a factor of 1.5 on a record of 0.2 g shows 0.3.
      table.setItem(r, 3, NumberItem(member->factor * member->pga_g));
      table.setItem(r, 4, NumberItem(member->mse));
      table.setItem(r, 5, NumberItem(member->effective_duration));
      for (std::size_t k = 0; k < member->ratios.size(); ++k)
        table.setItem(r, kFirstRatioColumn + static_cast<int>(k), NumberItem(member->ratios[k]));
      // Only rows directly below their partner are merged. The lower row's items have been set all
      // the same and lie hidden under the upper row's.
      if (second_of_pair)
        for (int c = 1; c < table.columnCount(); ++c) table.setSpan(r - 1, c, 2, 1);
    } else if (!why.isEmpty()) {
      auto* item = TextItem(why);
      item->setForeground(QColor(130, 130, 130));
      item->setToolTip(why);
      table.setItem(r, kFactorColumn, item);
      // The reason takes all columns from the factor on: with 8 columns it spans 6. The unit
      // column stays apart, as a member that was not chosen still shows its unit.
      table.setSpan(r, kFactorColumn, 1, table.columnCount() - kFactorColumn);
      name->setForeground(QColor(130, 130, 130));
    }
  }
  table.setVerticalHeaderLabels(row_labels);
  table.resizeColumnsToContents();
}

void FillChecksTable(QTableWidget& table, const SuiteResult* result,
                     const std::vector<std::string>& used) {
  QStringList headers;
  for (const char* column : st::kChecksColumns) headers << U(column);
  table.clear();
  table.setColumnCount(3);
  table.setHorizontalHeaderLabels(headers);
  // Without a result the table keeps its headers and has no rows.
  const std::size_t count = result ? result->checks.size() : 0;
  table.setRowCount(static_cast<int>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const SuiteCheck& check = result->checks[i];
    const int r = static_cast<int>(i);
    // The rule names records by their file names (the paths in its tool tip).
    QString rule = QString::fromStdString(check.rule);
    for (const std::string& path : used) {
      const QString whole = QString::fromStdString(path);
      // The engine's rule text holds full paths; each one found is shortened for display, and the
      // tool tip set below keeps the original text.
      rule.replace(whole, QFileInfo(whole).fileName());
    }
    auto* rule_item = TextItem(rule);
    rule_item->setToolTip(QString::fromStdString(check.rule));
    table.setItem(r, 0, rule_item);
    table.setItem(r, 1, TextItem(QString::fromStdString(check.result)));
    auto* verdict = TextItem(U(check.pass ? st::kPass : st::kFail));
    verdict->setData(Qt::UserRole, check.pass);
    const QColor color = check.pass ? QColor(200, 240, 200) : QColor(250, 200, 200);
    // Only the first two cells exist in the table at this point; the verdict is coloured on its
    // own before it is inserted, since item() would return null for it.
    for (int c = 0; c < 2; ++c) table.item(r, c)->setBackground(color);
    verdict->setBackground(color);
    verdict->setForeground(check.pass ? QColor(0, 110, 0) : QColor(180, 0, 0));
    table.setItem(r, 2, verdict);
  }
  // The rule takes what the numbers and verdict leave, wrapped onto as many lines as it needs.
  table.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  // Sections are addressed by index, so these calls have to come after the column count is set.
  table.horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
  table.horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  table.setWordWrap(true);
  table.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

}  // namespace nj

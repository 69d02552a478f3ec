// Filling the suite window's tables from a match.
#include "ui/suite/suite_table.h"

#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <set>

#include "presentation/spectrum_csv.h"
#include "presentation/spectrum_quantity.h"
#include "records/record.h"
#include "ui/suite/suite_job.h"
#include "ui/suite/suite_texts.h"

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

// Each used record's member and its place in it (0, or 0 and 1 in a pair).
using MemberPlaces = std::map<std::string, std::pair<std::size_t, std::size_t>>;

QStringList SuiteTableHeaders(std::size_t periods) {
  QStringList headers;
  for (const char* column : st::kColumns) headers << U(column);
  for (std::size_t k = 0; k < periods; ++k) headers << U(st::kRatioColumn) + QString::number(k + 1);
  headers << U(st::kOriginColumn);
  return headers;
}

MemberPlaces MemberPlacesOf(const SuiteResult* result, const std::vector<std::string>& used) {
  MemberPlaces member_of;
  if (result)
    for (std::size_t j = 0; j < result->members.size(); ++j)
      for (std::size_t p = 0; p < result->members[j].records.size(); ++p)
        if (const std::size_t k = result->members[j].records[p]; k < used.size())
          member_of[used[k]] = {j, p};
  return member_of;
}

// The record's name, its tick (whether it is in the suite) and its path in the tip.
QTableWidgetItem* NameItem(const SuiteEntry& entry, const QString& shown) {
  auto* name = new QTableWidgetItem(shown);
  name->setFlags((name->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
  name->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
  name->setToolTip(QString::fromStdString(entry.path));
  name->setData(Qt::UserRole, QString::fromStdString(entry.path));
  return name;
}

// The entry's member (null when it has none), and why it is not in the suite's numbers (empty
// when it is).
const SuiteMember* EntryMember(const SuiteEntry& entry, const SuiteResult* result,
                               const std::map<std::string, std::string>& failed,
                               const MemberPlaces& member_of, QString& why) {
  if (!entry.ticked) {
    why = U(st::kUnticked);
  } else if (auto f = failed.find(entry.path); f != failed.end()) {
    why = f->second == kPartnerFailed ? U(st::kPartnerFailed)
                                      : U(st::kFailed) + QString::fromStdString(f->second);
  } else if (auto m = member_of.find(entry.path); m != member_of.end()) {
    const SuiteMember* member = &result->members[m->second.first];
    if (!member->chosen)
      why = !member->out_reason.empty()
                ? U(st::kNotChosenBecause) + QString::fromStdString(member->out_reason)
                : U(member->within_limits ? st::kNotChosen : st::kOutsideLimits);
    return member;
  }
  return nullptr;
}

// A chosen record's numbers: its factor (flagged when unusual), scaled PGA, MSE, effective
// duration and ratios; with components the record's own factor and scaled PGA.
void SetChosenCells(QTableWidget& table, int r, const SuiteMember& member, bool components,
                    std::size_t place) {
  const double factor = components && place < member.component_factors.size()
                            ? member.component_factors[place]
                            : member.factor;
  const double pga = components && place < member.component_pga_g.size()
                         ? member.component_pga_g[place]
                         : member.pga_g;
  auto* factor_item = NumberItem(factor);
  if (factor > kFlagFactorHigh || factor < kFlagFactorLow) {
    factor_item->setText(factor_item->text() + U(st::kFlagged));
    factor_item->setToolTip(U(st::kFlaggedTip));
    factor_item->setForeground(QColor(180, 90, 0));
  }
  table.setItem(r, kFactorColumn, factor_item);
  table.setItem(r, 3, NumberItem(factor * pga));
  table.setItem(r, 4, NumberItem(member.mse));
  table.setItem(r, 5, NumberItem(member.effective_duration));
  for (std::size_t k = 0; k < member.ratios.size(); ++k)
    table.setItem(r, kFirstRatioColumn + static_cast<int>(k), NumberItem(member.ratios[k]));
}

// Why the record has no numbers, greyed over the numbers' columns, its name greyed too.
void SetWhyCell(QTableWidget& table, int r, const QString& why, QTableWidgetItem& name,
                std::size_t periods) {
  auto* item = TextItem(why);
  item->setForeground(QColor(130, 130, 130));
  item->setToolTip(why);
  table.setItem(r, kFactorColumn, item);
  table.setSpan(r, kFactorColumn, 1, OriginColumn(periods) - kFactorColumn);
  name.setForeground(QColor(130, 130, 130));
}

// The artificial tick: the origin given, or the file's once read.
QTableWidgetItem* OriginItem(SuiteOrigin origin) {
  auto* tick =
      new QTableWidgetItem(origin == SuiteOrigin::kAdjusted ? U(st::kAdjusted) : QString());
  tick->setFlags((tick->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
  tick->setCheckState(origin == SuiteOrigin::kArtificial ? Qt::Checked : Qt::Unchecked);
  tick->setToolTip(U(st::kOriginTip));
  return tick;
}

}  // namespace

std::vector<QString> DisplayNames(const std::vector<std::string>& paths) {
  std::vector<QString> names;
  std::map<QString, int> count, folder_count;
  std::vector<QString> with_folder;
  for (const std::string& p : paths) {
    const QFileInfo info(QString::fromStdString(p));
    names.push_back(info.fileName());
    with_folder.push_back(info.dir().dirName() + QLatin1Char('/') + info.fileName());
  }
  // A path given twice is one record, not a clash.
  std::map<QString, std::set<std::string>> distinct, distinct_folder;
  for (std::size_t i = 0; i < paths.size(); ++i) {
    distinct[names[i]].insert(paths[i]);
    distinct_folder[with_folder[i]].insert(paths[i]);
  }
  for (std::size_t i = 0; i < paths.size(); ++i) {
    if (distinct[names[i]].size() < 2) continue;
    names[i] = distinct_folder[with_folder[i]].size() < 2 ? with_folder[i]
                                                          : QString::fromStdString(paths[i]);
  }
  return names;
}

void FillSuiteTable(QTableWidget& table, const std::vector<SuiteEntry>& entries,
                    const SuiteResult* result, const std::vector<std::string>& used,
                    const std::map<std::string, std::string>& failed, std::size_t periods,
                    const std::vector<SuiteOrigin>& origins, double scale) {
  const QSignalBlocker block(&table);
  const QStringList headers = SuiteTableHeaders(periods);
  std::vector<std::string> paths;
  for (const SuiteEntry& e : entries) paths.push_back(e.path);
  const std::vector<QString> shown = DisplayNames(paths);
  table.clear();
  table.clearSpans();
  table.setColumnCount(static_cast<int>(headers.size()));
  table.setHorizontalHeaderLabels(headers);
  table.setRowCount(static_cast<int>(entries.size()));
  MemberPlaces member_of = MemberPlacesOf(result, used);
  QStringList row_labels;
  const SuiteMember* previous = nullptr;
  for (std::size_t row = 0; row < entries.size(); ++row) {
    const SuiteEntry& entry = entries[row];
    const int r = static_cast<int>(row);
    QTableWidgetItem* name = NameItem(entry, shown[row]);
    table.setItem(r, 0, name);
    QString why;
    const SuiteMember* member = EntryMember(entry, result, failed, member_of, why);
    // A group's rows are labelled 1a, 1b(, 1c), 2a, ...; a pair's numbers span both rows when
    // they meet; components show each record's own factor and scaled PGA.
    QString label = QString::number(row + 1);
    bool second_of_pair = false;
    const bool components = result && result->components > 1;
    std::size_t place = 0;
    if (member && member->records.size() > 1) {
      place = member_of[entry.path].second;
      label = QString::number(member_of[entry.path].first + 1) +
              QLatin1Char(static_cast<char>('a' + place));
      second_of_pair = !components && place == 1 && previous == member;
    }
    row_labels << label;
    previous = member;
    if (member) {
      QString unit = QString::fromStdString(ScaledUnitText(UnitCsvText(member->unit), scale));
      if (components && place == member->principal) unit += U(st::kPrincipalMark);
      table.setItem(r, 1, TextItem(unit));
    }
    if (member && member->chosen) {
      SetChosenCells(table, r, *member, components, place);
      if (second_of_pair)
        for (int c = 1; c < OriginColumn(periods); ++c) table.setSpan(r - 1, c, 2, 1);
    } else if (!why.isEmpty()) {
      SetWhyCell(table, r, why, *name, periods);
    }
    const SuiteOrigin origin = row < origins.size() ? origins[row]
                               : entry.origin       ? *entry.origin
                                                    : SuiteOrigin::kRecorded;
    table.setItem(r, OriginColumn(periods), OriginItem(origin));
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
  const std::size_t count = result ? result->checks.size() : 0;
  table.setRowCount(static_cast<int>(count));
  const std::vector<QString> names = DisplayNames(used);
  for (std::size_t i = 0; i < count; ++i) {
    const SuiteCheck& check = result->checks[i];
    const int r = static_cast<int>(i);
    // The rule names records by their file names (the paths in its tool tip).
    QString rule = QString::fromStdString(check.rule);
    for (std::size_t k = 0; k < used.size(); ++k)
      rule.replace(QString::fromStdString(used[k]), names[k]);
    auto* rule_item = TextItem(rule);
    rule_item->setToolTip(QString::fromStdString(check.rule));
    table.setItem(r, 0, rule_item);
    auto* result_item = TextItem(QString::fromStdString(check.result));
    result_item->setToolTip(
        QString::fromStdString(check.result + "\n" + check.statistic + "\n" + check.source));
    table.setItem(r, 1, result_item);
    auto* verdict = TextItem(U(check.pass ? st::kPass : st::kFail));
    verdict->setData(Qt::UserRole, check.pass);
    const QColor color = check.pass ? QColor(200, 240, 200) : QColor(250, 200, 200);
    for (int c = 0; c < 2; ++c) table.item(r, c)->setBackground(color);
    verdict->setBackground(color);
    verdict->setForeground(check.pass ? QColor(0, 110, 0) : QColor(180, 0, 0));
    table.setItem(r, 2, verdict);
  }
  // The rule takes what the numbers and verdict leave, wrapped onto as many lines as it needs;
  // the result is held to a width of its own (wrapped too), so that the rule keeps room for a
  // line or two of text.
  table.horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  table.horizontalHeader()->setSectionResizeMode(1, QHeaderView::Interactive);
  table.setColumnWidth(1, kChecksResultWidth);
  table.horizontalHeader()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
  table.setWordWrap(true);
  table.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

}  // namespace nj

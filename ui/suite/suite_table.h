// The suite window's tables: one row per record added (ticked or not, in the order added) with
// its unit, final factor, scaled PGA, MSE of ln PSA, effective duration and ratios at the
// principal periods, the numbers of nj-sdof-suite match --csv (each cell holds the double under
// Qt::UserRole and shows four significant digits), and last the artificial tick; and the code's
// checks with their numbers, green when they pass and red when they fail. With components each
// record's row shows its own factor and scaled PGA, the principal marked; a factor above 10 or
// below 0.1 is flagged.
#pragma once

#include <QTableWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "suite/suite_match.h"

namespace nj {

struct SuiteEntry {
  std::string path;
  bool ticked = true;
  std::optional<SuiteOrigin> origin;  // given in the window (or a suite file); else the file's
};

// The names records are shown by: each path's file name, or its folder and file name
// ("site-a/RSN1.AT2") where two paths share a file name, or the whole path where even those
// clash.
std::vector<QString> DisplayNames(const std::vector<std::string>& paths);

// The column of the first number (factor) and of the first ratio.
inline constexpr int kFactorColumn = 2;
inline constexpr int kFirstRatioColumn = 6;

// Fills `table` for the entries; `result` (may be null) is the match of the ticked ones that
// could be used (`used`, in order); `failed` says why the others could not; `origins` each
// entry's origin as matched (the given one, or its file's; recorded when not read); `scale` the
// records' scale, named in the unit column as the CSV names it ("g*2").
void FillSuiteTable(QTableWidget& table, const std::vector<SuiteEntry>& entries,
                    const SuiteResult* result, const std::vector<std::string>& used,
                    const std::map<std::string, std::string>& failed, std::size_t periods,
                    const std::vector<SuiteOrigin>& origins = {}, double scale = 1);
// The column of the artificial tick: after the ratios.
inline int OriginColumn(std::size_t periods) {
  return kFirstRatioColumn + static_cast<int>(periods);
}

// The width of the checks' result column, and the least width of the checks table (the rule
// column then has room for a rule on one or two lines), pixels.
inline constexpr int kChecksResultWidth = 200;
inline constexpr int kChecksLeastWidth = 640;

// Records are named in the rules by their display names (`used`: the paths matched).
void FillChecksTable(QTableWidget& table, const SuiteResult* result,
                     const std::vector<std::string>& used);

}  // namespace nj

// The suite window's tables: one row per record added (ticked or not, in the order added) with
// its unit, final factor, scaled PGA, MSE of ln PSA, effective duration and ratios at the
// principal periods, the numbers of nj-sdof-suite match --csv (each cell holds the double under
// Qt::UserRole and shows four significant digits); and the code's checks with their numbers,
// green when they pass and red when they fail.
#pragma once

#include <QTableWidget>
#include <map>
#include <string>
#include <vector>

#include "records/record.h"
#include "suite/suite_match.h"

namespace nj {

struct SuiteEntry {
  std::string path;
  bool ticked = true;
  // A generated or matched record's origin and its file's note (its achieved errors).
  RecordOrigin origin = RecordOrigin::kRecorded;
  std::string origin_note;
};

// The column of the first number (factor) and of the first ratio.
inline constexpr int kFactorColumn = 2;
inline constexpr int kFirstRatioColumn = 6;

// Fills `table` for the entries; `result` (may be null) is the match of the ticked ones that
// could be used (`used`, in order); `failed` says why the others could not.
void FillSuiteTable(QTableWidget& table, const std::vector<SuiteEntry>& entries,
                    const SuiteResult* result, const std::vector<std::string>& used,
                    const std::map<std::string, std::string>& failed, std::size_t periods);

// Records are named in the rules by their file names (`used`: the paths matched).
void FillChecksTable(QTableWidget& table, const SuiteResult* result,
                     const std::vector<std::string>& used);

}  // namespace nj

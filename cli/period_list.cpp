// Reading --periods: peer, a list, or FROM:TO:N spaced in log T.
#include "cli/period_list.h"

#include <exception>
#include <string>

#include "cli/option_parser.h"
#include "cli/option_values.h"
#include "spectra/period_limits.h"
#include "spectra/spectrum.h"

namespace nj::cli {

namespace {

// Refused before any record is read: no record's time step could be refined onto it.
void CheckShortest(double period, std::string_view text) {
  if (!IsShortestPeriodKept(period))
    throw UsageError{"--periods: a period must be 0 or at least 1e-10 s, not " + Quoted(text)};
}

std::vector<double> LogSpaced(std::string_view text, const std::vector<std::string_view>& range) {
  const double from = Number(range[0], "--periods"), to = Number(range[1], "--periods");
  // Only FROM is checked, since a valid TO is no smaller. This comes before N is looked at, so a
  // text wrong in both is refused for its period.
  CheckShortest(from, range[0]);
  const std::string_view count = range[2];
  // Limiting the length to the digits of kMostLogSpacedPeriods keeps stoi in range; a larger
  // number of the same length goes on to LogSpacedPeriods.
  if (count.empty() || count.size() > std::to_string(kMostLogSpacedPeriods).size() ||
      count.find_first_not_of("0123456789") != std::string::npos)
    throw UsageError{"--periods FROM:TO:N takes a whole number N, not " + Quoted(count)};
  // A standard exception from LogSpacedPeriods becomes one usage error echoing the whole text:
  // 1:0.1:5, with FROM above TO, ends here.
  try {
    return LogSpacedPeriods(from, to, std::stoi(std::string(count)));
  } catch (const std::exception&) {
    throw UsageError{
        "--periods FROM:TO:N needs 0 < FROM <= TO and N >= 1 (N = 1 only when FROM = TO), not " +
        Quoted(text)};
  }
}

}  // namespace

std::vector<double> Periods(std::string_view text) {
  if (text == "peer") return {kPeerPeriods.begin(), kPeerPeriods.end()};
  const std::vector<std::string_view> range = Split(text, ':');
  // Two parts, as in 0.1:1, or more than three are refused next, so a list never holds a colon.
  if (range.size() == 3) return LogSpaced(text, range);
  if (range.size() != 1) throw UsageError{"--periods takes peer, a list or FROM:TO:N"};
  std::vector<double> periods;
  for (std::string_view part : Split(text, ',')) {
    const double t = Number(part, "--periods");
    // The sign is tested first so that -1 is reported as negative, not as too short.
    if (t < 0) throw UsageError{"--periods: a period cannot be negative"};
    CheckShortest(t, part);
    periods.push_back(t);
  }
  return periods;
}

}  // namespace nj::cli

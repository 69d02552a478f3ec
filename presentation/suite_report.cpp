// The match report and its CSV files.
#include "presentation/suite_report.h"

#include <algorithm>
#include <cmath>

#include "platform/float_text.h"
#include "platform/shortest_number.h"
#include "presentation/spectrum_csv.h"

namespace nj {

namespace {

// Right-aligned in `width` columns, and always at least one blank before it: a figure wider
// than its column never runs into the one before.
std::string Pad(std::string s, std::size_t width) {
  // With width 8, "0.08123" gets one blank, and "1.235e+05", nine characters long, gets one as
  // well, which pushes the rest of its row two places right. The size test also keeps the unsigned
  // subtraction from wrapping round to a huge count.
  s.insert(0, s.size() < width ? width - s.size() : 1, ' ');
  return s;
}

// The sections after the table: components' factors, origins, the screening and the
// flagged factors; each only when it has something to say.
std::string MemberDetails(const SuiteReportInputs& in) {
  const SuiteResult& r = *in.result;
  const SuiteOptions& o = *in.options;
  std::string s;
  if (o.components > 1) {
    static constexpr const char* kRole[] = {"H1", "H2", "V"};
    s += "\nComponents (factor, scaled PGA g):\n";
    for (const SuiteMember& m : r.members) {
      s += "  " + m.name + ":";
      // The position in `records` picks the role, so a member may hold at most three records, in
      // the order H1, H2, V; `component_factors` and `component_pga_g` need an entry for each.
      for (std::size_t k = 0; k < m.records.size(); ++k)
        s += std::string(k ? "," : "") + " " + kRole[k] +
             (k == m.principal ? " (principal) " : " ") +
             FormatSignificant(m.component_factors[k], 4) + ", " +
             FormatSignificant(m.component_factors[k] * m.component_pga_g[k], 4);
      s += "\n";
    }
  }
  std::string origins;
  for (const SuiteMember& m : r.members)
    if (m.origin != SuiteOrigin::kRecorded)
      origins += "  " + m.name + ": " + std::string(SuiteOriginName(m.origin)) +
                 (m.origin == SuiteOrigin::kAdjusted ? " (counted as real)" : "") + "\n";
  if (!origins.empty()) s += "\nOrigins (the others recorded):\n" + origins;
  if (o.select > 0) {
    s += "\nScreening (rank by error; why a record is out):\n";
    // Members are listed in the order of the suite, not by rank; a rank of 0 stands for none and
    // prints as "-".
    for (const SuiteMember& m : r.members)
      s += Pad(m.rank ? std::to_string(m.rank) : "-", 6) + "  " + m.name + ": " +
           (m.chosen ? "chosen" : m.out_reason) + "\n";
  }
  // The bounds in the heading below are only text: `factor_flagged` decides which members are
  // listed, so the two must change together.
  std::string flagged;
  for (const SuiteMember& m : r.members)
    if (m.factor_flagged)
      flagged += "  " + m.name + ": factor " + FormatSignificant(m.factor, 4) + "\n";
  if (!flagged.empty()) s += "\nFactors above 10 or below 0.1:\n" + flagged;
  return s;
}

// The heading: the target, the damping, the structure periods, the grid and the spectra.
std::string Heading(const SuiteReportInputs& in) {
  const SuiteResult& r = *in.result;
  const SuiteOptions& o = *in.options;
  const MatchGrid& g = r.grid;
  std::string s;
  s += "Target: " + in.target->Text() + "\n";
  s += "  " + in.target->Description() + "\n";
  s += "Damping: " + ShortestFloatText(o.damping) + "\n";
  s += "Structure periods:";
  for (std::size_t k = 0; k < o.structure_periods.size(); ++k)
    s += std::string(k ? "," : "") + " T" + std::to_string(k + 1) + " = " +
         ShortestFloatText(o.structure_periods[k]) + " s";
  s += "\nGrid: " + std::to_string(g.periods.size()) + " periods, " + std::to_string(kGridCount) +
       " spaced evenly in log T from " + FormatSignificant(g.range.from, 4) + " to " +
       FormatSignificant(g.range.to, 4) + " s and the structure periods\n";
  s += "Spectra: PSA" + std::string(o.rotd ? " RotD100 of each pair" : "") +
       ", exact, refined where T < 10 dt; in g (standard gravity 9.80665 m/s^2)\n";
  return s;
}

// The scaling line: the method and what it scales to.
std::string ScalingLine(const SuiteReportInputs& in) {
  const SuiteResult& r = *in.result;
  const SuiteOptions& o = *in.options;
  std::string s = "Scaling: " + std::string(ScalingMethodName(r.method));
  switch (r.method) {
    case ScalingMethod::kPga:
      // A kPga result must carry `target_pga_g`, since dereferencing an empty optional is
      // undefined.
      s += ", each record to PGA " + FormatSignificant(*r.target_pga_g, 4) + " g";
      // The table is named only when the options set no PGA and the target supplies one.
      // `std::get` throws for another curve type, so this relies on `ScalingPga()` having a value
      // only for a GB 50011 target.
      if (!o.target_pga && in.target->ScalingPga())
        s += " (" +
             ShortestFloatText(std::get<Gb50011Target>(in.target->Curve()).TimeHistoryPga()) +
             " cm/s2, GB 50011 time-history table)";
      break;
    case ScalingMethod::kPeriod:
      s += ", target / record PSA at T1";
      break;
    case ScalingMethod::kMse:
      s += ", the factor that minimises the mean squared error of ln PSA over the grid";
      break;
    case ScalingMethod::kNone:
      s += ", records as given";
      break;
  }
  return s + "\n";
}

// The lines of the settings given only when asked for: components, lift and selection.
std::string OptionalSettings(const SuiteReportInputs& in) {
  const SuiteResult& r = *in.result;
  const SuiteOptions& o = *in.options;
  std::string s;
  if (o.components > 1)
    s += "Components: " + std::string(o.components == 3 ? "3 (H1 H2 V)" : "2 (H1 H2)") +
         " to a set, the principal horizontal " +
         (o.principal_first ? "the first given" : "the one of larger PGA") +
         "; scaled PGAs 1 : 0.85" + (o.components == 3 ? " : 0.65" : "") +
         " (GB 50011 §5.1.2); spectra of the principal components\n";
  if (o.lift) {
    // Figures rounded for reading; the exact values are in --csv.
    s += "Lift: every factor times k = " + FormatSignificant(r.lift, 4);
    // The product is left unmultiplied: a lift of 1.1 on a target of 0.2 g reads "1.1 times 0.2
    // g", so the PGA before the lift stays visible.
    if (r.target_pga_g)
      s += "; the scaled PGAs are " + FormatSignificant(r.lift, 4) + " times " +
           FormatSignificant(*r.target_pga_g, 4) + " g";
    s += "\n";
  }
  if (o.select > 0) {
    s += "Selection: the " + std::to_string(o.select) +
         " with the smallest error among those that pass every per-record rule (effective "
         "duration";
    if (r.method == ScalingMethod::kPeriod || r.method == ScalingMethod::kMse)
      s += ", own factor within " + ShortestFloatText(o.factor_low) + " to " +
           ShortestFloatText(o.factor_high);
    s += "), at most one per event and station\n";
  }
  return s;
}

// The count of members used and chosen, and of records that failed.
std::string CountLine(const SuiteReportInputs& in) {
  const SuiteResult& r = *in.result;
  const SuiteOptions& o = *in.options;
  std::string s = std::string(o.rotd             ? "Pairs"
                              : o.components > 1 ? "Sets of components"
                                                 : "Records") +
                  ": " + std::to_string(r.members.size()) + " used, " +
                  std::to_string(r.chosen.size()) + " chosen";
  if (in.failed_records) s += ", " + std::to_string(in.failed_records) + " records failed";
  return s + "\n";
}

// The table: numbers right-aligned, the name last.
std::string MemberTable(const SuiteReportInputs& in) {
  const SuiteResult& r = *in.result;
  // The gaps in this heading match the Pad widths of the rows below: 6, 10, 8, 14, 8 and 11, then
  // 10 for each ratio. A width changed in one place only would move figures out from under their
  // headings.
  std::string s = "chosen    factor   PGA_g  scaled_PGA_g     mse  eff_dur_s";
  for (std::size_t k = 0; k < in.options->structure_periods.size(); ++k)
    s += Pad("ratio_T" + std::to_string(k + 1), 10);
  s += "  record\n";
  for (std::size_t j = 0; j < r.members.size(); ++j) {
    const SuiteMember& m = r.members[j];
    // The first reason that holds is shown: a member both outside the limits and too short reads
    // "limits". "no" marks one that passed both tests and still was not chosen.
    s += Pad(m.chosen ? "yes" : !m.within_limits ? "limits" : !m.long_enough ? "short" : "no", 6);
    // The scaled PGA is multiplied first and rounded after: 0.87870123 times 0.081234567 prints as
    // 0.07138.
    s += Pad(FormatSignificant(m.factor, 4), 10) + Pad(FormatSignificant(m.pga_g, 4), 8) +
         Pad(FormatSignificant(m.factor * m.pga_g, 4), 14) + Pad(FormatSignificant(m.mse, 4), 8) +
         Pad(FormatSignificant(m.effective_duration, 4), 11);
    // Each member needs one ratio per structure period, in the same order, to stay under the
    // ratio_T headings.
    for (double ratio : m.ratios) s += Pad(FormatSignificant(ratio, 4), 10);
    s += "  " + m.name + "\n";
  }
  return s;
}

// The suite mean: its ratios at the structure periods, its PGA and its lowest point.
std::string SuiteMean(const SuiteResult& r) {
  const MatchGrid& g = r.grid;
  std::string s = "Suite mean: ratio to the target";
  for (std::size_t k = 0; k < r.mean_ratios.size(); ++k)
    s += std::string(k ? "," : "") + " at T" + std::to_string(k + 1) + " " +
         FormatSignificant(r.mean_ratios[k], 4);
  s += "; mean scaled PGA " + FormatSignificant(r.mean_pga_g, 4) + " g\n";
  // Starting from infinity lets the first finite ratio win, and the strict comparison keeps the
  // earliest of equal lows. Means of 0.52 and 0.61 over targets of 1.0 and 0.6 give 0.52 and about
  // 1.017, so 0.52 is reported, at the first period. An empty grid would leave infinity at 0 s.
  double lowest = INFINITY, at = 0;
  for (std::size_t i = 0; i < g.periods.size(); ++i)
    if (r.mean[i] / g.target[i] < lowest) {
      lowest = r.mean[i] / g.target[i];
      at = g.periods[i];
    }
  s += "  lowest mean/target over the grid " + FormatSignificant(lowest, 4) + " at " +
       FormatSignificant(at, 4) + " s\n";
  return s;
}

// The checks, the notes and the summary line.
std::string ChecksAndNotes(const SuiteResult& r) {
  std::string s = "\nChecks:\n";
  for (const SuiteCheck& c : r.checks) {
    s += std::string(c.pass ? "  pass  " : "  FAIL  ") + c.rule + ": " + c.result + "\n";
    s += "        statistic: " + c.statistic + "; source: " + c.source + "\n";
  }
  if (!r.notes.empty()) {
    s += "\nNotes:\n";
    for (const std::string& n : r.notes) s += "  " + n + "\n";
  }
  s += "\n" + CheckSummary(r.checks) + "\n";
  return s;
}

}  // namespace

// `target`, `result` and `options` must all be set, as they are dereferenced without a test;
// `units` is not read here. The sections from MemberDetails on open with their own blank line, so
// one that is left out leaves no gap.
std::string SuiteReport(const SuiteReportInputs& in) {
  return Heading(in) + ScalingLine(in) + OptionalSettings(in) + CountLine(in) + "\n" +
         MemberTable(in) + "\n" + SuiteMean(*in.result) + MemberDetails(in) +
         ChecksAndNotes(*in.result);
}

// Reads `result`, `options` and `units`, but not `target`. Only chosen members get a row, yet
// `units` is indexed by position among all members: a list holding just the chosen ones' units
// would mislabel rows or be read past its end.
std::string SuiteCsv(const SuiteReportInputs& in) {
  const SuiteResult& r = *in.result;
  std::string s = "record,unit,scale,PGA_scaled_g,mse,effective_duration";
  for (std::size_t k = 0; k < in.options->structure_periods.size(); ++k)
    s += ",ratio_" + std::to_string(k + 1);
  s += '\n';
  for (std::size_t j : r.chosen) {
    const SuiteMember& m = r.members[j];
    AppendCsvField(s, m.name);
    s += ',';
    AppendCsvField(s, in.units[j]);
    for (double v : {m.factor, m.factor * m.pga_g, m.mse, m.effective_duration}) {
      s += ',';
      AppendShortestNumber(s, v);
    }
    for (double v : m.ratios) {
      s += ',';
      AppendShortestNumber(s, v);
    }
    s += '\n';
  }
  return s;
}

// Needs only `result`. The heading and the rows walk the same `chosen` list, which keeps each
// column under its record; the target, the mean and each chosen member's `psa_g` must have a value
// for every grid period.
std::string SuiteSpectraCsv(const SuiteReportInputs& in) {
  const SuiteResult& r = *in.result;
  std::string s = "period,target,mean";
  for (std::size_t j : r.chosen) {
    s += ',';
    AppendCsvField(s, r.members[j].name);
  }
  s += '\n';
  for (std::size_t i = 0; i < r.grid.periods.size(); ++i) {
    AppendShortestNumber(s, r.grid.periods[i]);
    s += ',';
    AppendShortestNumber(s, r.grid.target[i]);
    s += ',';
    AppendShortestNumber(s, r.mean[i]);
    for (std::size_t j : r.chosen) {
      s += ',';
      // `psa_g` is the spectrum before scaling: 0.6 g at a factor of 0.87870123 is written as
      // about 0.5272. The mean in the same row is written as it stands, with no factor applied
      // here.
      AppendShortestNumber(s, r.members[j].factor * r.members[j].psa_g[i]);
    }
    s += '\n';
  }
  return s;
}

}  // namespace nj

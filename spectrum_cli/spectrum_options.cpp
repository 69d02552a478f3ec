// Command-line options of nj-sdof-spectrum: "--name value" or "--name=value", then the records.
#include "spectrum_cli/spectrum_options.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/float_text.h"

namespace nj {

const char* const kSpectrumUsage =
    "Usage: nj-sdof-spectrum [options] RECORD...\n"
    "Computes the elastic response spectra of ground-acceleration records (the peak response\n"
    "of a damped single-degree-of-freedom oscillator over a range of periods) and writes them\n"
    "as CSV: record,unit,damping,period,SD,SV,SA,PSV,PSA,time_SD,time_SV,time_SA\n"
    "\n"
    "  --periods P      peer (default: PEER NGA-West2's 111 periods, 0.01 to 20 s), a list\n"
    "                   T1,T2,... in seconds, or FROM:TO:N for N periods spaced evenly in log T\n"
    "  --damping LIST   damping ratios, comma-separated (default 0.05)\n"
    "  --scale F        factor applied to every sample (default 1)\n"
    "  --dt SECONDS     time step of records that state none\n"
    "  --units U        g, cm/s2 or m/s2: unit of records that state none\n"
    "  --method M       exact (default) or classic (the window's own analysis, unrefined)\n"
    "  --refine R       auto (default: periods below 10 dt on sub-steps, as PEER) or off\n"
    "  --rotd           RotD50 and RotD100 of pairs of horizontal components: the records\n"
    "                   are taken two by two; columns SD_RotD50,SD_RotD100,PSA_RotD50,\n"
    "                   PSA_RotD100\n"
    "  --output FILE    write the CSV to FILE (whole or not at all) instead of standard output\n"
    "  --jobs N         threads to use (default: one per core)\n"
    "  --help           show this text\n"
    "\n"
    "SD in unit*s^2, SV and PSV in unit*s, SA and PSA in unit, where unit is the record's\n"
    "acceleration unit times the scale; times in seconds from the first sample.\n"
    "Exit status: 0 all records done, 1 a record failed (the others are still written),\n"
    "2 usage error.\n";

namespace {

double Number(std::string_view text, std::string_view what) {
  long double value = 0;
  if (!TryTextToFloat(text, ".", value) || !std::isfinite(static_cast<double>(value)))
    throw SpectrumUsageError{std::string(what) + " takes a number, not '" + std::string(text) +
                             "'"};
  return static_cast<double>(value);
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::vector<double> Periods(std::string_view text) {
  if (text == "peer") return {kPeerPeriods.begin(), kPeerPeriods.end()};
  const std::vector<std::string_view> range = Split(text, ':');
  std::vector<double> periods;
  if (range.size() == 3) {
    const double from = Number(range[0], "--periods"), to = Number(range[1], "--periods");
    const std::string count(range[2]);
    if (count.empty() || count.size() > 6 ||
        count.find_first_not_of("0123456789") != std::string::npos)
      throw SpectrumUsageError{"--periods FROM:TO:N takes a whole number N, not '" + count + "'"};
    try {
      periods = LogSpacedPeriods(from, to, std::stoi(count));
    } catch (const std::exception&) {
      throw SpectrumUsageError{
          "--periods FROM:TO:N needs 0 < FROM <= TO and N >= 1 (N = 1 "
          "only when FROM = TO), not '" +
          std::string(text) + "'"};
    }
    return periods;
  }
  if (range.size() != 1) throw SpectrumUsageError{"--periods takes peer, a list or FROM:TO:N"};
  for (std::string_view part : Split(text, ',')) {
    const double t = Number(part, "--periods");
    if (t < 0) throw SpectrumUsageError{"--periods: a period cannot be negative"};
    periods.push_back(t);
  }
  return periods;
}

std::vector<double> Dampings(std::string_view text) {
  std::vector<double> dampings;
  for (std::string_view part : Split(text, ',')) {
    const double xi = Number(part, "--damping");
    if (!(xi >= 0 && xi < 1))
      throw SpectrumUsageError{"--damping: a damping ratio must be at least 0 and below 1, not '" +
                               std::string(part) + "'"};
    dampings.push_back(xi);
  }
  return dampings;
}

}  // namespace

SpectrumProgramOptions ParseSpectrumOptions(const std::vector<std::string>& args) {
  SpectrumProgramOptions o;
  o.periods.assign(kPeerPeriods.begin(), kPeerPeriods.end());
  std::optional<Refinement> refine;
  bool options_end = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    if (options_end || name.size() < 2 || name[0] != '-' || name == "-") {
      o.records.push_back(name);
      continue;
    }
    if (name == "--") {
      options_end = true;
      continue;
    }
    std::optional<std::string> value;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    if (name == "--help" || name == "-h" || name == "--rotd") {
      if (value) throw SpectrumUsageError{name + " takes no value"};
      (name == "--rotd" ? o.rotd : o.help) = true;
      continue;
    }
    static const char* const kValued[] = {"--periods", "--damping", "--scale",  "--dt",  "--units",
                                          "--method",  "--refine",  "--output", "--jobs"};
    if (std::find(std::begin(kValued), std::end(kValued), name) == std::end(kValued))
      throw SpectrumUsageError{"unknown option '" + name + "'"};
    if (!value) {
      if (i + 1 >= args.size()) throw SpectrumUsageError{"option " + name + " needs a value"};
      value = args[++i];
    }
    const std::string& v = *value;
    if (name == "--periods") {
      o.periods = Periods(v);
    } else if (name == "--damping") {
      o.dampings = Dampings(v);
    } else if (name == "--scale") {
      o.scale = Number(v, "--scale");
    } else if (name == "--dt") {
      o.dt = Number(v, "--dt");
      if (!(*o.dt > 0)) throw SpectrumUsageError{"--dt takes a positive number of seconds"};
    } else if (name == "--units") {
      if (v == "g")
        o.units = AccelerationUnit::kG;
      else if (v == "cm/s2" || v == "cm/s^2" || v == "gal")
        o.units = AccelerationUnit::kCentimetrePerSecondSquared;
      else if (v == "m/s2" || v == "m/s^2")
        o.units = AccelerationUnit::kMetrePerSecondSquared;
      else
        throw SpectrumUsageError{"--units takes g, cm/s2 or m/s2, not '" + v + "'"};
    } else if (name == "--method") {
      if (v != "exact" && v != "classic")
        throw SpectrumUsageError{"--method takes exact or classic, not '" + v + "'"};
      o.method = v == "exact" ? SpectrumMethod::kExact : SpectrumMethod::kClassic;
    } else if (name == "--refine") {
      if (v != "auto" && v != "off")
        throw SpectrumUsageError{"--refine takes auto or off, not '" + v + "'"};
      refine = v == "auto" ? Refinement::kAuto : Refinement::kOff;
    } else if (name == "--output") {
      if (v.empty()) throw SpectrumUsageError{"--output needs a file name"};
      o.output = v;
    } else {  // --jobs
      if (v.empty() || v.size() > 4 || v.find_first_not_of("0123456789") != std::string::npos ||
          std::stoi(v) < 1)
        throw SpectrumUsageError{"--jobs takes a whole number from 1 to 9999, not '" + v + "'"};
      o.jobs = std::stoi(v);
    }
  }
  if (o.help) return o;
  if (o.method == SpectrumMethod::kClassic) {
    if (refine == Refinement::kAuto)
      throw SpectrumUsageError{"--method classic takes peaks at the samples: no --refine auto"};
    if (o.rotd) throw SpectrumUsageError{"--rotd needs --method exact"};
  }
  o.refinement =
      refine.value_or(o.method == SpectrumMethod::kClassic ? Refinement::kOff : Refinement::kAuto);
  if (o.records.empty()) throw SpectrumUsageError{"no record given"};
  if (o.rotd && o.records.size() % 2 != 0)
    throw SpectrumUsageError{"--rotd takes the records in pairs: give an even number of them"};
  return o;
}

}  // namespace nj

// Command-line options of nj-sdof-suite, parsed by CLI11 and read with the project's number
// reader.
#include "suite_cli/suite_options.h"

#include <sys/stat.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/float_text.h"
#include "spectra/spectrum.h"

namespace nj {

bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

namespace {

using UsageError = SuiteUsageError;

// One option's rows of the help text: the option from column 3, its description from column
// 20 (a long option puts it on the next row), further lines indented to it.
std::string OptionHelp(std::string_view option, std::string_view description) {
  constexpr std::size_t kColumn = 19;
  std::string out = "  " + std::string(option);
  if (out.size() + 1 > kColumn) {
    out += '\n';
    out.append(kColumn, ' ');
  } else {
    out.append(kColumn - out.size(), ' ');
  }
  for (char c : description) {
    out += c;
    if (c == '\n') out.append(kColumn, ' ');
  }
  return out + '\n';
}

std::string Quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

double Number(std::string_view text, std::string_view option) {
  long double value = 0;
  if (!TryTextToFloat(text, ".", value) || !std::isfinite(static_cast<double>(value)))
    throw UsageError{std::string(option) + " takes a number, not " + Quoted(text)};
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

std::vector<double> NumberList(std::string_view text, std::string_view option) {
  std::vector<double> out;
  for (std::string_view part : Split(text, ',')) out.push_back(Number(part, option));
  return out;
}

long WholeNumber(std::string_view text, std::string_view option, long least, long most) {
  const std::string why = std::string(option) + " takes a whole number from " +
                          std::to_string(least) + " to " + std::to_string(most) + ", not " +
                          Quoted(text);
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != text.npos)
    throw UsageError{why};
  const long v = std::stol(std::string(text));
  if (v < least || v > most) throw UsageError{why};
  return v;
}

void CheckOutputIsNoInput(const std::string& option, const std::string& output,
                          const std::vector<std::string>& inputs) {
  for (const std::string& input : inputs)
    if (SameFile(output, input))
      throw UsageError{option + " " + Quoted(output) + " is the input " + Quoted(input) +
                       ": choose another file"};
}

std::string Usage() {
  return std::string(
             "Usage: nj-sdof-suite target --target SPEC [options]\n"
             "       nj-sdof-suite measures [options] RECORD...\n"
             "       nj-sdof-suite match --target SPEC --structure-periods LIST [options] "
             "RECORD...\n"
             "Design spectra, ground-motion measures and record suites matched to a design "
             "code.\n"
             "\n"
             "target    writes the target spectrum as CSV: period,SA (SA in g; alpha for "
             "GB 50011)\n"
             "measures  writes CSV: record,unit,dt,npts,PGA,time_PGA,PGV,PGD,arias,D5_75,"
             "D5_95,\n"
             "          bracketed,effective,CAV,CAV5,SI,ASI\n"
             "match     scales the records to the target and prints a report with the code's "
             "checks\n"
             "\n"
             "Targets (SPEC):\n"
             "  gb50011,intensity=6|7|7.5|8|8.5|9,level=frequent|fortification|rare,\n"
             "          site=I0|I1|II|III|IV,group=1|2|3\n"
             "  asce7,sds=X,sd1=Y,tl=Z[,mce]\n"
             "  ec8,type=1|2,ground=A|B|C|D|E,ag=X[,importance=Y]\n"
             "  file=PATH   two columns, period (s) and SA (g); log-log interpolation\n"
             "\n"
             "Options of every verb:\n") +
         OptionHelp("--damping XI", "damping ratio (default 0.05)") +
         OptionHelp("--scale F", "factor applied to every sample (default 1)") +
         OptionHelp("--dt SECONDS", "time step of records that state none") +
         OptionHelp("--units U", "g, cm/s2 or m/s2: unit of records that state none") +
         OptionHelp("--output FILE",
                    "write the CSV (or the report) to FILE instead of\n"
                    "standard output") +
         OptionHelp("--jobs N", "threads to use (default: one per core)") +
         OptionHelp("--help", "show this text") + "target:\n" +
         OptionHelp("--target SPEC", "the target spectrum") +
         OptionHelp("--periods P",
                    "peer (default: PEER NGA-West2's 111 periods), a list\n"
                    "T1,T2,... in seconds, or FROM:TO:N (log-spaced)") +
         "measures:\n" +
         OptionHelp("--bracket G", "bracketed-duration threshold in g (default 0.05)") +
         OptionHelp("--fourier FILE", "also write record,unit,frequency,FAS to FILE") + "match:\n" +
         OptionHelp("--target SPEC", "the target spectrum") +
         OptionHelp("--structure-periods LIST",
                    "the structure's principal periods T1[,T2,...] in s") +
         OptionHelp("--method M",
                    "pga, period (at T1), mse or none (default: pga for\n"
                    "gb50011, mse for the others)") +
         OptionHelp("--pga G", "target PGA in g for --method pga (gb50011: its table)") +
         OptionHelp("--range FROM:TO",
                    "period range of the match grid (default 0.2*min(Ti)\n"
                    "to 2*max(Ti), cut to where the target is defined)") +
         OptionHelp("--lift",
                    "multiply every factor by one k so that the suite mean\n"
                    "just reaches 90 % of the target where it is lowest") +
         OptionHelp("--select K",
                    "choose the K records with the smallest error of ln PSA\n"
                    "after their own scaling") +
         OptionHelp("--factor-limits LOW:HIGH",
                    "own factors allowed with --select (default 0.25:4)") +
         OptionHelp("--rotd",
                    "records in pairs of horizontal components: RotD100,\n"
                    "one factor per pair") +
         OptionHelp("--csv FILE",
                    "one row per chosen record: record,unit,scale,PGA_scaled_g,\n"
                    "mse,effective_duration,ratio_1,...") +
         OptionHelp("--spectra FILE", "period,target,mean and each record's scaled PSA (g)") +
         OptionHelp("--write-scaled DIR",
                    "each chosen record scaled, one value per line,\n"
                    "and DIR/index.csv") +
         "\n"
         "Exit status: 0 done, 1 a record failed (the others are still done), 2 usage "
         "error.\n"
         "A failed check is reported; it does not change the exit status.\n";
}

std::vector<double> Periods(std::string_view text) {
  if (text == "peer") return {kPeerPeriods.begin(), kPeerPeriods.end()};
  const std::vector<std::string_view> range = Split(text, ':');
  if (range.size() == 3) {
    const double from = Number(range[0], "--periods"), to = Number(range[1], "--periods");
    const long count = WholeNumber(range[2], "--periods FROM:TO:N", 1, 100000);
    try {
      return LogSpacedPeriods(from, to, static_cast<int>(count));
    } catch (const Error& e) {
      throw UsageError{"--periods " + Quoted(text) + ": " + e.what()};
    }
  }
  std::vector<double> periods = NumberList(text, "--periods");
  for (double t : periods)
    if (!(t >= 0)) throw UsageError{"--periods takes periods of 0 s or more, not " + Quoted(text)};
  return periods;
}

AccelerationUnit Unit(const std::string& v) {
  if (v == "g") return AccelerationUnit::kG;
  if (v == "cm/s2" || v == "cm/s^2" || v == "gal")
    return AccelerationUnit::kCentimetrePerSecondSquared;
  if (v == "m/s2" || v == "m/s^2") return AccelerationUnit::kMetrePerSecondSquared;
  throw UsageError{"--units takes g, cm/s2 or m/s2, not " + Quoted(v)};
}

std::pair<double, double> Pair(const std::string& v, std::string_view option) {
  const std::vector<std::string_view> parts = Split(v, ':');
  if (parts.size() != 2) throw UsageError{std::string(option) + " takes FROM:TO, not " + Quoted(v)};
  return {Number(parts[0], option), Number(parts[1], option)};
}

}  // namespace

const char* const kSuiteUsage = [] {
  static const std::string text = Usage();
  return text.c_str();
}();

SuiteProgramOptions ParseSuiteOptions(const std::vector<std::string>& args) {
  SuiteProgramOptions o;
  o.periods.assign(kPeerPeriods.begin(), kPeerPeriods.end());
  if (args.empty()) throw UsageError{"no verb given: target, measures or match"};
  const std::string& verb = args[0];
  if (verb == "--help" || verb == "-h") {
    o.help = true;
    return o;
  }
  if (verb == "target")
    o.verb = SuiteVerb::kTarget;
  else if (verb == "measures")
    o.verb = SuiteVerb::kMeasures;
  else if (verb == "match")
    o.verb = SuiteVerb::kMatch;
  else
    throw UsageError{"unknown verb " + Quoted(verb) + ": target, measures or match"};
  const bool target = o.verb == SuiteVerb::kTarget, measures = o.verb == SuiteVerb::kMeasures,
             match = o.verb == SuiteVerb::kMatch;
  bool target_given = false;
  std::vector<std::string> given;  // the options used, for the verb check below
  const auto seen = [&](const char* option) { given.emplace_back(option); };

  // Every option is taken as text by CLI11 and read here, in the order given on the
  // command line, by the handlers below (a later value replaces an earlier one).
  using Handler = std::function<void(const std::string&)>;
  std::vector<std::pair<std::string, Handler>> handlers;
  const auto value = [&](const char* option, Handler on) {
    handlers.emplace_back(option, [option, on, &seen](const std::string& v) {
      seen(option);
      on(v);
    });
  };
  bool lift_flag = false, rotd_flag = false, help_flag = false;
  value("--damping", [&](const std::string& v) {
    o.damping = Number(v, "--damping");
    if (!(o.damping >= 0 && o.damping < 1))
      throw UsageError{"--damping takes a ratio from 0 to below 1, not " + Quoted(v)};
  });
  value("--scale", [&](const std::string& v) { o.scale = Number(v, "--scale"); });
  value("--dt", [&](const std::string& v) {
    o.dt = Number(v, "--dt");
    if (!(*o.dt > 0)) throw UsageError{"--dt takes a positive number of seconds, not " + Quoted(v)};
  });
  value("--units", [&](const std::string& v) { o.units = Unit(v); });
  value("--output", [&](const std::string& v) {
    if (v.empty()) throw UsageError{"--output needs a file name"};
    o.output = v;
  });
  value("--jobs", [&](const std::string& v) {
    o.jobs = static_cast<int>(WholeNumber(v, "--jobs", 1, 9999));
  });
  value("--target", [&](const std::string& v) {
    o.target = v;
    target_given = true;
  });
  value("--periods", [&](const std::string& v) { o.periods = Periods(v); });
  value("--bracket", [&](const std::string& v) {
    o.bracket_g = Number(v, "--bracket");
    if (!(o.bracket_g > 0))
      throw UsageError{"--bracket takes a positive number in g, not " + Quoted(v)};
  });
  value("--fourier", [&](const std::string& v) {
    if (v.empty()) throw UsageError{"--fourier needs a file name"};
    o.fourier = v;
  });
  value("--structure-periods", [&](const std::string& v) {
    o.structure_periods = NumberList(v, "--structure-periods");
    for (double t : o.structure_periods)
      if (!(t > 0))
        throw UsageError{"--structure-periods takes positive periods, not " + Quoted(v)};
  });
  value("--range", [&](const std::string& v) {
    const auto [from, to] = Pair(v, "--range");
    if (!(from > 0 && to > from))
      throw UsageError{"--range takes FROM:TO with 0 < FROM < TO, not " + Quoted(v)};
    o.range = PeriodRange{from, to};
  });
  value("--method", [&](const std::string& v) {
    o.method = ScalingMethodFromName(v);
    if (!o.method) throw UsageError{"--method takes pga, period, mse or none, not " + Quoted(v)};
  });
  value("--pga", [&](const std::string& v) {
    o.pga = Number(v, "--pga");
    if (!(*o.pga > 0)) throw UsageError{"--pga takes a positive number in g, not " + Quoted(v)};
  });
  value("--select", [&](const std::string& v) {
    o.select = static_cast<std::size_t>(WholeNumber(v, "--select", 1, 1000000));
  });
  value("--factor-limits", [&](const std::string& v) {
    const auto [low, high] = Pair(v, "--factor-limits");
    if (!(low > 0 && high >= low))
      throw UsageError{"--factor-limits takes LOW:HIGH with 0 < LOW <= HIGH, not " + Quoted(v)};
    o.factor_low = low;
    o.factor_high = high;
  });
  value("--csv", [&](const std::string& v) { o.csv = v; });
  value("--spectra", [&](const std::string& v) { o.spectra = v; });
  value("--write-scaled", [&](const std::string& v) {
    if (v.empty()) throw UsageError{"--write-scaled needs a folder name"};
    o.write_scaled = v;
  });

  CLI::App app;
  app.set_help_flag();
  app.allow_windows_style_options(false);
  app.add_flag("-h,--help", help_flag);
  app.add_flag("--lift", lift_flag);
  app.add_flag("--rotd", rotd_flag);
  for (const auto& [name, handler] : handlers)
    app.add_option(name)->type_size(1)->expected(1)->multi_option_policy(
        CLI::MultiOptionPolicy::TakeAll);
  app.add_option("records", o.records);
  std::vector<std::string> rest(args.rbegin(), args.rend() - 1);  // CLI11 takes them reversed
  try {
    app.parse(rest);
  } catch (const CLI::ParseError& e) {
    throw UsageError{e.what()};
  }
  // The values, each option's in the order given (a later one replaces an earlier one).
  for (const auto& [name, handler] : handlers)
    for (const std::string& v : app.get_option(name)->results()) handler(v);
  if (lift_flag) {
    seen("--lift");
    o.lift = true;
  }
  if (rotd_flag) {
    seen("--rotd");
    o.rotd = true;
  }
  o.help = help_flag;
  if (o.help) return o;

  // Options that belong to another verb are refused rather than ignored.
  struct Belongs {
    const char* option;
    bool target, measures, match;
  };
  static constexpr Belongs kVerbs[] = {
      {"--damping", true, false, true},  {"--scale", false, true, true},
      {"--dt", false, true, true},       {"--units", false, true, true},
      {"--jobs", false, true, true},     {"--target", true, false, true},
      {"--periods", true, false, false}, {"--bracket", false, true, false},
      {"--fourier", false, true, false},
  };
  for (const std::string& option : given) {
    bool allowed = match;  // the rest are the match verb's
    for (const Belongs& b : kVerbs)
      if (option == b.option) allowed = target ? b.target : measures ? b.measures : b.match;
    if (option == "--output" || option == "--help") allowed = true;
    if (!allowed) throw UsageError{option + " is not an option of the " + verb + " verb"};
  }
  if (target) {
    if (!target_given) throw UsageError{"target needs --target SPEC"};
    if (!o.records.empty()) throw UsageError{"target takes no record, not " + Quoted(o.records[0])};
    return o;
  }
  if (o.records.empty()) throw UsageError{"no record given"};
  if (match) {
    if (!target_given) throw UsageError{"match needs --target SPEC"};
    if (o.structure_periods.empty()) throw UsageError{"match needs --structure-periods T1[,T2...]"};
    if (o.rotd && o.records.size() % 2 != 0)
      throw UsageError{"--rotd takes the records in pairs: give an even number of them"};
    for (const std::optional<std::string>* out : {&o.output, &o.csv, &o.spectra})
      if (*out)
        CheckOutputIsNoInput(out == &o.output ? "--output"
                             : out == &o.csv  ? "--csv"
                                              : "--spectra",
                             **out, o.records);
  } else {
    if (o.output) CheckOutputIsNoInput("--output", *o.output, o.records);
    if (o.fourier) CheckOutputIsNoInput("--fourier", *o.fourier, o.records);
  }
  return o;
}

}  // namespace nj

// Command-line options of nj-sdof-suite, on the programs' shared parser.
#include "suite_cli/suite_options.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string_view>

#include "cli/help_text.h"
#include "cli/option_values.h"
#include "cli/output_guard.h"
#include "cli/period_list.h"
#include "design/target_text.h"
#include "platform/error.h"
#include "presentation/suite_file.h"
#include "spectra/spectrum.h"
#include "suite_cli/synthesis_options.h"

namespace nj {

namespace {

using cli::Number;
using cli::NumberList;
using cli::OptionHelp;
using cli::Quoted;
using cli::Split;
using cli::UsageError;
using cli::WholeNumber;

// Splits at the colon and insists on exactly two parts, so "0.2:2" gives {0.2, 2} while "0.2" and
// "1:2:3" are usage errors. The order of the two numbers is left to the caller, because --range
// needs FROM below TO and --factor-limits also takes equal ends.
std::pair<double, double> Pair(const std::string& v, std::string_view option) {
  const std::vector<std::string_view> parts = Split(v, ':');
  if (parts.size() != 2) throw UsageError{std::string(option) + " takes FROM:TO, not " + Quoted(v)};
  return {Number(parts[0], option), Number(parts[1], option)};
}

// Looks for the exact option name among those the parser reported through Seen. ApplySuiteFile
// relies on this to tell an option typed with its default value from one left out.
bool Given(const std::vector<std::string>& given, const char* option) {
  return std::find(given.begin(), given.end(), option) != given.end();
}

// The suite file's target, options and records, where the command line gives none.
void ApplySuiteFile(SuiteProgramOptions& o, const std::vector<std::string>& given) {
  OpenedSuiteFile opened;
  try {
    opened = ReadSuiteFile(*o.suite);
  } catch (const Error& e) {
    // Rethrown as a usage error because main has no handler for Error; this way an unreadable
    // suite file ends with the reason, the usage text and status 2.
    throw UsageError{"--suite: " + DisplayMessage(e.what())};
  }
  const SuiteFile& f = opened.suite;
  // The command line wins: each option given keeps its value over the file's.
  SuiteOptions& m = o.match;
  // What counts is whether the option was typed, not its value: with a file damping of 0.02,
  // typing --damping 0.05 keeps 0.05 although that is the default.
  if (!Given(given, "--target")) o.target = f.target;
  if (!Given(given, "--structure-periods")) m.structure_periods = f.options.structure_periods;
  if (!Given(given, "--damping")) m.damping = f.options.damping;
  if (!Given(given, "--range")) m.range = f.options.range;
  if (!Given(given, "--method")) m.method = f.options.method;
  if (!Given(given, "--pga")) m.target_pga = f.options.target_pga;
  if (!Given(given, "--lift")) m.lift = f.options.lift;
  if (!Given(given, "--rotd")) m.rotd = f.options.rotd;
  // Settled before --principal below, which tests the resulting m.components. A file that says
  // "first" with one component then ends up false, and CheckMatchRecords does not refuse it.
  if (!Given(given, "--components")) m.components = f.options.components;
  // The file's "first" means something only for its own components.
  if (!Given(given, "--principal"))
    m.principal_first = f.options.principal_first && m.components > 1;
  if (!Given(given, "--select")) m.select = f.options.select;
  // One option sets both limits, so both come from the same source and a typed LOW is not paired
  // with the file's HIGH.
  if (!Given(given, "--factor-limits")) {
    m.factor_low = f.options.factor_low;
    m.factor_high = f.options.factor_high;
  }
  if (!Given(given, "--dt")) o.inputs.dt = f.inputs.dt;
  if (!Given(given, "--units")) o.inputs.units = f.inputs.units;
  if (!Given(given, "--scale")) o.inputs.scale = f.inputs.scale;
  // No option sets the report fields, so they are taken from the file unconditionally.
  o.report = f.report;
  o.missing_records = opened.missing;
  // One record on the command line replaces the file's whole list. suite_records then stays empty,
  // which tells SuiteFileOf to build its list from o.records instead.
  if (o.records.empty()) {
    o.suite_records = f.records;
    for (const SuiteFileRecord& r : f.records) {
      // Unticked records take no part in the match, but they remain in suite_records so that
      // saving the suite again keeps them.
      if (!r.ticked) continue;
      o.records.push_back(r.path);
      // These entries join any paths already given by --artificial or --adjusted. A record whose
      // origin is not stated goes into none of the three lists.
      if (r.origin == SuiteOrigin::kArtificial) o.artificial.push_back(r.path);
      if (r.origin == SuiteOrigin::kAdjusted) o.adjusted.push_back(r.path);
      if (r.origin == SuiteOrigin::kRecorded) o.recorded.push_back(r.path);
    }
  }
}

}  // namespace

// Run on options that ParseSuiteOptions returned, this saves the merged values, command line over
// suite file. Origins are not copied for the matched records but worked out again from the path
// lists, so that marks made on the command line are saved too.
SuiteFile SuiteFileOf(const SuiteProgramOptions& o) {
  SuiteFile f;
  f.target = o.target;
  f.options = o.match;
  f.inputs = o.inputs;
  f.report = o.report;
  // The order of the tests decides conflicts. If the file lists a.txt as recorded and the user
  // adds --artificial a.txt, the path is in both lists, and testing artificial first saves the
  // user's mark.
  const auto origin = [&](const std::string& path) -> std::optional<SuiteOrigin> {
    const auto in = [&](const std::vector<std::string>& list) {
      return std::find(list.begin(), list.end(), path) != list.end();
    };
    if (in(o.artificial)) return SuiteOrigin::kArtificial;
    if (in(o.adjusted)) return SuiteOrigin::kAdjusted;
    if (in(o.recorded)) return SuiteOrigin::kRecorded;
    return std::nullopt;
  };
  if (!o.suite_records.empty()) {
    f.records = o.suite_records;
    // Only ticked records are looked up. Unticked ones were not entered in the origin lists, so a
    // lookup would find nothing and erase the origin they came with.
    for (SuiteFileRecord& r : f.records)
      if (r.ticked) r.origin = origin(r.path);
  } else {
    // Records named on the command line are by definition in use, hence ticked.
    for (const std::string& path : o.records) f.records.push_back({path, true, origin(path)});
  }
  return f;
}

namespace {

// The verbs and the targets.
std::string VerbsUsage() {
  // The synthesis help is cut at "generate" followed by two spaces: the usage lines before it go
  // here, and SuiteUsage appends the rest after the match options. The marker has to stay in that
  // text, since substr throws std::out_of_range when the search in SuiteUsage finds nothing.
  return std::string(
      "Usage: nj-sdof-suite target --target SPEC [options]\n"
      "       nj-sdof-suite measures [options] RECORD...\n"
      "       nj-sdof-suite match --target SPEC --structure-periods LIST [options] "
      "RECORD...\n"
      "       nj-sdof-suite match --suite FILE [options] [RECORD...]\n" +
      SynthesisUsage().substr(0, SynthesisUsage().find("generate  ")) +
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
      "Options of every verb:\n");
}

// The options of every verb, and those of target and measures.
std::string CommonOptionsHelp() {
  // Each verb's heading is the tail of the piece before it, so the order of the pieces matters.
  // The closing "match:" is the heading for MatchOptionsHelp, which must follow directly.
  return OptionHelp("--damping XI", "damping ratio (default 0.05)") +
         OptionHelp("--scale F", "factor applied to every sample (default 1)") +
         OptionHelp("--dt SECONDS", "time step of records that state none, 1e-06 to 10 s") +
         OptionHelp("--units U",
                    std::string(kAccelerationUnitChoices) + ": unit of records\nthat state none") +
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
         OptionHelp("--fourier FILE", "also write record,unit,frequency,FAS to FILE") + "match:\n";
}

// The match verb's options.
std::string MatchOptionsHelp() {
  // The defaults quoted here are plain text, so a change to a default must be repeated in it. The
  // format choices come from kRecordFileFormatChoices, which the error for a bad format uses as
  // well, so those two agree.
  return OptionHelp("--target SPEC", "the target spectrum") +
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
                    "after their own scaling among those that pass every\n"
                    "per-record rule, at most one per event and station") +
         OptionHelp("--factor-limits LOW:HIGH",
                    "own factors allowed with --select for the methods that\n"
                    "choose the factor, period and mse (default 0.25:4)") +
         OptionHelp("--rotd",
                    "records in pairs of horizontal components: RotD100,\n"
                    "one factor per pair") +
         OptionHelp("--components N",
                    "2 (H1 H2) or 3 (H1 H2 V): the records in twos or threes;\n"
                    "the principal horizontal scaled by the method, the other\n"
                    "horizontal to 0.85 of its scaled PGA, the vertical to 0.65\n"
                    "(GB 50011); spectra of the principal components") +
         OptionHelp("--principal P", "larger (default: the horizontal of larger PGA) or first") +
         OptionHelp("--artificial FILE",
                    "the record FILE is artificial (for files that do not say\n"
                    "so); may be given again") +
         OptionHelp("--adjusted FILE",
                    "the record FILE is a real record adjusted to the spectrum\n"
                    "(counted as real); may be given again") +
         OptionHelp("--suite FILE",
                    "take the target, options and ticked records of the suite\n"
                    "file FILE (.njsuite); options and records given here\n"
                    "replace the file's") +
         OptionHelp("--save-suite FILE",
                    "write the suite (target, options, records relative to\n"
                    "FILE's folder) as a suite file") +
         OptionHelp("--csv FILE",
                    "one row per chosen record: record,unit,scale,PGA_scaled_g,\n"
                    "mse,effective_duration,ratio_1,...") +
         OptionHelp("--spectra FILE", "period,target,mean and each record's scaled PSA (g)") +
         OptionHelp("--write-scaled DIR",
                    "each chosen record scaled, one value per line,\n"
                    "and DIR/index.csv; with --components one file per\n"
                    "component: _x the principal, _y, _z (pkpm: .x .y .z)") +
         OptionHelp("--scaled-format F",
                    std::string("(or --format F) the scaled records' format:\n") +
                        kRecordFileFormatChoices) +
         OptionHelp("--scaled-units U",
                    "(or --unit U) the unit the scaled records are written in\n"
                    "(default: each record's own); --units is the unit of the\n"
                    "records that state none");
}

}  // namespace

// The order is fixed by the pieces: CommonOptionsHelp ends in the match heading, and the synthesis
// descriptions cut off in VerbsUsage come after the match options.
std::string SuiteUsage() {
  return VerbsUsage() + CommonOptionsHelp() + MatchOptionsHelp() +
         SynthesisUsage().substr(SynthesisUsage().find("generate  ")) +
         "\n"
         "Exit status: 0 done, 1 a record failed (the others are still done), 2 usage "
         "error.\n"
         "A failed check is reported; it does not change the exit status.\n";
}

namespace {

// A file name of an option: never empty.
std::function<void(const std::string&)> FileName(std::optional<std::string>& to, const char* option,
                                                 const char* what) {
  // The handler keeps a reference to the target field and the bare pointers, so the options object
  // must outlive the parse and the two texts must be string literals or live as long. An empty
  // value, as in "--output=", is refused here and the field stays unset.
  return [&to, option, what](const std::string& v) {
    if (v.empty()) throw UsageError{std::string(option) + " needs " + what};
    to = v;
  };
}

// The options every verb reads (whether the verb takes them is checked afterwards).
void AddCommonOptions(cli::OptionParser& parser, SuiteProgramOptions& o) {
  // The handlers run later, inside Parse. They refer to the caller's options through o, not to
  // anything local to this function, so they stay valid after it returns as long as those options
  // exist.
  parser.Flag("--help,-h", [&] { o.help = true; })
      .Value("--damping",
             [&](const std::string& v) {
               o.match.damping = Number(v, "--damping");
               // Written as a negated range so that a NaN, which fails every comparison, would be
               // refused too. 0 is taken and 1 is not.
               if (!(o.match.damping >= 0 && o.match.damping < 1))
                 throw UsageError{"--damping takes a ratio from 0 to below 1, not " + Quoted(v)};
             })
      .Value("--scale", [&](const std::string& v) { o.inputs.scale = Number(v, "--scale"); })
      .Value("--dt", [&](const std::string& v) { o.inputs.dt = cli::TimeStep(v, "--dt"); })
      .Value("--units",
             [&](const std::string& v) { o.inputs.units = cli::UnitOption(v, "--units"); })
      .Value("--output", FileName(o.output, "--output", "a file name"))
      .Value("--jobs", [&](const std::string& v) {
        // The range is checked before the cast, so 99999999999 is refused rather than squeezed
        // into an int. Typing 0 is an error; the field is 0 only when the option is absent.
        o.jobs = static_cast<int>(WholeNumber(v, "--jobs", 1, 9999));
      });
}

// The target and measures verbs' options.
void AddTargetAndMeasuresOptions(cli::OptionParser& parser, SuiteProgramOptions& o,
                                 bool& target_given) {
  parser
      .Value("--target",
             [&](const std::string& v) {
               // The text is kept as typed and not interpreted here. The separate flag records
               // that the option appeared, which an empty string in o.target could not show.
               o.target = v;
               target_given = true;
             })
      .Value("--periods", [&](const std::string& v) { o.periods = cli::Periods(v); })
      .Value("--bracket",
             [&](const std::string& v) {
               o.bracket_g = Number(v, "--bracket");
               if (!(o.bracket_g > 0))
                 throw UsageError{"--bracket takes a positive number in g, not " + Quoted(v)};
             })
      .Value("--fourier", FileName(o.fourier, "--fourier", "a file name"));
}

// How the match verb groups, marks and scales the records.
void AddMatchRecordOptions(cli::OptionParser& parser, SuiteProgramOptions& o) {
  parser.Flag("--rotd", [&] { o.match.rotd = true; })
      .Value("--components",
             [&](const std::string& v) {
               // Compared as text, so "2.0" and "02" are refused as well as other numbers.
               if (v != "2" && v != "3")
                 throw UsageError{"--components takes 2 (H1 H2) or 3 (H1 H2 V), not " + Quoted(v)};
               o.match.components = v == "2" ? 2 : 3;
             })
      .Value("--principal",
             [&](const std::string& v) {
               if (v != "first" && v != "larger")
                 throw UsageError{"--principal takes first or larger, not " + Quoted(v)};
               // Assigned both ways, so a later "larger" undoes an earlier "first", and a typed
               // "larger" also overrides a suite file that says first.
               o.match.principal_first = v == "first";
             })
      .Value("--artificial",
             [&](const std::string& v) {
               // Whether the name is one of the records cannot be checked yet: records may follow
               // on the command line or come from the suite file. CheckMatchRecords does it at the
               // end.
               if (v.empty()) throw UsageError{"--artificial needs a record file name"};
               o.artificial.push_back(v);
             })
      .Value("--adjusted",
             [&](const std::string& v) {
               if (v.empty()) throw UsageError{"--adjusted needs a record file name"};
               o.adjusted.push_back(v);
             })
      .Value("--suite", [&](const std::string& v) {
        // Only the name is stored. The file is read after the whole line is parsed, because
        // ApplySuiteFile needs the full list of typed options to know what it may fill in.
        if (v.empty()) throw UsageError{"--suite needs a suite file name"};
        o.suite = v;
      });
}

// How the match verb fits the records to the target and chooses among them.
void AddMatchScalingOptions(cli::OptionParser& parser, SuiteProgramOptions& o) {
  parser.Flag("--lift", [&] { o.match.lift = true; })
      .Value("--structure-periods",
             [&](const std::string& v) {
               o.match.structure_periods = NumberList(v, "--structure-periods");
               // One bad entry refuses the whole list, so "1.2,0" is an error that quotes all of
               // it. An empty list is left for CheckMatchRecords to report.
               for (double t : o.match.structure_periods)
                 if (!(t > 0))
                   throw UsageError{"--structure-periods takes positive periods, not " + Quoted(v)};
             })
      .Value("--range",
             [&](const std::string& v) {
               const auto [from, to] = Pair(v, "--range");
               // Equal ends are refused, so 1:1 is an error here although --factor-limits accepts
               // it.
               if (!(from > 0 && to > from))
                 throw UsageError{"--range takes FROM:TO with 0 < FROM < TO, not " + Quoted(v)};
               o.match.range = PeriodRange{from, to};
             })
      .Value("--method",
             [&](const std::string& v) {
               o.match.method = ScalingMethodFromName(v);
               if (!o.match.method)
                 throw UsageError{"--method takes pga, period, mse or none, not " + Quoted(v)};
             })
      .Value("--pga",
             [&](const std::string& v) {
               o.match.target_pga = Number(v, "--pga");
               // At most 100 g: beyond any ground motion, and the factors and scaled values
               // stay within the range of numbers.
               if (!(*o.match.target_pga > 0 && *o.match.target_pga <= 100))
                 throw UsageError{"--pga takes a positive number in g of at most 100, not " +
                                  Quoted(v)};
             })
      .Value("--select",
             [&](const std::string& v) {
               // K is not compared with the number of records, which may still be unknown at this
               // point.
               o.match.select = static_cast<std::size_t>(WholeNumber(v, "--select", 1, 1000000));
             })
      .Value("--factor-limits", [&](const std::string& v) {
        const auto [low, high] = Pair(v, "--factor-limits");
        // Equal limits are allowed: 1:1 passes and leaves a single permitted factor.
        if (!(low > 0 && high >= low))
          throw UsageError{"--factor-limits takes LOW:HIGH with 0 < LOW <= HIGH, not " + Quoted(v)};
        o.match.factor_low = low;
        o.match.factor_high = high;
      });
}

// The match verb's files. The scaled records' format and unit are --scaled-format and
// --scaled-units, or --format and --unit (the same meaning; --unit is the unit written, while
// --units stays the unit of records that state none).
void AddMatchOutputOptions(cli::OptionParser& parser, SuiteProgramOptions& o) {
  // Builds one handler for each spelling. Both write the same field, so with "--scaled-format csv
  // --format peer" the later one wins and peer is used. The name is captured so that an error
  // quotes the spelling the user typed.
  const auto format = [&o](const char* option) {
    return [&o, option](const std::string& v) {
      o.scaled_files.format = ParseRecordFileFormat(v);
      if (!o.scaled_files.format)
        throw UsageError{std::string(option) + " takes " + std::string(kRecordFileFormatChoices) +
                         ", not " + Quoted(v)};
    };
  };
  // Same scheme as format above, except that cli::UnitOption makes the error message itself from
  // the name it is passed.
  const auto unit = [&o](const char* option) {
    return [&o, option](const std::string& v) { o.scaled_files.unit = cli::UnitOption(v, option); };
  };
  parser.Value("--save-suite", FileName(o.save_suite, "--save-suite", "a file name"))
      .Value("--csv", FileName(o.csv, "--csv", "a file name"))
      .Value("--spectra", FileName(o.spectra, "--spectra", "a file name"))
      .Value("--scaled-format", format("--scaled-format"))
      .Value("--format", format("--format"))
      .Value("--scaled-units", unit("--scaled-units"))
      .Value("--unit", unit("--unit"))
      .Value("--write-scaled", FileName(o.write_scaled, "--write-scaled", "a folder name"));
}

// Options that belong to another verb are refused rather than ignored.
void CheckEachOptionIsTheVerbs(const std::vector<std::string>& given, SuiteVerb verb,
                               const std::string& verb_name) {
  struct Belongs {
    const char* option;
    bool target, measures, match;
  };
  // Lists the options that target or measures accept, with their columns for all three verbs. An
  // option without a row counts as match only, so a new one for target or measures needs a row or
  // it will be refused there.
  static constexpr Belongs kVerbs[] = {
      {"--damping", true, false, true},  {"--scale", false, true, true},
      {"--dt", false, true, true},       {"--units", false, true, true},
      {"--jobs", false, true, true},     {"--target", true, false, true},
      {"--periods", true, false, false}, {"--bracket", false, true, false},
      {"--fourier", false, true, false},
  };
  for (const std::string& option : given) {
    // Two cases: --lift has no row, so it stays allowed for match and refused for target.
    // --periods starts as allowed for match, and then its row turns that to false.
    bool allowed = verb == SuiteVerb::kMatch;  // the rest are the match verb's
    for (const Belongs& b : kVerbs)
      if (option == b.option)
        allowed = verb == SuiteVerb::kTarget     ? b.target
                  : verb == SuiteVerb::kMeasures ? b.measures
                                                 : b.match;
    if (option == "--output" || option == "--help") allowed = true;
    if (!allowed) throw UsageError{option + " is not an option of the " + verb_name + " verb"};
  }
}

// The match verb's records against its options.
void CheckMatchRecords(const SuiteProgramOptions& o, bool target_given) {
  // The flag is also true when a suite file supplied a target that is not empty, so match --suite
  // needs no --target of its own.
  if (!target_given) throw UsageError{"match needs --target SPEC"};
  if (o.match.structure_periods.empty())
    throw UsageError{"match needs --structure-periods T1[,T2...]"};
  // The count is taken after the suite file is applied, so for a suite it is the number of ticked
  // records, not of all those listed.
  if (o.match.rotd && o.records.size() % 2 != 0)
    throw UsageError{"--rotd takes the records in pairs: give an even number of them"};
  if (o.match.rotd && o.match.components > 1)
    throw UsageError{"--rotd and --components cannot be given together"};
  // Three records with --components 2 leave a remainder of 1 and are refused; six with
  // --components 3 make two groups. One component needs no grouping and skips the test.
  if (o.match.components > 1 && o.records.size() % o.match.components != 0)
    throw UsageError{"--components " + std::to_string(o.match.components) +
                     " takes the records in " + (o.match.components == 2 ? "twos" : "threes") +
                     ": " + std::to_string(o.records.size()) + " records do not make whole groups"};
  if (o.match.principal_first && o.match.components == 1)
    throw UsageError{"--principal applies to --components 2 or 3"};
  // Paths are compared as text, so the mark must be spelled like the record: "./a.txt" does not
  // match "a.txt". Marks that came from a suite file pass, since each was added along with its
  // record.
  for (const std::string& a : o.artificial)
    if (std::find(o.records.begin(), o.records.end(), a) == o.records.end())
      throw UsageError{"--artificial " + Quoted(a) + " is not one of the records given"};
  for (const std::string& a : o.adjusted)
    if (std::find(o.records.begin(), o.records.end(), a) == o.records.end())
      throw UsageError{"--adjusted " + Quoted(a) + " is not one of the records given"};
}

// The files written, in the order they are written: none may be an input or another's file.
void CheckOutputs(const SuiteProgramOptions& o, const std::vector<std::string>& inputs,
                  const std::vector<std::string>& given) {
  // Each entry pairs the option with its file, so that a clash can name both. The order counts:
  // with --csv and --spectra on one file, it is --spectra that is reported as also written by
  // --csv.
  std::vector<std::pair<std::string, std::string>> outputs;
  // Checks a file against the inputs at once, then keeps it for the comparison among outputs at
  // the end. Options that were not given add nothing.
  const auto output = [&](const char* option, const std::optional<std::string>& file) {
    if (!file) return;
    cli::CheckOutputIsNoInput(option, *file, inputs);
    outputs.emplace_back(option, *file);
  };
  output("--output", o.output);
  output("--csv", o.csv);
  output("--spectra", o.spectra);
  output("--fourier", o.fourier);
  output("--save-suite", o.save_suite);
  // A format or unit alone would have no effect, so it is refused. kUnknown here means that no
  // unit was chosen.
  if ((o.scaled_files.format || o.scaled_files.unit != AccelerationUnit::kUnknown) &&
      !o.write_scaled) {
    const auto named = [&given](const char* option) {
      return std::find(given.begin(), given.end(), option) != given.end();
    };
    // Picks the wording that matches what was typed: one long spelling is enough for the long
    // message, otherwise the short names are quoted.
    if (!named("--scaled-format") && !named("--scaled-units"))
      throw UsageError{"--format and --unit go with --write-scaled DIR"};
    throw UsageError{"--scaled-format and --scaled-units go with --write-scaled DIR"};
  }
  // Of the folder's files only index.csv has a name known in advance, so it alone joins the
  // comparison. It is not held against the inputs here; a record of that name is dealt with during
  // the run.
  if (o.write_scaled)
    outputs.emplace_back("--write-scaled",
                         (std::filesystem::path(*o.write_scaled) / "index.csv").string());
  cli::CheckOutputsDiffer(outputs);
}

// The verb of the first argument. generate and adjust are the synthesis verbs
// (ParseSynthesisOptions), named among the choices all the same.
SuiteVerb VerbOf(const std::vector<std::string>& args, std::string& name) {
  // The positions carry meaning: 0, 1 and 2 are mapped to the enum below, and anything above 2 is
  // a synthesis verb. Keep the order when adding a name.
  const std::vector<std::string> verbs{"target", "measures", "match", "generate", "adjust"};
  const std::size_t index = cli::Verb(args, verbs);
  name = verbs[index];
  // main sends these two verbs to the other parser first, so this is met only by a caller that
  // skips that step.
  if (index > 2) throw UsageError{name + " is read as a synthesis verb"};
  return index == 0 ? SuiteVerb::kTarget : index == 1 ? SuiteVerb::kMeasures : SuiteVerb::kMatch;
}

}  // namespace

// Works in stages that depend on each other: read all options, check them against the verb, fill
// gaps from the suite file, then check records and outputs on the merged result.
SuiteProgramOptions ParseSuiteOptions(const std::vector<std::string>& args) {
  SuiteProgramOptions o;
  o.periods.assign(kPeerPeriods.begin(), kPeerPeriods.end());
  // Tested before the verb, because a leading --help would otherwise be read as an unknown verb.
  // Help after a verb goes through the parser.
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    o.help = true;
    return o;
  }
  std::string verb;
  o.verb = VerbOf(args, verb);
  const bool target = o.verb == SuiteVerb::kTarget, match = o.verb == SuiteVerb::kMatch;
  bool target_given = false;
  std::vector<std::string> given;  // the options used, for the verb check below

  // Every option is read in the order given on the command line (a later value replaces an
  // earlier one); whether it belongs to the verb is checked once all are read.
  cli::OptionParser parser;
  parser.Seen([&](const std::string& option) { given.push_back(option); });
  AddCommonOptions(parser, o);
  AddTargetAndMeasuresOptions(parser, o, target_given);
  AddMatchRecordOptions(parser, o);
  AddMatchScalingOptions(parser, o);
  AddMatchOutputOptions(parser, o);
  parser.Operands([&](const std::string& v) { o.records.push_back(v); });
  // Skipping the first argument is valid because VerbOf has already thrown if there was none.
  parser.Parse(std::vector<std::string>(args.begin() + 1, args.end()));
  // Comes before the remaining checks, so "match --target x --help" shows the help although it
  // names no record.
  if (o.help) return o;

  // Done before the suite file is opened, so --suite with another verb is refused without reading
  // anything.
  CheckEachOptionIsTheVerbs(given, o.verb, verb);
  if (match && o.suite) {
    ApplySuiteFile(o, given);
    target_given = target_given || !o.target.empty();
  }
  // The inputs: the records and a target file.
  std::vector<std::string> inputs = o.records;
  if (target_given)
    if (const std::optional<std::string> file = TargetFileOf(o.target)) inputs.push_back(*file);
  // The target verb leaves early because it takes no records, and the verb check has left --output
  // as the only file it can write.
  if (target) {
    if (!target_given) throw UsageError{"target needs --target SPEC"};
    if (!o.records.empty()) throw UsageError{"target takes no record, not " + Quoted(o.records[0])};
    if (o.output) cli::CheckOutputIsNoInput("--output", *o.output, inputs);
    return o;
  }
  // Also reached when a suite file has no ticked record to offer.
  if (o.records.empty()) throw UsageError{"no record given"};
  if (match) CheckMatchRecords(o, target_given);
  CheckOutputs(o, inputs, given);
  return o;
}

}  // namespace nj

// Command-line options of nj-sdof-suite generate and adjust.
#include "suite_cli/synthesis_options.h"

#include <filesystem>

#include "cli/help_text.h"
#include "cli/option_values.h"
#include "cli/output_guard.h"
#include "design/target_text.h"
#include "platform/error.h"
#include "spectra/spectrum.h"

namespace nj {
namespace {

using cli::Number;
using cli::OptionHelp;
using cli::Quoted;
using cli::Split;
using cli::UsageError;
using cli::WholeNumber;

// Turns the command line of generate or adjust into SynthesisProgramOptions and supplies the help
// text of both verbs. ParseSynthesisOptions takes the verb from args[0], registers a handler for
// each option and runs the parser over the remaining words; the handlers check single values and
// store them. CheckSynthesisOptions then judges what depends on several options together, such as
// the verb and the PGA rule. Refusals are thrown as UsageError. The argument list must not be
// empty, which IsSynthesisVerb establishes when it is asked first.
double Positive(const std::string& v, const char* option, const char* what) {
  const double x = Number(v, option);
  // Written as !(x > 0) rather than x <= 0 so that a NaN would be refused as well.
  if (!(x > 0)) throw UsageError{std::string(option) + " takes " + what + ", not " + Quoted(v)};
  return x;
}

std::vector<double> ControlPeriods(const std::string& text) {
  // Exactly three parts between colons make a range: "0.1:2:20" asks for 20 periods from 0.1 to 2
  // s. Any other text, "0.1:2" included, goes on to be read as a list of numbers.
  const std::vector<std::string_view> range = Split(text, ':');
  if (range.size() == 3) {
    const double from = Number(range[0], "--control"), to = Number(range[1], "--control");
    // The upper bound of 10000 also keeps the later cast to int from overflowing.
    const long count = WholeNumber(range[2], "--control FROM:TO:N", 1, 10000);
    try {
      return LogSpacedPeriods(from, to, static_cast<int>(count));
    } catch (const Error& e) {
      // LogSpacedPeriods raises the general Error; it is turned into a UsageError that quotes the
      // whole range, so a bad range is reported like any other bad option value.
      throw UsageError{"--control " + Quoted(text) + ": " + e.what()};
    }
  }
  std::vector<double> periods = cli::NumberList(text, "--control");
  // One period that is zero or negative refuses the whole list.
  for (double t : periods)
    if (!(t > 0)) throw UsageError{"--control takes positive periods, not " + Quoted(text)};
  return periods;
}

}  // namespace

bool IsSynthesisVerb(const std::vector<std::string>& args) {
  // The empty test comes first, so args[0] is not touched when there are no arguments.
  return !args.empty() && (args[0] == "generate" || args[0] == "adjust");
}

std::string SynthesisUsage() {
  // The choices of --format and --unit come from the same constants as the refusals in
  // ParseSynthesisOptions, so the two agree. The defaults are plain text, and those for damping,
  // tolerance and mean tolerance have to be kept in step with the initialisers in
  // SynthesisProgramOptions. --dt is listed under each verb because it means something different
  // to each.
  return std::string(
             "       nj-sdof-suite generate --target SPEC --output-dir DIR [options]\n"
             "       nj-sdof-suite adjust --target SPEC --output-dir DIR [options] RECORD...\n"
             "generate  artificial records compatible with the target (seeds S, S+1, ...)\n"
             "adjust    real records matched to the target by wavelets, their PGA held\n"
             "Both write DIR/index.csv: file,kind,seed,target,dt,unit,npts,pga_g,max_error,\n"
             "mean_error,iterations, and a table on standard output. A record whose spectrum\n"
             "is not within the tolerance after the iterations is reported and not written.\n"
             "generate and adjust:\n") +
         OptionHelp("--target SPEC", "the target spectrum") +
         OptionHelp("--damping XI", "damping ratio (default 0.05)") +
         OptionHelp("--control P",
                    "control periods: FROM:TO:N (log-spaced) or T1,T2,...\n"
                    "(default 100 from max(0.04 s, 4 dt) to the target's\n"
                    "last period, at most 10 s)") +
         OptionHelp("--tolerance X", "largest |PSA/target - 1| (default 0.10)") +
         OptionHelp("--mean-tolerance X", "largest mean |PSA/target - 1| (default 0.05)") +
         OptionHelp("--pga G|code|spectrum|keep",
                    "the PGA held, in g: code (default: GB 50011's table,\n"
                    "else the target at 0 s), spectrum, or keep (adjust)") +
         OptionHelp("--max-iterations N", "wavelet iterations (default 40 generate, 30 adjust)") +
         OptionHelp("--cutoff X",
                    "singular values below X times the largest dropped\n"
                    "(default 0.005 generate, 0.01 adjust)") +
         OptionHelp("--relaxation X", "share of each correction applied (default 0.7)") +
         OptionHelp("--format F", std::string(kRecordFileFormatChoices) + " (default peer)") +
         OptionHelp("--unit U", std::string(kAccelerationUnitChoices) + " (default g)") +
         OptionHelp("--output-dir DIR", "the folder written (made when missing)") +
         OptionHelp("--jobs N", "threads to use (default: one per core)") + "generate:\n" +
         OptionHelp("--duration S", "record length in s (default 30)") +
         OptionHelp("--dt S", "time step in s (default 0.01)") +
         OptionHelp("--envelope T1,T2,C",
                    "build-up end, decay start (s), decay rate (1/s)\n"
                    "(default D/6, 13D/30, 9/D: 5, 13, 0.3 for 30 s)") +
         OptionHelp("--count N", "records to make (default 1)") +
         OptionHelp("--seed S", "the first record's seed (default 1)") + "adjust:\n" +
         OptionHelp("--dt S", "time step of records that state none") +
         OptionHelp("--units U", "unit of records that state none");
}

namespace {

// The options of the record and its match: damping, duration, dt, envelope, count, seed,
// control periods, tolerances, PGA and the match's settings.
void AddMatchOptions(cli::OptionParser& parser, SynthesisProgramOptions& o) {
  // The handlers are registered for both verbs alike and keep a reference to o, which must outlive
  // the parse. An option that does not suit the verb is accepted here and refused afterwards by
  // CheckSynthesisOptions.
  parser
      .Value("--damping",
             [&](const std::string& v) {
               o.damping = Number(v, "--damping");
               // Both ends are refused, and so is a percentage: 0.05 passes, 5 does not.
               if (!(o.damping > 0 && o.damping < 1))
                 throw UsageError{"--damping takes a ratio above 0 and below 1, not " + Quoted(v)};
             })
      .Value("--duration",
             [&](const std::string& v) {
               o.duration = Positive(v, "--duration", "a positive number of seconds");
             })
      .Value("--dt",
             [&](const std::string& v) {
               const double dt = cli::TimeStep(v, "--dt");
               // One option fills two fields. dt has a default for generate, while record_dt stays
               // empty unless --dt is given, so adjust can tell a stated step from none.
               o.dt = dt;
               o.record_dt = dt;
             })
      .Value("--envelope",
             [&](const std::string& v) {
               const std::vector<double> e = cli::NumberList(v, "--envelope");
               // Only the number of values is checked here. "5,13,0.3" becomes the build-up end,
               // the decay start and the decay rate, in that order.
               if (e.size() != 3) throw UsageError{"--envelope takes T1,T2,C, not " + Quoted(v)};
               o.envelope = IntensityEnvelope{e[0], e[1], e[2]};
             })
      .Value("--count",
             [&](const std::string& v) {
               o.count = static_cast<int>(WholeNumber(v, "--count", 1, 10000));
             })
      .Value("--seed",
             [&](const std::string& v) {
               // The limit is 2^31 - 1, the largest value a long holds on platforms where it has
               // 32 bits.
               o.seed = static_cast<std::uint64_t>(WholeNumber(v, "--seed", 0, 2147483647));
             })
      .Value("--control", [&](const std::string& v) { o.control = ControlPeriods(v); })
      .Value("--tolerance",
             [&](const std::string& v) {
               o.tolerance = Positive(v, "--tolerance", "a positive ratio");
             })
      .Value("--mean-tolerance",
             [&](const std::string& v) {
               o.mean_tolerance = Positive(v, "--mean-tolerance", "a positive ratio");
             })
      .Value("--pga",
             [&](const std::string& v) {
               // The three words are tried first, and anything else has to be a number. pga is set
               // only together with kGiven: "0.2" stores that rule and 0.2 g, while "code" leaves
               // pga as it was.
               if (v == "code") {
                 o.pga_rule = PgaRule::kCode;
               } else if (v == "spectrum") {
                 o.pga_rule = PgaRule::kSpectrum;
               } else if (v == "keep") {
                 o.pga_rule = PgaRule::kKeep;
               } else {
                 const double g = Number(v, "--pga");
                 if (!(g > 0))
                   throw UsageError{
                       "--pga takes a positive number in g, code, spectrum or keep, "
                       "not " +
                       Quoted(v)};
                 o.pga_rule = PgaRule::kGiven;
                 o.pga = g;
               }
             })
      .Value("--max-iterations",
             [&](const std::string& v) {
               // Zero is accepted, and since the field is optional it stays distinct from the
               // option not being given.
               o.max_iterations = static_cast<int>(WholeNumber(v, "--max-iterations", 0, 1000));
             })
      .Value("--cutoff",
             [&](const std::string& v) {
               const double x = Number(v, "--cutoff");
               // Singular values below X times the largest are dropped, so 0 drops none, while 1
               // would drop every one smaller than the largest.
               if (!(x >= 0 && x < 1))
                 throw UsageError{"--cutoff takes a ratio from 0 to below 1, not " + Quoted(v)};
               o.cutoff = x;
             })
      .Value("--relaxation", [&](const std::string& v) {
        const double x = Number(v, "--relaxation");
        // A share of 1 applies each correction in full; 0 would apply nothing, so the iterations
        // could not change the record.
        if (!(x > 0 && x <= 1))
          throw UsageError{"--relaxation takes a ratio above 0 and at most 1, not " + Quoted(v)};
        o.relaxation = x;
      });
}

// The checks of the options as a whole: each verb's own options, the operands, the PGA rule,
// and the index an input would lose.
void CheckSynthesisOptions(const SynthesisProgramOptions& o, const std::vector<std::string>& given,
                           bool target_given, bool output_given) {
  const std::string verb = o.adjust ? "adjust" : "generate";
  // --dt is in neither list because both verbs take it. A new option that belongs to one verb has
  // to be added here, or the other verb will accept it silently.
  static const char* const kGenerateOnly[] = {"--duration", "--envelope", "--count", "--seed"};
  static const char* const kAdjustOnly[] = {"--units"};
  // These checks run before those for missing options, so a wrong option is named even when
  // --target is absent too. With several wrong options, the first one given is named.
  for (const std::string& option : given) {
    for (const char* g : kGenerateOnly)
      if (o.adjust && option == g)
        throw UsageError{option + " is not an option of the adjust verb"};
    for (const char* a : kAdjustOnly)
      if (!o.adjust && option == a)
        throw UsageError{option + " is not an option of the generate verb"};
  }
  // The flag, not the text, decides: an empty --target value counts as given.
  if (!target_given) throw UsageError{verb + " needs --target SPEC"};
  if (!output_given) throw UsageError{verb + " needs --output-dir DIR"};
  if (o.adjust && o.records.empty()) throw UsageError{"no record given"};
  if (!o.adjust && !o.records.empty())
    throw UsageError{"generate takes no record, not " + Quoted(o.records[0])};
  // The code rule and a given number serve both verbs, so the default, kCode, passes this check
  // and the next.
  if (!o.adjust && o.pga_rule == PgaRule::kKeep)
    throw UsageError{"--pga keep is for adjust: generate takes G, code or spectrum"};
  if (o.adjust && o.pga_rule == PgaRule::kSpectrum)
    throw UsageError{"--pga spectrum is for generate: adjust takes G, code or keep"};
  // DIR/index.csv is rewritten by every run: never over a record or the target's file.
  std::vector<std::string> inputs = o.records;
  // A target can be read from a file, which then counts as an input just as the records do.
  if (const std::optional<std::string> file = TargetFileOf(o.target)) inputs.push_back(*file);
  cli::CheckOutputIsNoInput("--output-dir",
                            (std::filesystem::path(o.output_dir) / "index.csv").string(), inputs);
}

}  // namespace

SynthesisProgramOptions ParseSynthesisOptions(const std::vector<std::string>& args) {
  SynthesisProgramOptions o;
  // Any verb other than "adjust" is treated as generate.
  o.adjust = args[0] == "adjust";
  bool target_given = false, output_given = false;
  std::vector<std::string> given;
  cli::OptionParser parser;
  // Collects the option names as they are met, which is how CheckSynthesisOptions later knows
  // which ones were typed rather than left at their defaults.
  parser.Seen([&](const std::string& option) { given.push_back(option); })
      .Flag("--help,-h", [&] { o.help = true; })
      .Value("--target", [&](const std::string& v) {
        o.target = v;
        target_given = true;
      });
  AddMatchOptions(parser, o);
  parser
      .Value("--format",
             [&](const std::string& v) {
               const std::optional<RecordFileFormat> f = ParseRecordFileFormat(v);
               if (!f)
                 throw UsageError{std::string("--format takes ") + kRecordFileFormatChoices +
                                  ", not " + Quoted(v)};
               o.format = *f;
             })
      .Value("--unit",
             [&](const std::string& v) {
               const std::optional<AccelerationUnit> u = ParseAccelerationUnit(v);
               if (!u)
                 throw UsageError{std::string("--unit takes ") + kAccelerationUnitChoices +
                                  ", not " + Quoted(v)};
               o.unit = *u;
             })
      .Value("--units", [&](const std::string& v) { o.units = cli::UnitOption(v, "--units"); })
      .Value("--output-dir",
             [&](const std::string& v) {
               // An empty name joined with "index.csv" would give plain "index.csv", a file in the
               // current folder.
               if (v.empty()) throw UsageError{"--output-dir needs a folder name"};
               o.output_dir = v;
               output_given = true;
             })
      .Value("--jobs",
             [&](const std::string& v) {
               // The smallest value is 1, so the initial 0 in o.jobs remains only when the option
               // is absent; the help text promises one thread per core then.
               o.jobs = static_cast<int>(WholeNumber(v, "--jobs", 1, 9999));
             })
      .Operands([&](const std::string& v) { o.records.push_back(v); });
  // The verb itself is skipped, as it would otherwise be taken for an operand, that is, a record.
  parser.Parse(std::vector<std::string>(args.begin() + 1, args.end()));
  // Help returns before the checks on the whole, so "generate --help" works without a target or an
  // output folder.
  if (o.help) return o;
  CheckSynthesisOptions(o, given, target_given, output_given);
  return o;
}
}  // namespace nj

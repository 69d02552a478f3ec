// Command-line options of nj-sdof-process.
#include "process_cli/process_options.h"

#include <cmath>

#include "cli/help_text.h"
#include "cli/option_values.h"
#include "cli/output_guard.h"

namespace nj {

// Ranges and defaults are written out by hand here and must be changed together with the code that
// applies them: order 1 to 8 and gravity 900 to 1100 are enforced in ParseProcessOptions, and the
// scale of 1 is set in ProcessProgramOptions. The choices for --units come from
// kAccelerationUnitChoices instead. The program test searches this text for the wording on the two
// filter passes and the -6 dB gain.
std::string ProcessUsage() {
  using cli::OptionHelp;
  // The gain formula in the closing paragraph can be checked by hand: at order 4, a high-pass
  // gives 1/2 at f = fc and 1/(1 + 2^8) = 1/257, about 0.004, at f = fc/2.
  return "Usage: nj-sdof-process [options] RECORD...\n"
         "Processes ground-acceleration records (mean, taper, zero pads, Butterworth filter,\n"
         "baseline correction, velocity and displacement) and writes them for analysis "
         "programs.\n"
         "The steps asked are applied in this order: --demean, --taper, --pad, the filter,\n"
         "--strip-pads, --resample, --baseline, then the integration.\n"
         "\n" +
         OptionHelp("--demean", "remove the record's mean first (off unless asked)") +
         OptionHelp("--taper SECONDS", "cosine taper of this length at both ends (default 0)") +
         OptionHelp("--pad P",
                    "zero pads: auto (default: 1.5*order/fc in total, fc the high-pass\n"
                    "corner, else the low-pass one), none, or a total length in seconds;\n"
                    "half before and half after, kept in the result (the first original\n"
                    "sample stays at t = 0)") +
         OptionHelp("--highpass HZ", "Butterworth high-pass corner") +
         OptionHelp("--lowpass HZ", "Butterworth low-pass corner (both: a band-pass)") +
         OptionHelp("--order N", "filter order, 1 to 8 (default 4)") +
         OptionHelp("--strip-pads",
                    "remove the pads after the filter (it can multiply the drift)") +
         OptionHelp("--resample DT", "resample to this time step by linear interpolation") +
         OptionHelp("--baseline B",
                    "none (default), mean, poly:D (degree 0 to 3 fitted to the\n"
                    "acceleration), disp6 (t^2..t^6 fitted to the displacement, its second\n"
                    "derivative subtracted; PEER), or disp6-rest (the same, ending with zero\n"
                    "velocity and displacement)") +
         OptionHelp("--format F",
                    "csv (default), plain, peer, pkpm, sap2000, midas or opensees (with a\n"
                    ".tcl beside it)") +
         OptionHelp("--unit U", "g, m/s2, cm/s2 (gal) or mm/s2 (default: the record's own)") +
         OptionHelp("--gravity G",
                    "the g in cm/s2 by which g converts to the other units, 900 to 1100\n"
                    "(default 980.665, standard gravity; PEER's NGA-West2 files: 980.5)") +
         OptionHelp("--quantity Q",
                    "acceleration (default), velocity or displacement, for the formats\n"
                    "of one value a line") +
         OptionHelp("--output FILE", "write the one record given to FILE (whole or not at all)") +
         OptionHelp("--output-dir DIR",
                    "write each record into DIR under its own name and the format's\n"
                    "extension, never over an input or another output (_2, _3 ...)") +
         OptionHelp("--scale F", "factor applied to every sample (default 1)") +
         OptionHelp("--dt SECONDS", "time step of records that state none, 1e-06 to 10 s") +
         OptionHelp("--units U",
                    std::string(kAccelerationUnitChoices) + ": unit of records\nthat state none") +
         OptionHelp("--help", "show this text") +
         "\n"
         "The filter is a causal digital Butterworth of the order given (bilinear transform,\n"
         "corner pre-warped) run forward and then backward over the padded record, each pass\n"
         "from rest: zero phase, |H| = 1/(1 + (fc/f)^(2n)) for a high-pass, gain 1/2 (-6 dB)\n"
         "at the corner. It is not a frequency-domain filter of gain 1/sqrt(2) at fc.\n"
         "Without --output or --output-dir the record goes to standard output and the summary\n"
         "(steps, PGA, PGV and PGD before and after, final velocity and displacement) to\n"
         "standard error; with them the summary goes to standard output. Velocity is in the\n"
         "unit times s, displacement times s^2 (cm/s and cm for cm/s2; g*s and g*s2 for g).\n"
         "Exit status: 0 all records done, 1 a record failed (the others are still written),\n"
         "2 usage error.\n";
}

namespace {

using cli::Number;
using cli::Quoted;
using cli::UsageError;

double PositiveNumber(const std::string& v, const char* option) {
  const double x = Number(v, option);
  // Written as a negation so that a NaN, for which every comparison is false, is refused along
  // with zero and negative numbers.
  if (!(x > 0)) throw UsageError{std::string(option) + " takes a number above 0, not " + Quoted(v)};
  return x;
}

// Sets the kind of padding and, for a number, its total length. The two words leave pad_seconds as
// it was, so pad is what tells which form was asked.
void PadOption(const std::string& v, processing::ProcessingOptions& p) {
  if (v == "auto" || v == "none") {
    // For auto the length follows from the filter: order 4 with a 0.1 Hz high-pass gives 1.5 * 4 /
    // 0.1 = 60 s, so 30 s on each side, or 3000 samples at 0.01 s.
    p.pad = v == "auto" ? processing::PadKind::kAuto : processing::PadKind::kNone;
    return;
  }
  p.pad = processing::PadKind::kSeconds;
  try {
    p.pad_seconds = Number(v, "--pad");
  } catch (const UsageError&) {
    // Replaces the number parser's own message, which knows nothing of the words auto and none,
    // with one that lists all three forms.
    throw UsageError{"--pad takes auto, none or a length in seconds, not " + Quoted(v)};
  }
  // Zero passes and stays a length in seconds; it is not turned into none.
  if (p.pad_seconds < 0)
    throw UsageError{"--pad takes auto, none or a length in seconds, not " + Quoted(v)};
}

// Only these full lower-case words match; abbreviations and other capitalisation raise the usage
// error.
RecordQuantity QuantityOption(const std::string& v) {
  if (v == "acceleration") return RecordQuantity::kAcceleration;
  if (v == "velocity") return RecordQuantity::kVelocity;
  if (v == "displacement") return RecordQuantity::kDisplacement;
  throw UsageError{"--quantity takes acceleration, velocity or displacement, not " + Quoted(v)};
}

// The options as a whole: the records, the outputs, the formats' quantities.
void CheckProcessOptions(const ProcessProgramOptions& o, bool quantity_given) {
  // The checks run in order and the first to fail throws, so a command line with several mistakes
  // reports one reason.
  if (o.records.empty()) throw UsageError{"no record given"};
  if (o.output && o.output_dir) throw UsageError{"--output and --output-dir exclude each other"};
  if (o.output && o.records.size() > 1)
    throw UsageError{"--output takes one record, not " + std::to_string(o.records.size()) +
                     ": use --output-dir"};
  // The flag is needed because the default quantity is acceleration too: o.quantity alone can't
  // show whether the option was given. As csv is the default format, --quantity without --format
  // ends here, even for acceleration.
  if (quantity_given && o.format == RecordFileFormat::kCsv)
    throw UsageError{"--quantity is for the formats of one value a line: csv writes them all"};
  // This looks at the value rather than the flag, so an explicit --quantity acceleration is
  // accepted with these formats.
  if ((o.format == RecordFileFormat::kPeer || o.format == RecordFileFormat::kMidas) &&
      o.quantity != RecordQuantity::kAcceleration)
    throw UsageError{"--format " + std::string(RecordFileFormatName(o.format)) +
                     " holds accelerations only"};
  // Standard output is a single stream with no place for the second file, so this format needs a
  // named destination.
  if (o.format == RecordFileFormat::kOpenSees && !o.output && !o.output_dir)
    throw UsageError{
        "--format opensees writes a .tcl beside its file: give --output or --output-dir"};
  // Only the single named file can be compared with the records here. For --output-dir the names
  // come from each record and the format, and this function doesn't look at them.
  if (o.output) {
    cli::CheckOutputIsNoInput("--output", *o.output, o.records);
    if (o.format == RecordFileFormat::kOpenSees) {
      // The script's name is derived, not typed, so it can fall on an input even when the output
      // itself doesn't: writing a.txt also writes a.tcl, which may be one of the records.
      cli::CheckOutputIsNoInput("--output", OpenSeesScriptPath(*o.output), o.records);
      // If both names led to one file, the second write would replace the first.
      cli::CheckOutputsDiffer(
          {{"--output", *o.output}, {"--output", OpenSeesScriptPath(*o.output)}});
    }
  }
}

}  // namespace

// Registers a handler for each option, lets the parser run them over the arguments, then checks
// the combination. Each handler judges its own value alone, because options may come in any order;
// rules that join two options belong in CheckProcessOptions.
ProcessProgramOptions ParseProcessOptions(const std::vector<std::string>& args) {
  ProcessProgramOptions o;
  processing::ProcessingOptions& p = o.processing;
  bool quantity_given = false;
  // The handlers below capture o, p and quantity_given by reference, so those must outlive the
  // Parse call.
  cli::OptionParser parser;
  parser.Flag("--help,-h", [&] { o.help = true; })
      .Flag("--demean", [&] { p.demean = true; })
      .Flag("--strip-pads", [&] { p.strip_pads = true; })
      .Value("--highpass",
             [&](const std::string& v) { p.highpass = PositiveNumber(v, "--highpass"); })
      .Value("--lowpass", [&](const std::string& v) { p.lowpass = PositiveNumber(v, "--lowpass"); })
      .Value("--order",
             [&](const std::string& v) {
               // The narrowing to int loses nothing, since WholeNumber has already limited the
               // value to 1 to 8.
               p.order = static_cast<int>(cli::WholeNumber(v, "--order", 1, 8));
             })
      .Value("--taper",
             [&](const std::string& v) {
               p.taper = Number(v, "--taper");
               // Zero is allowed and equals the default, unlike the corner frequencies, which must
               // be above 0.
               if (p.taper < 0) throw UsageError{"--taper takes 0 s or more, not " + Quoted(v)};
             })
      .Value("--pad", [&](const std::string& v) { PadOption(v, p); })
      .Value("--baseline",
             [&](const std::string& v) {
               const std::optional<processing::Baseline> b = processing::ParseBaseline(v);
               // ParseBaseline reports an unknown text as an empty optional, so the message with
               // the choices is made here. The --format handler works the same way.
               if (!b)
                 throw UsageError{"--baseline takes " + std::string(processing::kBaselineChoices) +
                                  ", not " + Quoted(v)};
               p.baseline = *b;
             })
      .Value("--resample",
             [&](const std::string& v) { p.resample_dt = cli::TimeStep(v, "--resample"); })
      .Value("--format",
             [&](const std::string& v) {
               const std::optional<RecordFileFormat> f = ParseRecordFileFormat(v);
               if (!f)
                 throw UsageError{"--format takes " + std::string(kRecordFileFormatChoices) +
                                  ", not " + Quoted(v)};
               o.format = *f;
             })
      .Value("--unit", [&](const std::string& v) { o.unit = cli::UnitOption(v, "--unit"); })
      .Value(
          "--gravity",
          [&](const std::string& v) {
            const double g = Number(v, "--gravity");
            // The range catches a g typed in m/s²: 9.805 is refused, 980.5 is taken. The negated
            // form refuses NaN as well.
            if (!(g >= 900 && g <= 1100))
              throw UsageError{"--gravity takes a g in cm/s2 from 900 to 1100, not " + Quoted(v)};
            o.gravity = g;
          })
      .Value("--quantity",
             [&](const std::string& v) {
               // Recorded for CheckProcessOptions, whatever the value is.
               quantity_given = true;
               o.quantity = QuantityOption(v);
             })
      .Value("--output",
             [&](const std::string& v) {
               // An empty name would still leave o.output set, and the later checks test only
               // whether it is set. The folder name is held to the same rule.
               if (v.empty()) throw UsageError{"--output needs a file name"};
               o.output = v;
             })
      .Value("--output-dir",
             [&](const std::string& v) {
               if (v.empty()) throw UsageError{"--output-dir needs a folder name"};
               o.output_dir = v;
             })
      .Value("--scale", [&](const std::string& v) { o.scale = Number(v, "--scale"); })
      .Value("--dt", [&](const std::string& v) { o.dt = cli::TimeStep(v, "--dt"); })
      .Value("--units", [&](const std::string& v) { o.units = cli::UnitOption(v, "--units"); })
      .Operands([&](const std::string& v) { o.records.push_back(v); });
  // A UsageError thrown by a handler or by the parser leaves this function uncaught; main turns it
  // into the usage message.
  parser.Parse(args);
  // Must come before the checks: --help on its own names no record and would otherwise be refused.
  if (o.help) return o;
  CheckProcessOptions(o, quantity_given);
  return o;
}

}  // namespace nj

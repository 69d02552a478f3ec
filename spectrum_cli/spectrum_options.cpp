// Command-line options of nj-sdof-spectrum, on the programs' shared parser.
#include "spectrum_cli/spectrum_options.h"

#include <string_view>

#include "cli/help_text.h"
#include "cli/option_values.h"
#include "cli/output_guard.h"
#include "cli/period_list.h"

namespace nj {

// Also shown after a usage error, not only for --help. The limits and defaults in it are typed as
// text: 1000000 pairs repeats kMostSpectrumValues, and the 0.05 damping and the scale of 1 repeat
// the initial values in SpectrumProgramOptions, so a change there has to be made here too.
std::string SpectrumUsage() {
  using cli::OptionHelp;
  return "Usage: nj-sdof-spectrum [options] RECORD...\n"
         "Computes the elastic response spectra of ground-acceleration records (the peak "
         "response\n"
         "of a damped single-degree-of-freedom oscillator over a range of periods) and writes "
         "them\n"
         "as CSV: record,unit,damping,period,SD,SV,SA,PSV,PSA,time_SD,time_SV,time_SA\n"
         "\n" +
         OptionHelp("--periods P",
                    "peer (default: PEER NGA-West2's 111 periods, 0.01 to 20 s), a list\n"
                    "T1,T2,... in seconds, or FROM:TO:N for N periods spaced evenly in log T") +
         OptionHelp("--damping LIST", "damping ratios, comma-separated (default 0.05)") +
         OptionHelp("--scale F", "factor applied to every sample (default 1)") +
         OptionHelp("--dt SECONDS", "time step of records that state none, 1e-06 to 10 s") +
         OptionHelp("--units U",
                    std::string(kAccelerationUnitChoices) + ": unit of records\nthat state none") +
         OptionHelp("--method M",
                    "exact (default) or classic (the window's own analysis, unrefined);\n"
                    "with --ductility or --strength exact or newmark (average acceleration\n"
                    "at the record's step, Newton iteration)") +
         OptionHelp("--refine R",
                    "auto (default: periods below 10 dt on sub-steps, as PEER) or off") +
         OptionHelp("--rotd",
                    "RotD50 and RotD100 of pairs of horizontal components: the records\n"
                    "are taken two by two; columns SD_RotD50,SD_RotD100,PSA_RotD50,\n"
                    "PSA_RotD100") +
         OptionHelp("--ductility MU",
                    "constant-ductility spectra of the elastoplastic or bilinear oscillator\n"
                    "for these target ductilities (each >= 1); columns record,unit,damping,\n"
                    "period,hardening,ductility,fy_ratio,Ay,Cy,SD,uy,residual,brackets") +
         OptionHelp("--strength FY",
                    "constant-strength spectra for these strength ratios fy/f0 (each > 0);\n"
                    "columns record,unit,damping,period,hardening,fy_ratio,ductility,SD,uy,\n"
                    "Ay,Cy,residual") +
         OptionHelp("--hardening A",
                    "post-yield stiffness ratio of the inelastic oscillator, 0 <= A < 1\n"
                    "(default 0: elastoplastic)") +
         OptionHelp("--energy",
                    "with --ductility or --strength: also E_input,E_damping,E_hysteretic,\n"
                    "E_strain (per unit mass, unit^2*s^2, at the end of the record)") +
         OptionHelp("--output FILE",
                    "write the CSV to FILE (whole or not at all) instead of standard output;\n"
                    "not one of the records; left as it was when no record is done") +
         OptionHelp("--jobs N", "threads to use (default: one per core)") +
         OptionHelp("--progress",
                    "show progress on standard error also when it is not a terminal\n"
                    "(a line a second; on a terminal it is shown anyway)") +
         OptionHelp("--help", "show this text") +
         "\n"
         "SD in unit*s^2, SV and PSV in unit*s, SA and PSA in unit, where unit is the record's\n"
         "acceleration unit times the scale; times in seconds from the first sample. The unit\n"
         "column says so: the record's unit, and with a scale other than 1 \"*\" and the scale\n"
         "(g*981: values in g multiplied by 981).\n"
         "Inelastic spectra (docs/inelastic.md): SD (the peak deformation u_m), uy and residual\n"
         "in unit*s^2, Ay (f_y per unit mass) in unit, Cy = Ay/g when the unit is known (else\n"
         "empty); fy_ratio = fy/f0 with f0 the elastic oscillator's peak force; brackets counts\n"
         "the strengths found for the ductility (the largest is given; 0: not reached).\n"
         "Limits: at most 1000000 period-damping pairs, and a period 0 or at least 1e-10 s\n"
         "(usage errors); a record whose spectrum needs more than 1e+10 oscillator steps\n"
         "(samples x sub-steps x periods x dampings) or 1 GiB of memory is refused.\n"
         "Exit status: 0 all records done, 1 a record failed (the others are still written),\n"
         "2 usage error.\n";
}

namespace {

using cli::Number;
using cli::Quoted;
using cli::Split;

// A list of positive numbers of --ductility (each at least 1) or --strength.
std::vector<double> Targets(std::string_view text, std::string_view option, double least) {
  // `least` picks the rule and the message rather than serving as a plain bound: 1 accepts 1
  // itself, while 0 still refuses 0. "1,2.5" for --ductility gives {1, 2.5}, and "0.9" raises an
  // error that quotes that part alone.
  std::vector<double> values;
  for (std::string_view part : Split(text, ',')) {
    const double v = Number(part, option);
    // Written as "not in range" so that a NaN, for which every comparison is false, would be
    // refused as well.
    if (least == 1 ? !(v >= 1) : !(v > 0))
      throw SpectrumUsageError{std::string(option) +
                               (least == 1 ? ": a target ductility must be at least 1, not "
                                           : ": a strength ratio must be above 0, not ") +
                               Quoted(part)};
    // The order of the command line is kept, and a value given twice stays twice.
    values.push_back(v);
  }
  return values;
}

// Ratios are at least 0 and below 1: 0 is the undamped oscillator, and 1, critical damping, is
// already refused.
std::vector<double> Dampings(std::string_view text) {
  std::vector<double> dampings;
  // A trailing comma leaves an empty last part, which Number refuses: "0.05," fails with "not ''"
  // instead of being read as one ratio.
  for (std::string_view part : Split(text, ',')) {
    const double xi = Number(part, "--damping");
    if (!(xi >= 0 && xi < 1))
      throw SpectrumUsageError{"--damping: a damping ratio must be at least 0 and below 1, not " +
                               Quoted(part)};
    dampings.push_back(xi);
  }
  return dampings;
}

// The inelastic options together: one kind of spectrum, and the options that only it takes.
void CheckInelasticOptions(SpectrumProgramOptions& o, bool newmark, bool hardening, bool refine) {
  // A filled list is what marks a kind of spectrum as chosen, so this has to come first: the
  // checks below may then take it that at most one list is filled.
  if (!o.ductilities.empty() && !o.strengths.empty())
    throw SpectrumUsageError{"--ductility and --strength cannot be given together"};
  // For an elastic run, an option that would have no effect is an error instead of being ignored.
  // `newmark` and `hardening` come as flags because the fields cannot tell: --hardening 0 stores
  // the same 0 as no option. Energy needs no flag, as only the option turns it on.
  if (!o.Inelastic()) {
    if (newmark) throw SpectrumUsageError{"--method newmark needs --ductility or --strength"};
    if (hardening) throw SpectrumUsageError{"--hardening needs --ductility or --strength"};
    if (o.energy) throw SpectrumUsageError{"--energy needs --ductility or --strength"};
    return;
  }
  if (o.rotd) throw SpectrumUsageError{"--rotd cannot be given with --ductility or --strength"};
  if (o.method == SpectrumMethod::kClassic)
    throw SpectrumUsageError{"--ductility and --strength take --method exact or newmark"};
  // `refine` says that --refine was given at all, so "off" is refused here just like "auto".
  if (newmark && refine)
    throw SpectrumUsageError{"--method newmark works at the record's step: no --refine"};
  // A period of 0 passes the parsing of --periods and is valid for elastic spectra, so it can be
  // refused only here, once the kind of spectrum is known.
  for (double t : o.periods)
    if (t == 0) throw SpectrumUsageError{"--periods: an inelastic spectrum needs periods above 0"};
  // The elastic `method` stays kExact for Newmark too; which inelastic method runs is told by this
  // field alone.
  o.inelastic_method = newmark ? InelasticMethod::kNewmark : InelasticMethod::kExact;
}

}  // namespace

// Works in two stages. The handlers check each value by itself while the arguments are read; rules
// that join several options wait until Parse has returned, because options may come in any order.
SpectrumProgramOptions ParseSpectrumOptions(const std::vector<std::string>& args) {
  SpectrumProgramOptions o;
  // Set before parsing, so that --periods replaces the whole list instead of adding to it.
  o.periods.assign(kPeerPeriods.begin(), kPeerPeriods.end());
  // Empty means that --refine was not given. The default depends on the method, which may come
  // later on the command line, so it is settled after parsing.
  std::optional<Refinement> refine;
  bool newmark = false, hardening = false;
  cli::OptionParser parser;
  parser.Flag("--help,-h", [&] { o.help = true; })
      .Flag("--rotd", [&] { o.rotd = true; })
      .Flag("--progress", [&] { o.progress = true; })
      .Flag("--energy", [&] { o.energy = true; })
      .Value("--ductility",
             [&](const std::string& v) { o.ductilities = Targets(v, "--ductility", 1); })
      .Value("--strength", [&](const std::string& v) { o.strengths = Targets(v, "--strength", 0); })
      .Value("--hardening",
             [&](const std::string& v) {
               // The value is stored before it is checked; that does no harm, because the
               // exception leaves the function and `o` is never returned.
               o.hardening = Number(v, "--hardening");
               hardening = true;
               if (!(o.hardening >= 0 && o.hardening < 1))
                 throw SpectrumUsageError{
                     "--hardening: the post-yield stiffness ratio must be at least 0 and below "
                     "1, not " +
                     Quoted(v)};
             })
      .Value("--periods", [&](const std::string& v) { o.periods = cli::Periods(v); })
      .Value("--damping", [&](const std::string& v) { o.dampings = Dampings(v); })
      .Value("--scale", [&](const std::string& v) { o.scale = Number(v, "--scale"); })
      .Value("--dt", [&](const std::string& v) { o.dt = cli::TimeStep(v, "--dt"); })
      .Value("--units", [&](const std::string& v) { o.units = cli::UnitOption(v, "--units"); })
      .Value("--method",
             [&](const std::string& v) {
               if (v != "exact" && v != "classic" && v != "newmark")
                 throw SpectrumUsageError{"--method takes exact, classic or newmark, not " +
                                          Quoted(v)};
               // Both variables are set for each of the three names, so nothing of an earlier
               // --method would remain. "newmark" gives kExact here and is carried on by the flag
               // until CheckInelasticOptions.
               newmark = v == "newmark";
               o.method = v == "classic" ? SpectrumMethod::kClassic : SpectrumMethod::kExact;
             })
      .Value("--refine",
             [&](const std::string& v) {
               if (v != "auto" && v != "off")
                 throw SpectrumUsageError{"--refine takes auto or off, not " + Quoted(v)};
               refine = v == "auto" ? Refinement::kAuto : Refinement::kOff;
             })
      .Value("--output",
             [&](const std::string& v) {
               // Without this, --output with an empty value would count as a file name, since the
               // optional would be set.
               if (v.empty()) throw SpectrumUsageError{"--output needs a file name"};
               o.output = v;
             })
      .Value("--jobs",
             [&](const std::string& v) {
               // The range makes the cast to int lossless. It also keeps out 0, which in `jobs`
               // means one thread per core and is reached only by leaving the option out.
               o.jobs = static_cast<int>(cli::WholeNumber(v, "--jobs", 1, 9999));
             })
      .Operands([&](const std::string& v) { o.records.push_back(v); });
  parser.Parse(args);
  // Leaves before the checks on combinations, so --help works with no record named. The other
  // fields are not settled in that case: `refinement`, for one, still has its initial value.
  if (o.help) return o;
  // Runs ahead of the classic checks, so --ductility 2 --method classic --refine auto is told
  // about the method, not about the refinement.
  CheckInelasticOptions(o, newmark, hardening, refine.has_value());
  if (o.method == SpectrumMethod::kClassic) {
    // An empty optional does not equal kAuto, so only an explicit "auto" is refused; "off" is
    // accepted, as it is what the classic method gets anyway.
    if (refine == Refinement::kAuto)
      throw SpectrumUsageError{"--method classic takes peaks at the samples: no --refine auto"};
    if (o.rotd) throw SpectrumUsageError{"--rotd needs --method exact"};
  }
  // An explicit choice wins. Otherwise classic gets kOff and exact gets kAuto.
  o.refinement =
      refine.value_or(o.method == SpectrumMethod::kClassic ? Refinement::kOff : Refinement::kAuto);
  if (o.records.empty()) throw SpectrumUsageError{"no record given"};
  // Zero records would pass this test as an even number, so the check for an empty list has to
  // stand before it.
  if (o.rotd && o.records.size() % 2 != 0)
    throw SpectrumUsageError{"--rotd takes the records in pairs: give an even number of them"};
  // Counts the values of one record, however many records are given. The defaults make 111 x 1 =
  // 111; 999999 periods with 11 dampings make 10999989 and are refused, while exactly 1000000 is
  // accepted.
  const std::size_t values = o.periods.size() * o.dampings.size();
  if (values > kMostSpectrumValues)
    throw SpectrumUsageError{"--periods and --damping ask for " + std::to_string(values) +
                             " values per record, more than the " +
                             std::to_string(kMostSpectrumValues) + " a run computes"};
  // Has to wait for the full list of records, since --output may stand before them on the command
  // line.
  if (o.output) cli::CheckOutputIsNoInput("--output", *o.output, o.records);
  return o;
}

}  // namespace nj

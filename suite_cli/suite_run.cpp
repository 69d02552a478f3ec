// nj-sdof-suite's verbs: target, measures and match.
#include "suite_cli/suite_run.h"

#include <algorithm>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "cli/program_exit.h"
#include "design/target_text.h"
#include "measures/fourier_spectrum.h"
#include "measures/ground_motion_measures.h"
#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/shortest_number.h"
#include "presentation/measures_csv.h"
#include "presentation/scaled_records.h"
#include "presentation/spectrum_csv.h"
#include "presentation/suite_file.h"
#include "presentation/suite_inputs.h"
#include "presentation/suite_report.h"
#include "records/acceleration_unit.h"
#include "suite/gravity_units.h"
#include "suite_cli/suite_options.h"

namespace nj {
namespace {

// Carries out the target, measures and match verbs from parsed options and turns the outcome into
// an exit status. RunSuiteProgram picks the verb; target and match both start with ReadTarget,
// whose refusal ends the run before a record is read. Measures takes its records one at a time,
// while match loads them in groups, matches them together and then reports. Results are built as
// whole strings and handed to Emit, which reports success as a bool, so one failed output does not
// stop the next.
constexpr const char* kProgram = "nj-sdof-suite: ";

// The unit column: the record's unit, and with a scale other than 1 "*" and the scale.
std::string UnitText(AccelerationUnit unit, double scale) {
  return ScaledUnitText(UnitCsvText(unit), scale);
}

// A note about one record, its path shown with its control characters escaped.
void NoteOn(std::ostream& err, const std::string& path, const std::string& note) {
  err << kProgram << "note: \"" << ShownText(path) << "\": " << note << '\n';
}

// Writes to the file, or to `out` when there is none; false (and a message) on failure.
bool Emit(const std::optional<std::string>& file, const std::string& bytes, std::ostream& out,
          std::ostream& err) {
  try {
    if (file) {
      WriteWholeFile(*file, bytes);
    } else {
      // The flush is checked too, because a buffered stream may show a failed write only when it
      // is flushed.
      cli::WriteChecked(out, bytes);
      cli::FlushChecked(out);
    }
    return true;
  } catch (const std::exception& e) {
    err << kProgram << DisplayMessage(e.what()) << '\n';
    return false;
  }
}

// The --target text at the --damping; nothing (and the message) when it is refused.
std::optional<TargetSpectrum> ReadTarget(const SuiteProgramOptions& o, std::ostream& err) {
  try {
    // Parsing and the damping check share one try, so either refusal gives a message and nullopt,
    // which both callers turn into kExitUsage.
    TargetSpectrum target = TargetSpectrum::Parse(o.target);
    target.CheckDamping(o.match.damping);
    return target;
  } catch (const std::exception& e) {
    err << kProgram << DisplayMessage(e.what()) << '\n';
    return std::nullopt;
  }
}

int RunTarget(const SuiteProgramOptions& o, std::ostream& out, std::ostream& err) {
  const std::optional<TargetSpectrum> target = ReadTarget(o, err);
  if (!target) return cli::kExitUsage;
  std::string csv = "period,SA\n";
  bool left_out = false;
  for (double t : o.periods) {
    // A period the target does not define gets no row. The flag gives a single note after the loop
    // however many were skipped, and does not change the exit status.
    if (!target->Defined(t)) {
      left_out = true;
      continue;
    }
    AppendShortestNumber(csv, t);
    csv += ',';
    AppendShortestNumber(csv, target->Value(t, o.match.damping));
    csv += '\n';
  }
  if (left_out) err << kProgram << "note: " << target->Note() << '\n';
  return Emit(o.output, csv, out, err) ? 0 : 1;
}

int RunMeasures(const SuiteProgramOptions& o, std::ostream& out, std::ostream& err) {
  const SuiteInputOptions& inputs = o.inputs;
  std::string csv(kMeasuresCsvHeader);
  std::string fourier(kFourierCsvHeader);
  bool failed = false;
  for (const std::string& path : o.records) {
    try {
      const LoadedSuiteRecord r = LoadSuiteRecord(path, inputs, false);
      for (const std::string& note : r.notes) NoteOn(err, path, note);
      MeasureOptions mo;
      mo.dt = r.scaled.dt;
      // The samples are passed on in the record's own unit, with the factor that takes that unit
      // to m/s2 beside them.
      mo.unit_in_mps2 =
          AccelerationConversion(r.scaled.unit, AccelerationUnit::kMetrePerSecondSquared);
      mo.bracket_threshold_g = o.bracket_g;
      mo.threads = o.jobs;
      const GroundMotionMeasures m = ComputeGroundMotionMeasures(r.scaled.samples, mo);
      const std::string unit = UnitText(r.scaled.unit, o.inputs.scale);
      // Fourier rows are gathered apart and joined only after the measures row is in, so a record
      // whose spectrum throws leaves rows in neither table.
      std::string fourier_rows;
      if (o.fourier)
        AppendFourierCsvRows(fourier_rows, path, unit,
                             ComputeFourierAmplitudeSpectrum(r.scaled.samples, r.scaled.dt));
      AppendMeasuresCsvRow(csv, path, unit, r.scaled.dt, r.scaled.samples.size(), m);
      fourier += fourier_rows;
      for (const std::string& note : m.notes) NoteOn(err, path, note);
    } catch (const std::bad_alloc&) {
      // bad_alloc derives from std::exception, so this handler has to stand first; otherwise
      // running out of memory would be reported as a fault of one record.
      throw;
    } catch (const std::exception& e) {
      err << kProgram << DisplayMessage(SuiteRecordMessage(path, e)) << '\n';
      failed = true;
    }
  }
  bool written = Emit(o.output, csv, out, err);
  // Emit stands left of && so that it runs even when the first output failed; the other way round,
  // short-circuiting would skip the Fourier file.
  if (o.fourier) written = Emit(o.fourier, fourier, out, err) && written;
  return failed || !written ? 1 : 0;
}

// The scaled records and their index; false (and a message for each failure) when any failed.
bool WriteScaled(const SuiteProgramOptions& o, const SuiteResult& r,
                 const std::vector<LoadedRecordPtr>& records, std::ostream& err) {
  std::vector<std::string> failures;
  std::optional<std::string> error;
  // Neither an input nor a file the run has written is replaced by a scaled copy.
  std::vector<std::string> kept = o.records;
  if (const std::optional<std::string> target = TargetFileOf(o.target)) kept.push_back(*target);
  for (const std::optional<std::string>& file :
       {o.output, o.csv, o.spectra, o.fourier, o.save_suite})
    if (file) kept.push_back(*file);
  try {
    WriteScaledRecords(*o.write_scaled, r, records, kept, failures, o.scaled_files);
  } catch (const Error& e) {
    error = e.what();
  }
  // Failures collected before an Error ended the writing are still printed, with the Error's own
  // message last.
  if (error) failures.push_back(*error);
  for (const std::string& f : failures) err << kProgram << DisplayMessage(f) << '\n';
  return failures.empty();
}

// The origin the options give the record (--artificial, --adjusted, a suite file's recorded),
// or none: the file's own.
std::optional<SuiteOrigin> GivenOrigin(const SuiteProgramOptions& o, const std::string& path) {
  // Paths are compared as text, so a list entry has to be spelled as the record's path is.
  const auto named = [&path](const std::vector<std::string>& list) {
    return std::find(list.begin(), list.end(), path) != list.end();
  };
  // The order decides for a path in more than one list: artificial wins over adjusted, and
  // adjusted over recorded.
  if (named(o.artificial)) return SuiteOrigin::kArtificial;
  if (named(o.adjusted)) return SuiteOrigin::kAdjusted;
  if (named(o.recorded)) return SuiteOrigin::kRecorded;
  return std::nullopt;
}

SuiteOptions MatchOptionsOf(const SuiteProgramOptions& o) {
  SuiteOptions so = o.match;
  // --jobs replaces whatever thread count o.match holds; the other match settings pass through
  // unchanged.
  so.threads = o.jobs;
  return so;
}

int RunMatch(const SuiteProgramOptions& o, std::ostream& out, std::ostream& err) {
  const std::optional<TargetSpectrum> target = ReadTarget(o, err);
  if (!target) return cli::kExitUsage;
  // Records that cannot be read or have no unit are left out (and named); with --rotd a pair
  // is left out whole.
  const SuiteInputOptions& inputs = o.inputs;
  std::vector<SuiteRecord> records;
  // Counts lost records from three sources: those missing from the suite file, those left out
  // while loading, and those MatchSuite leaves out. Anything above 0 makes the exit status 1, and
  // the report receives the total.
  std::size_t failed = o.missing_records.size();
  for (const std::string& missing : o.missing_records)
    err << kProgram << "Suite file \"" << *o.suite << "\": the record \"" << missing
        << "\" is no longer there: left out\n";
  // Stays true without --save-suite. The suite file is written before loading, so it is there even
  // when no record turns out usable.
  bool saved = true;
  if (o.save_suite) {
    try {
      WriteSuiteFile(*o.save_suite, SuiteFileOf(o));
    } catch (const std::exception& e) {
      err << kProgram << DisplayMessage(e.what()) << '\n';
      saved = false;
    }
  }
  const RecordGroups groups = LoadRecordGroups(
      o.records, o.match.rotd ? 2 : static_cast<std::size_t>(o.match.components),
      [&](const std::string& path) -> LoadedRecordPtr {
        try {
          // Shared ownership keeps the loaded samples alive in groups.records, from which
          // WriteScaled later makes its copies without reading the files again.
          auto r = std::make_shared<const LoadedSuiteRecord>(LoadSuiteRecord(path, inputs, true));
          for (const std::string& note : r->notes) NoteOn(err, path, note);
          return r;
        } catch (const std::bad_alloc&) {
          throw;
        } catch (const std::exception& e) {
          err << kProgram << DisplayMessage(SuiteRecordMessage(path, e)) << '\n';
          // A null pointer tells LoadRecordGroups that this record failed; the message has already
          // been written.
          return nullptr;
        }
      });
  failed += groups.left_out;
  for (const LoadedRecordPtr& loaded : groups.records)
    records.push_back(SuiteMemberOf(*loaded, GivenOrigin(o, loaded->path())));
  if (records.empty()) {
    err << kProgram << "no record could be used\n";
    return 1;
  }
  const SuiteOptions so = MatchOptionsOf(o);
  SuiteResult result;
  try {
    result = MatchSuite(*target, records, so);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception& e) {
    err << kProgram << DisplayMessage(e.what()) << '\n';
    return 1;
  }
  for (const LeftOutMember& l : result.left_out) {
    err << kProgram << DisplayMessage(l.message) << '\n';
    // One member can hold several records, so records are added rather than members: 1 missing
    // record and then a left-out pair make 3.
    failed += l.records.size();
  }
  // The report inputs hold pointers to target, result and so, which must therefore stay alive and
  // in place until the last report text is built.
  SuiteReportInputs in;
  in.target = &*target;
  in.result = &result;
  in.options = &so;
  in.failed_records = failed;
  // One unit text per member, in the order of result.members.
  for (const SuiteMember& m : result.members) in.units.push_back(UnitText(m.unit, o.inputs.scale));
  // As in RunMeasures, each Emit comes before the && so that every requested output is tried, and
  // an earlier failure still reaches the exit status.
  bool ok = Emit(o.output, SuiteReport(in), out, err) && saved;
  if (o.csv) ok = Emit(o.csv, SuiteCsv(in), out, err) && ok;
  if (o.spectra) ok = Emit(o.spectra, SuiteSpectraCsv(in), out, err) && ok;
  if (o.write_scaled) ok = WriteScaled(o, result, groups.records, err) && ok;
  return failed > 0 || !ok ? 1 : 0;
}

}  // namespace

int RunSuiteProgram(const SuiteProgramOptions& o, std::ostream& out, std::ostream& err) {
  switch (o.verb) {
    case SuiteVerb::kTarget:
      return RunTarget(o, out, err);
    case SuiteVerb::kMeasures:
      return RunMeasures(o, out, err);
    case SuiteVerb::kMatch:
      return RunMatch(o, out, err);
  }
  // Reached only by a verb value that has no case above.
  return 2;
}

}  // namespace nj

// Writing a suite's scaled records and their index.
#include "presentation/scaled_records.h"

#include <sys/stat.h>

#include <cerrno>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "platform/checked_float.h"
#include "platform/error.h"
#include "platform/file_write.h"
#include "platform/same_file.h"
#include "platform/shortest_number.h"
#include "presentation/spectrum_csv.h"

namespace nj {

namespace {

// <stem>_scaled<extension>, "_2", "_3" ... before "_scaled" when the name (or, for opensees,
// the script beside it) is an input's or taken. `component` "_x", "_y", "_z" for components
// (before the extension; in PKPM's format the extension itself, .x, .y, .z), empty otherwise.
std::string ScaledName(const std::string& source, const std::string& component,
                       const std::string& folder, std::set<std::string>& taken,
                       const std::vector<std::string>& inputs, const ScaledRecordFiles& files) {
  // Only the last extension goes and the folder is dropped, so "a.b.txt" gives the stem "a.b", and
  // records of the same name from two folders meet in `taken`, where the second gets "_2".
  const std::string stem = std::filesystem::path(source).stem().string();
  const std::string default_extension(files.format ? RecordFileExtension(*files.format) : ".txt");
  const bool script = files.format == RecordFileFormat::kOpenSees;
  const bool pkpm_component = files.format == RecordFileFormat::kPkpm && !component.empty();
  // The underscore is cut off to make the extension: "_x" becomes ".x". The name below then leaves
  // the component out, so that it does not appear twice.
  const std::string extension = pkpm_component ? "." + component.substr(1) : default_extension;
  // Ends at the first n whose names are all clear. With an input "a_scaled.txt" in the folder,
  // "a.txt" fails at n = 1 and becomes "a_2_scaled.txt".
  for (int n = 1;; ++n) {
    const std::string name = stem + (n == 1 ? "" : "_" + std::to_string(n)) + "_scaled" +
                             (pkpm_component ? "" : component) + extension;
    std::vector<std::string> names = {name};
    if (script) names.push_back(std::filesystem::path(OpenSeesScriptPath(name)).string());
    bool clear = true;
    for (const std::string& each : names) {
      const std::string path = (std::filesystem::path(folder) / each).string();
      // Inputs can lie anywhere, so they are compared as files by full path; `taken` holds bare
      // names, since the copies all go to one folder. A file that merely exists there does not
      // block a name, so a second run with the same arguments picks the same names again.
      for (const std::string& i : inputs) clear = clear && !SameFile(path, i);
      clear = clear && !taken.count(each);
    }
    if (!clear) continue;
    // Reserved before anything is written: a copy that then fails keeps its name, and a later
    // record of the same stem still gets the next number.
    taken.insert(names.begin(), names.end());
    return name;
  }
}

// One record's copy at `path`, scaled by `factor`; the unit written.
AccelerationUnit WriteScaledCopy(const std::string& path, const LoadedSuiteRecord& rec,
                                 long double factor, const ScaledRecordFiles& files) {
  // The default form, used only when neither a format nor a unit is asked. A unit alone goes
  // through the record writer below, as kPlain.
  if (!files.format && files.unit == AccelerationUnit::kUnknown) {
    std::string text;
    text.reserve(rec.record.samples.size() * 24);
    for (long double a : rec.record.samples) {
      // Both operands are long double, so the product is narrowed to double just once; narrowing
      // the sample or the factor first could change the last digits.
      AppendShortestNumber(text, StoreDouble(a * factor));
      text += '\n';
    }
    WriteWholeFile(path, text);
    return rec.scaled.unit;
  }
  std::vector<double> values;
  values.reserve(rec.record.samples.size());
  for (long double a : rec.record.samples) values.push_back(StoreDouble(a * factor));
  RecordSeries series = SeriesOf(rec.record, values, rec.scaled.dt,
                                 std::filesystem::path(rec.path()).filename().string());
  // This is the unit the values are in now, while the options carry the one asked. The writer
  // converts between them: 0.2 in g asked in cm/s^2 comes out as 196.133.
  series.unit = rec.scaled.unit;
  const RecordWriteOptions written{files.format.value_or(RecordFileFormat::kPlain), files.unit};
  WriteRecordFile(path, series, written);
  return files.unit != AccelerationUnit::kUnknown ? files.unit : rec.scaled.unit;
}

// Input record k; `source` its path, set first (a record that cannot be loaded is named by it).
using RecordOf = std::function<LoadedRecordPtr(std::size_t k, std::string& source)>;

// The loop shared by the overloads of WriteScaledRecords, which differ in where `record_of` gets a
// record. A failure of one record goes to `failures` and the loop moves on; a folder or index
// error is thrown, with the failures so far already in the caller's vector.
void WriteScaled(const std::string& folder, const SuiteResult& r, const RecordOf& record_of,
                 const std::vector<std::string>& inputs, std::vector<std::string>& failures,
                 const ScaledRecordFiles& files) {
  // A folder that is already there is accepted. mkdir makes only the last level of the path, so a
  // missing parent is an error.
  if (mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST)
    throw Error(FileErrorMessage(FileAction::kCreate, folder, errno));
  std::string index = "file,source,dt,unit,scale\n";
  std::set<std::string> taken{"index.csv"};
  for (std::size_t j : r.chosen) {
    const SuiteMember& m = r.members[j];
    // c numbers the member's records and its component factors alike; where component_factors has
    // no element c, the member's single factor applies.
    for (std::size_t c = 0; c < m.records.size(); ++c) {
      // The principal horizontal component is x, the other horizontal y, the vertical z.
      std::string component;
      // The vertical is tested first, so index 2 is "_z" whatever `principal` holds. With
      // principal 1, records 0, 1 and 2 become "_y", "_x" and "_z".
      if (r.components > 1) component = c == 2 ? "_z" : c == m.principal ? "_x" : "_y";
      // Declared outside the try so that the handler can still name the record when loading it
      // throws.
      std::string source;
      try {
        const LoadedRecordPtr rec = record_of(m.records[c], source);
        // The values are the file's own, scaled once at extended precision by the product of
        // the input scale and the suite's factor.
        const long double factor =
            static_cast<long double>(rec->scale) *
            static_cast<long double>(c < m.component_factors.size() ? m.component_factors[c]
                                                                    : m.factor);
        const std::string name = ScaledName(source, component, folder, taken, inputs, files);
        const std::string path = (std::filesystem::path(folder) / name).string();
        AccelerationUnit unit;
        // A copy that cannot be written is named after itself, with the reason (a full disk),
        // not after the record it was read from.
        try {
          unit = WriteScaledCopy(path, *rec, factor, files);
        } catch (const Error& e) {
          failures.push_back("Scaled copy \"" + ShownPath(path) + "\" of \"" + source +
                             "\" not written: " + e.what());
          continue;
        }
        // Reached only once the copy is written, so a failed record leaves no row in the index.
        AppendCsvField(index, name);
        index += ",";
        AppendCsvField(index, source);
        // The unit is the one WriteScaledCopy returned, not necessarily the record's. The factor
        // is rounded to double for its text: scale 3 times 0.1 reads 0.30000000000000004.
        index += "," + ShortestNumberText(rec->scaled.dt) + "," + std::string(UnitCsvText(unit)) +
                 "," + ShortestNumberText(static_cast<double>(factor)) + "\n";
      } catch (const std::bad_alloc&) {
        // Running out of memory is not one record's failure, so it ends the run. This handler must
        // stay before the next, which would catch bad_alloc too.
        throw;
      } catch (const std::exception& e) {
        failures.push_back(SuiteRecordMessage(source, e));
      }
    }
  }
  const std::string index_path = (std::filesystem::path(folder) / "index.csv").string();
  // The index has a fixed name and cannot step aside with "_2" as a copy does, so a clash is an
  // error. The copies written by then stay in the folder.
  for (const std::string& i : inputs)
    if (SameFile(index_path, i))
      throw Error("\"" + index_path + "\" is one of the records: index not written");
  WriteWholeFile(index_path, index);
}

// The failures returned; an error raised after some carries them first.
std::vector<std::string> FailuresOf(const std::function<void(std::vector<std::string>&)>& write) {
  std::vector<std::string> failures;
  try {
    write(failures);
  } catch (const Error& e) {
    // With nothing to add, the original exception goes on unchanged.
    if (failures.empty()) throw;
    std::string message;
    for (const std::string& f : failures) message += f + "\n";
    throw Error(message + e.what());
  }
  return failures;
}

// Input record k of `sources`, loaded for its copy.
RecordOf Loading(const std::vector<std::string>& sources, const SuiteInputOptions& o) {
  // Holds references only: `sources` and `o` must outlive the returned function.
  return [&sources, &o](std::size_t k, std::string& source) {
    // Set before the load, which may throw, so that the failure message has a path.
    source = sources[k];
    // Loaded when its turn comes and released after its copy, so the records are not all in memory
    // together.
    return std::make_shared<const LoadedSuiteRecord>(LoadSuiteRecord(sources[k], o, false));
  };
}

}  // namespace

void WriteScaledRecords(const std::string& folder, const SuiteResult& result,
                        const std::vector<LoadedRecordPtr>& records,
                        const std::vector<std::string>& inputs, std::vector<std::string>& failures,
                        const ScaledRecordFiles& files) {
  WriteScaled(
      folder, result,
      [&records](std::size_t k, std::string& source) {
        source = records[k]->path();
        return records[k];
      },
      inputs, failures, files);
}

std::vector<std::string> WriteScaledRecords(const std::string& folder, const SuiteResult& result,
                                            const std::vector<LoadedRecordPtr>& records,
                                            const std::vector<std::string>& inputs,
                                            const ScaledRecordFiles& files) {
  return FailuresOf([&](std::vector<std::string>& failures) {
    // The extra `failures` argument selects the overload that fills a vector, so this does not
    // call itself.
    WriteScaledRecords(folder, result, records, inputs, failures, files);
  });
}

void WriteScaledRecords(const std::string& folder, const SuiteResult& result,
                        const std::vector<std::string>& sources, const SuiteInputOptions& options,
                        const std::vector<std::string>& inputs, std::vector<std::string>& failures,
                        const ScaledRecordFiles& files) {
  WriteScaled(folder, result, Loading(sources, options), inputs, failures, files);
}

std::vector<std::string> WriteScaledRecords(const std::string& folder, const SuiteResult& result,
                                            const std::vector<std::string>& sources,
                                            const SuiteInputOptions& options,
                                            const std::vector<std::string>& inputs,
                                            const ScaledRecordFiles& files) {
  return FailuresOf([&](std::vector<std::string>& failures) {
    WriteScaledRecords(folder, result, sources, options, inputs, failures, files);
  });
}

}  // namespace nj

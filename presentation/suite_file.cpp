// The suite file: JSON by nlohmann-json, versioned, with record paths relative to the file.
#include "presentation/suite_file.h"

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/error.h"
#include "platform/file_read.h"
#include "platform/file_write.h"
#include "records/acceleration_unit.h"

namespace nj {

namespace {

using Json = nlohmann::ordered_json;  // the keys in the order written
namespace fs = std::filesystem;

// SuiteFileText writes this and CheckedDocument compares it exactly, so changing it would make
// files already saved unreadable.
constexpr const char* kFormat = "nj-sdof suite";

// Made absolute and normal so that it can be compared name by name with a record's path in the
// same form. A bare file name gives the working folder.
fs::path Folder(const std::string& file_path) {
  return fs::absolute(fs::path(file_path)).parent_path().lexically_normal();
}

// The record's path as the file keeps it: relative to the file's folder where it can be.
std::string StoredPath(const std::string& path, const std::string& file_path) {
  // lexically_relative compares names without looking at the disk, so both sides must be absolute
  // and free of "." and "..". For a file in suite/, suite/rec/a.AT2 becomes rec/a.AT2 and
  // other/c.txt becomes ../other/c.txt.
  const fs::path absolute = fs::absolute(fs::path(path)).lexically_normal();
  const fs::path relative = absolute.lexically_relative(Folder(file_path));
  // The relative path is empty when none can be formed, as between two Windows drives; the
  // absolute one is then stored.
  return (relative.empty() ? absolute : relative).generic_string();
}

// The record's path as the program uses it: the stored one from the file's own folder, as the
// file's path was given (so a file named relatively gives records named relatively).
std::string UsedPath(const std::string& stored, const std::string& file_path) {
  const fs::path p(stored);
  // An absolute stored path ignores the suite file's place. A relative one is joined to the folder
  // and tidied, so moved/ with ../other/c.txt gives other/c.txt.
  if (p.is_absolute()) return p.lexically_normal().string();
  return (fs::path(file_path).parent_path() / p).lexically_normal().string();
}

Json Optional(const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); }

std::string_view UnitName(AccelerationUnit unit) { return UnitCsvText(unit); }

// Checks JSON values and turns them into C++ ones, throwing an Error that names the file and the
// key. It holds only the file's name; the values are passed in by the reading functions below.
class Reader {
 public:
  explicit Reader(std::string file) : file_(std::move(file)) {}

  // NotOurs and Bad never return, so callers go on after a failed check without an else and may
  // take the value as good.
  [[noreturn]] void NotOurs(const std::string& reason) const {
    throw Error("Suite file \"" + file_ + "\" is not an nj-sdof suite file: " + reason);
  }
  [[noreturn]] void Bad(const std::string& key, const std::string& what) const {
    throw Error("Suite file \"" + file_ + "\": \"" + key + "\" must be " + what);
  }

  // `key` is looked up in the object, while `name` is the full dotted name for the message, such
  // as options.damping. The result refers into `object`, which must outlive it.
  const Json& Member(const Json& object, const char* key, const std::string& name) const {
    const auto it = object.find(key);
    if (it == object.end())
      throw Error("Suite file \"" + file_ + "\": \"" + name + "\" is missing");
    return *it;
  }
  // Whole numbers are accepted too, so a period written as 1 reads as 1.0.
  double Number(const Json& v, const std::string& key) const {
    if (!v.is_number()) Bad(key, "a number");
    return v.get<double>();
  }
  std::optional<double> OptionalNumber(const Json& v, const std::string& key) const {
    if (v.is_null()) return std::nullopt;
    return Number(v, key);
  }
  bool Bool(const Json& v, const std::string& key) const {
    if (!v.is_boolean()) Bad(key, "true or false");
    return v.get<bool>();
  }
  std::string Text(const Json& v, const std::string& key) const {
    if (!v.is_string()) Bad(key, "a text");
    return v.get<std::string>();
  }
  // The parser marks a whole number without a minus sign as unsigned, so 7 passes while -1 and 7.0
  // are refused.
  std::size_t Count(const Json& v, const std::string& key) const {
    if (!v.is_number_unsigned()) Bad(key, "a whole number, 0 or more");
    return v.get<std::size_t>();
  }
  // The size is checked before the items are touched. Either item failing is reported under the
  // pair's own key.
  std::pair<double, double> Pair(const Json& v, const std::string& key) const {
    if (!v.is_array() || v.size() != 2) Bad(key, "two numbers");
    return {Number(v[0], key), Number(v[1], key)};
  }

 private:
  std::string file_;
};

// The parsed text, once it says it is a suite file of a version this program reads.
Json CheckedDocument(const Reader& in, const std::string& text, const std::string& file_path) {
  Json j;
  // The library's parse error becomes the suite file's own message with the byte where it stopped:
  // a CSV text starting with "period" fails at byte 1.
  try {
    j = Json::parse(text);
  } catch (const Json::parse_error& e) {
    in.NotOurs("no JSON text (at byte " + std::to_string(e.byte) + ")");
  }
  // The format is checked before anything else, so some other JSON file is called not a suite file
  // and not one with a missing key. The object test comes first because the key lookups need an
  // object.
  if (!j.is_object() || !j.contains("format") || j["format"] != kFormat)
    in.NotOurs("it does not say \"format\": \"" + std::string(kFormat) + "\"");
  const Json& version = in.Member(j, "version", "version");
  if (!version.is_number_integer() || version.get<long long>() < 1)
    in.Bad("version", "a whole number from 1");
  // A later version is refused before its other members are read, since they may differ. A file
  // with only the format and version 2 gets this message and not one about a missing target.
  if (version.get<long long>() > kSuiteFileVersion)
    throw Error("Suite file \"" + file_path + "\" is of version " +
                std::to_string(version.get<long long>()) + "; this program reads version " +
                std::to_string(kSuiteFileVersion) + " and earlier");
  return j;
}

// The options of the match: structure periods, damping, range, method, PGA and lift.
void ReadMatchOptions(const Reader& in, const Json& o, SuiteOptions& s) {
  const Json& periods = in.Member(o, "structure_periods", "options.structure_periods");
  if (!periods.is_array()) in.Bad("options.structure_periods", "a list of periods");
  for (const Json& t : periods) {
    // Periods are added to what `s` already holds, so the caller passes fresh options. Each is
    // checked as it is added: [1, -2] fails at the second.
    s.structure_periods.push_back(in.Number(t, "options.structure_periods"));
    if (!(s.structure_periods.back() > 0))
      in.Bad("options.structure_periods", "a list of positive periods");
  }
  s.damping = in.Number(in.Member(o, "damping", "options.damping"), "options.damping");
  if (!(s.damping >= 0 && s.damping < 1)) in.Bad("options.damping", "a ratio from 0 to below 1");
  // Null leaves the range unset. A given range needs two different ends: [0.1, 3] passes and [1,
  // 1] does not.
  if (const Json& r = in.Member(o, "range", "options.range"); !r.is_null()) {
    const auto [from, to] = in.Pair(r, "options.range");
    if (!(from > 0 && to > from)) in.Bad("options.range", "[FROM, TO] with 0 < FROM < TO");
    s.range = PeriodRange{from, to};
  }
  // Null means no method chosen, which differs from the method named "none". An unknown name also
  // gives an empty result, so without the check below it would pass for null.
  if (const Json& m = in.Member(o, "method", "options.method"); !m.is_null()) {
    s.method = ScalingMethodFromName(in.Text(m, "options.method"));
    if (!s.method) in.Bad("options.method", "pga, period, mse, none or null");
  }
  s.target_pga = in.OptionalNumber(in.Member(o, "pga", "options.pga"), "options.pga");
  if (s.target_pga && !(*s.target_pga > 0)) in.Bad("options.pga", "a positive number in g or null");
  s.lift = in.Bool(in.Member(o, "lift", "options.lift"), "options.lift");
}

// The options of the set: RotD pairs, components, principal, selection and factor limits.
void ReadSetOptions(const Reader& in, const Json& o, SuiteOptions& s) {
  s.rotd = in.Bool(in.Member(o, "rotd", "options.rotd"), "options.rotd");
  const std::size_t components =
      in.Count(in.Member(o, "components", "options.components"), "options.components");
  // The bounds are checked on the wide unsigned count, before it is narrowed to int, so a huge
  // number cannot turn into a valid one.
  if (components < 1 || components > 3) in.Bad("options.components", "1, 2 or 3");
  s.components = static_cast<int>(components);
  const std::string principal =
      in.Text(in.Member(o, "principal", "options.principal"), "options.principal");
  // Any other text has to be stopped here, because the comparison below would quietly read it as
  // "larger".
  if (principal != "larger" && principal != "first")
    in.Bad("options.principal", "\"larger\" or \"first\"");
  s.principal_first = principal == "first";
  s.select = in.Count(in.Member(o, "select", "options.select"), "options.select");
  // Both limits are set from one pair. Unlike the ends of the range they may be equal.
  std::tie(s.factor_low, s.factor_high) =
      in.Pair(in.Member(o, "factor_limits", "options.factor_limits"), "options.factor_limits");
  if (!(s.factor_low > 0 && s.factor_high >= s.factor_low))
    in.Bad("options.factor_limits", "[LOW, HIGH] with 0 < LOW <= HIGH");
}

// The options of reading the records: time step, units and scale.
void ReadRecordOptions(const Reader& in, const Json& o, SuiteInputOptions& s) {
  s.dt = in.OptionalNumber(in.Member(o, "dt", "options.dt"), "options.dt");
  if (s.dt && !(*s.dt > 0)) in.Bad("options.dt", "a positive number of seconds or null");
  // Null leaves the unit as it was. A text that names no unit ends as kUnknown and is refused, so
  // a misspelt unit is not taken for none given.
  if (const Json& u = in.Member(o, "units", "options.units"); !u.is_null()) {
    const std::string unit = in.Text(u, "options.units");
    s.units = ParseAccelerationUnit(unit).value_or(AccelerationUnit::kUnknown);
    if (s.units == AccelerationUnit::kUnknown)
      in.Bad("options.units", "a unit (" + std::string(kAccelerationUnitChoices) + ") or null");
  }
  s.scale = in.Number(in.Member(o, "scale", "options.scale"), "options.scale");
  // Only finiteness is asked of the scale; zero and negative values pass.
  if (!std::isfinite(s.scale)) in.Bad("options.scale", "a finite number");
}

// The report's fields, each optional.
void ReadReportFields(const Reader& in, const Json& r, SuiteReportFields& report) {
  if (!r.is_object()) in.Bad("report", "an object");
  // Each key is paired with the member it fills. The object is const, and looking up an absent key
  // with [] on it is undefined, so `contains` must come first; an absent key leaves its field
  // alone.
  for (auto [key, field] :
       {std::pair{"project", &report.project}, std::pair{"engineer", &report.engineer},
        std::pair{"date", &report.date}})
    if (r.contains(key)) *field = in.Text(r[key], std::string("report.") + key);
}

// One record: its path as used, whether ticked, and its origin if the file names one.
SuiteFileRecord ReadRecord(const Reader& in, const Json& r, const std::string& file_path) {
  if (!r.is_object()) in.Bad("records", "a list of objects");
  SuiteFileRecord record;
  record.path = UsedPath(in.Text(in.Member(r, "path", "records.path"), "records.path"), file_path);
  if (r.contains("ticked")) record.ticked = in.Bool(r["ticked"], "records.ticked");
  if (r.contains("origin")) {
    const std::string origin = in.Text(r["origin"], "records.origin");
    // The names are compared through SuiteOriginName, which SuiteFileText also writes with, so the
    // two directions agree. The flag tells an unknown name from a match.
    bool known = false;
    for (SuiteOrigin k : {SuiteOrigin::kRecorded, SuiteOrigin::kArtificial, SuiteOrigin::kAdjusted})
      if (origin == SuiteOriginName(k)) {
        record.origin = k;
        known = true;
      }
    if (!known) in.Bad("records.origin", "\"recorded\", \"artificial\" or \"adjusted\"");
  }
  return record;
}

// The "options" object: the match's options, then the records' time step, units and scale.
Json OptionsJson(const SuiteOptions& s, const SuiteInputOptions& inputs) {
  Json options = Json::object();
  options["structure_periods"] = s.structure_periods;
  options["damping"] = s.damping;
  options["range"] = s.range ? Json::array({s.range->from, s.range->to}) : Json(nullptr);
  options["method"] = s.method ? Json(std::string(ScalingMethodName(*s.method))) : Json(nullptr);
  options["pga"] = Optional(s.target_pga);
  options["lift"] = s.lift;
  options["rotd"] = s.rotd;
  options["components"] = s.components;
  options["principal"] = s.principal_first ? "first" : "larger";
  options["select"] = s.select;
  options["factor_limits"] = Json::array({s.factor_low, s.factor_high});
  options["dt"] = Optional(inputs.dt);
  // An unknown unit is written as null, since ReadRecordOptions refuses a text that does not name
  // a unit.
  options["units"] = inputs.units == AccelerationUnit::kUnknown
                         ? Json(nullptr)
                         : Json(std::string(UnitName(inputs.units)));
  options["scale"] = inputs.scale;
  return options;
}

}  // namespace

// Records are written in their given order, and "origin" only when it was given, because
// ReadRecord takes its absence to mean none.
std::string SuiteFileText(const SuiteFile& s, const std::string& file_path) {
  Json records = Json::array();
  for (const SuiteFileRecord& r : s.records) {
    // The library turns a braced list of pairs that each begin with a text into an object, here
    // and for the whole file below.
    Json record = {{"path", StoredPath(r.path, file_path)}, {"ticked", r.ticked}};
    if (r.origin) record["origin"] = std::string(SuiteOriginName(*r.origin));
    records.push_back(record);
  }
  Json file = {
      {"format", kFormat},
      {"version", kSuiteFileVersion},
      {"target", s.target},
      {"options", OptionsJson(s.options, s.inputs)},
      {"report",
       {{"project", s.report.project}, {"engineer", s.report.engineer}, {"date", s.report.date}}},
      {"records", records}};
  // Two spaces of indent and one closing line break. The library throws here on text that is not
  // valid UTF-8.
  return file.dump(2) + "\n";
}

// The whole text is made before the write is called, so a failure in making it leaves a file
// already at this path untouched.
void WriteSuiteFile(const std::string& file_path, const SuiteFile& suite) {
  WriteWholeFile(file_path, SuiteFileText(suite, file_path));
}

// Checks the format and version, then the target, options, report and records, and stops at the
// first value that fails. `file_path` serves for messages and for finding the records; the suite
// file itself is not opened.
OpenedSuiteFile ParseSuiteFile(const std::string& text, const std::string& file_path) {
  const Reader in(file_path);
  // The document is kept for the whole function because `o` and `records` below refer into it.
  const Json j = CheckedDocument(in, text, file_path);
  OpenedSuiteFile out;
  SuiteFile& s = out.suite;
  s.target = in.Text(in.Member(j, "target", "target"), "target");
  const Json& o = in.Member(j, "options", "options");
  if (!o.is_object()) in.Bad("options", "an object");
  // The three readers share one "options" object, each taking its own keys.
  ReadMatchOptions(in, o, s.options);
  ReadSetOptions(in, o, s.options);
  ReadRecordOptions(in, o, s.inputs);
  if (j.contains("report")) ReadReportFields(in, j["report"], s.report);
  const Json& records = in.Member(j, "records", "records");
  if (!records.is_array()) in.Bad("records", "a list");
  for (const Json& r : records) {
    SuiteFileRecord record = ReadRecord(in, r, file_path);
    // With an error code the lookup does not throw. A record that is not found goes to `missing`
    // under the path that was tried, and reading goes on.
    std::error_code ec;
    if (!fs::exists(fs::path(record.path), ec))
      out.missing.push_back(record.path);
    else
      s.records.push_back(std::move(record));
  }
  return out;
}

// The bytes are copied into a string of their own while `bytes` still holds them, then parsed with
// the same path they were read from.
OpenedSuiteFile ReadSuiteFile(const std::string& file_path) {
  const FileBytes bytes = ReadWholeFile(file_path);
  return ParseSuiteFile(std::string(bytes.View()), file_path);
}

}  // namespace nj

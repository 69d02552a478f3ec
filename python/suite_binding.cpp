// match: a suite of records matched to a target, as nj-sdof-suite match does it.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

#include "design/target_spectrum.h"
#include "platform/error.h"
#include "presentation/suite_inputs.h"
#include "python/bindings.h"
#include "python/numpy_arrays.h"
#include "python/python_errors.h"
#include "python/time_step.h"
#include "records/acceleration_unit.h"
#include "suite/suite_match.h"

namespace py = pybind11;

namespace nj::python {
namespace {

// Matches a suite of records to a target spectrum and returns the outcome as plain Python dicts,
// lists and arrays. MatchOf drives it: SuiteOf and MemberOf copy the records into C++ values,
// MatchOptionsOf checks the settings, MatchSuite runs without the GIL, and ResultDictOf converts
// the result. Python objects are touched before and after that released block but not within it.
// UnitOf serves both the unit argument and a record's own unit, with None standing for an unknown
// unit in either place.
AccelerationUnit UnitOf(const py::object& unit) {
  if (unit.is_none()) return AccelerationUnit::kUnknown;
  const std::string text = unit.cast<std::string>();
  if (const std::optional<AccelerationUnit> u = ParseAccelerationUnit(text)) return *u;
  throw py::value_error(std::string("unit must be ") + kAccelerationUnitChoices +
                        " or None, not \"" + text + "\"");
}

// A record of the suite: a path (read as read_record reads it, times scale) or a Record. The
// time step and unit the record does not state come from dt and unit, by the programs' rule
// (GivenDtAndUnit): a record that states its own keeps it, and a UserWarning says so when the
// one given contradicts it.
SuiteRecord MemberOf(py::handle item, const py::object& dt, const py::object& unit, double scale) {
  // The Record class and read_record are reached through the Python module itself. Once the module
  // is loaded, this import is just a lookup, so repeating it for each record costs little.
  py::module_ module = py::module_::import("njsdof");
  // A Record is used as it stands, and reinterpret_borrow adds the reference that keeps it alive
  // here. Anything else goes to read_record as a path. Only that branch receives scale, so with
  // scale=2 a path is read at double size while a Record keeps its samples unchanged.
  py::object record = py::isinstance(item, module.attr("Record"))
                          ? py::reinterpret_borrow<py::object>(item)
                          : module.attr("read_record")(item, py::none(), scale);
  SuiteRecord r;
  r.name = FilePathOf(record.attr("path"), "records");
  // The local array keeps the buffer alive while it is copied. The copy is needed: the engine
  // later runs without the GIL and must not depend on memory that Python code could change or
  // free.
  const auto samples = record.attr("samples").cast<InputArray>();
  r.samples.assign(samples.data(), samples.data() + samples.size());
  py::object own_dt = record.attr("dt");
  // A time step must come from somewhere, so the case with neither source is refused before
  // GivenDtAndUnit is called. A missing unit does not stop here; it travels on as kUnknown.
  if (own_dt.is_none() && dt.is_none())
    throw py::value_error("Record \"" + r.name + "\" states no time step: give one with dt");
  SuiteInputOptions given;
  if (!dt.is_none()) given.dt = dt.cast<double>();
  given.units = UnitOf(unit);
  // These are the names of the Python arguments, in place of the command-line options a program
  // would name.
  given.dt_name = "dt";
  given.units_name = "unit";
  // An empty optional keeps "the record states none" apart from any real number, so a dt given by
  // the caller can stand in for it.
  const std::optional<double> stated =
      own_dt.is_none() ? std::nullopt : std::optional<double>(own_dt.cast<double>());
  // For example, a Record with dt None and an argument dt=0.01 passes an empty stated value and
  // given.dt = 0.01, while a Record with its own 0.005 passes both and the rule decides, adding a
  // note where they contradict.
  const DtAndUnit taken = GivenDtAndUnit(stated, UnitOf(record.attr("unit")), given);
  for (const std::string& note : taken.notes) {
    const std::string text = "Record \"" + ShownText(r.name) + "\" " + note;
    // PyErr_WarnEx returns nonzero when the caller's warning filter turns warnings into errors. A
    // Python exception is then already set and has to be thrown on, as further Python calls must
    // not run with it pending.
    if (PyErr_WarnEx(PyExc_UserWarning, text.c_str(), 1) != 0) throw py::error_already_set();
  }
  r.dt = taken.dt;
  r.unit = taken.unit;
  r.event = record.attr("event").cast<std::string>();
  r.station = record.attr("station").cast<std::string>();
  const std::string origin = record.attr("origin").cast<std::string>();
  // Only the two exact words are singled out; any other text, an empty one included, counts as
  // recorded. SuiteOf may still override this through the artificial list.
  r.origin = origin == "artificial" ? SuiteOrigin::kArtificial
             : origin == "adjusted" ? SuiteOrigin::kAdjusted
                                    : SuiteOrigin::kRecorded;
  return r;
}

// The order of the checks is kept, one dict each, so a caller can go through them as the engine
// listed them.
py::list ChecksOf(const std::vector<SuiteCheck>& checks) {
  py::list out;
  for (const SuiteCheck& c : checks) {
    py::dict d;
    d["rule"] = c.rule;
    d["result"] = c.result;
    d["statistic"] = c.statistic;
    d["source"] = c.source;
    d["pass"] = c.pass;
    out.append(d);
  }
  return out;
}

// The records of the suite in their order, those `artificial` names marked so.
std::vector<SuiteRecord> SuiteOf(py::iterable records, const std::vector<std::size_t>& artificial,
                                 const py::object& dt, const py::object& unit, double scale) {
  std::vector<SuiteRecord> suite;
  // The iterable is walked once, so a generator works too. An error in any record ends the call,
  // and no partial suite is returned.
  for (py::handle item : records) suite.push_back(MemberOf(item, dt, unit, scale));
  for (std::size_t i : artificial) {
    // Indices count from 0 in the order of records, so the whole suite must be built before they
    // can be tested. With 3 records, 2 is the last valid index and 3 is refused. Naming a record
    // twice does no harm, as the same value is set again.
    if (i >= suite.size())
      throw py::value_error("artificial names record " + std::to_string(i) + " of " +
                            std::to_string(suite.size()));
    suite[i].origin = SuiteOrigin::kArtificial;
  }
  return suite;
}

// Checks the words and counts that have a fixed set of choices and copies the rest. Structure
// periods, damping, the range, the target PGA and the factor limits are passed on unchecked, so
// any rule about them belongs to the engine.
SuiteOptions MatchOptionsOf(const std::vector<double>& structure_periods, double damping,
                            const std::optional<std::string>& method,
                            const std::optional<std::pair<double, double>>& period_range,
                            const std::optional<double>& target_pga, bool lift, bool rotd,
                            int components, const std::string& principal, std::size_t select,
                            std::pair<double, double> factor_limits, int threads) {
  if (components != 1 && components != 2 && components != 3)
    throw py::value_error("components must be 1, 2 (H1 H2) or 3 (H1 H2 V), not " +
                          std::to_string(components));
  if (principal != "larger" && principal != "first")
    throw py::value_error("principal must be \"larger\" or \"first\", not \"" + principal + "\"");
  SuiteOptions o;
  o.structure_periods = structure_periods;
  o.damping = damping;
  // Without a period_range the field keeps its default, which leaves the range to be worked out
  // from the structure periods.
  if (period_range) o.range = PeriodRange{period_range->first, period_range->second};
  if (method) {
    // Two empty states must not be mixed up. With method=None this block is skipped and o.method
    // stays unset, so the engine chooses; an unknown word also yields an empty optional, but here
    // it is refused instead of passing as "choose for me".
    o.method = ScalingMethodFromName(*method);
    if (!o.method)
      throw py::value_error("method must be \"pga\", \"period\", \"mse\" or \"none\", not \"" +
                            *method + "\"");
  }
  o.target_pga = target_pga;
  o.lift = lift;
  o.rotd = rotd;
  o.components = components;
  // A bool is enough because the check above has let through only "larger" and "first".
  o.principal_first = principal == "first";
  o.select = select;
  o.factor_low = factor_limits.first;
  o.factor_high = factor_limits.second;
  if (threads < 0) throw py::value_error("threads must be 0 (one per core) or more");
  CheckThreads(threads);
  o.threads = threads;
  return o;
}

// A record (pair) that could not be scaled is left out, named in a warning and in left_out.
py::list LeftOutOf(const std::vector<LeftOutMember>& members) {
  py::list left_out;
  for (const LeftOutMember& l : members) {
    py::dict d;
    d["name"] = l.name;
    d["reason"] = DisplayMessage(l.message);
    left_out.append(d);
    // When the warning filter raises errors, the first left-out record ends the whole call with
    // that exception, although the match has already been computed, and no dict is returned.
    if (PyErr_WarnEx(PyExc_UserWarning, DisplayMessage(l.message).c_str(), 1) != 0)
      throw py::error_already_set();
  }
  return left_out;
}

// Takes the member by non-const reference because psa_g and ratios are moved into their arrays.
// Call it once per member and do not read those two vectors afterwards.
py::dict MemberDictOf(SuiteMember& m) {
  py::dict d;
  d["name"] = m.name;
  // Both branches are wrapped in py::object since the conditional operator needs one common type.
  // Unknown becomes None, the reverse of what UnitOf does on the way in.
  d["unit"] = m.unit == AccelerationUnit::kUnknown ? py::object(py::none())
                                                   : py::object(py::str(UnitCsvText(m.unit)));
  d["pga_g"] = m.pga_g;
  d["effective_duration"] = m.effective_duration;
  d["psa_g"] = ToArray(std::move(m.psa_g));
  d["own_factor"] = m.own_factor;
  d["mse"] = m.mse;
  d["within_limits"] = m.within_limits;
  d["long_enough"] = m.long_enough;
  d["rank"] = m.rank;
  d["out_reason"] = m.out_reason;
  d["origin"] = std::string(SuiteOriginName(m.origin));
  d["principal"] = m.principal;
  d["component_pga_g"] = m.component_pga_g;
  d["component_factors"] = m.component_factors;
  d["chosen"] = m.chosen;
  d["factor"] = m.factor;
  d["factor_flagged"] = m.factor_flagged;
  d["ratios"] = ToArray(std::move(m.ratios));
  return d;
}

// Consumes the result: the grid, mean and ratio vectors are moved out, so r must not be used after
// this call. The warnings for left-out records come first, before any data is moved or converted.
py::dict ResultDictOf(SuiteResult& r) {
  py::list left_out = LeftOutOf(r.left_out);
  py::list members;
  for (SuiteMember& m : r.members) members.append(MemberDictOf(m));
  py::dict out;
  out["periods"] = ToArray(std::move(r.grid.periods));
  out["target"] = ToArray(std::move(r.grid.target));
  out["range"] = py::make_tuple(r.grid.range.from, r.grid.range.to);
  out["principal"] = py::cast(r.grid.principal);
  out["method"] = std::string(ScalingMethodName(r.method));
  // None tells the caller that there is no target PGA, which a number such as 0 could not do
  // clearly.
  out["target_pga_g"] = r.target_pga_g ? py::object(py::float_(*r.target_pga_g)) : py::none();
  out["lift"] = r.lift;
  out["members"] = members;
  out["left_out"] = left_out;
  out["chosen"] = py::cast(r.chosen);
  out["mean"] = ToArray(std::move(r.mean));
  out["mean_ratios"] = ToArray(std::move(r.mean_ratios));
  out["mean_pga_g"] = r.mean_pga_g;
  out["checks"] = ChecksOf(r.checks);
  out["summary"] = CheckSummary(r.checks);
  // The notes of the match grid come first and those of the match follow, joined in a copy so that
  // Python sees a single list.
  std::vector<std::string> notes = r.grid.notes;
  notes.insert(notes.end(), r.notes.begin(), r.notes.end());
  out["notes"] = notes;
  return out;
}

py::dict MatchOf(py::iterable records, const std::string& target_text,
                 const std::vector<double>& structure_periods, double damping,
                 const std::optional<std::string>& method,
                 const std::optional<std::pair<double, double>>& period_range,
                 const std::optional<double>& target_pga, bool lift, bool rotd, int components,
                 const std::string& principal, const std::vector<std::size_t>& artificial,
                 std::size_t select, std::pair<double, double> factor_limits, py::object dt,
                 py::object unit, double scale, int threads) {
  // The common dt is tested once, ahead of reading any file. The settings are checked only after
  // the suite is loaded, so a wrong option word shows up once every record has been read.
  if (!dt.is_none()) CheckTimeStep(dt.cast<double>(), "dt");
  const std::vector<SuiteRecord> suite = SuiteOf(records, artificial, dt, unit, scale);
  const SuiteOptions o =
      MatchOptionsOf(structure_periods, damping, method, period_range, target_pga, lift, rotd,
                     components, principal, select, factor_limits, threads);
  // Declared outside the block so that the result outlives the released section. The GIL is taken
  // back when the block ends, also when Parse or MatchSuite throws, so both the error translation
  // and ResultDictOf run with it held.
  SuiteResult r;
  {
    py::gil_scoped_release release;
    const TargetSpectrum target = TargetSpectrum::Parse(target_text);
    r = MatchSuite(target, suite, o);
  }
  return ResultDictOf(r);
}

}  // namespace

// The None defaults reach MatchOf as empty optionals for method, period_range and target_pga, but
// as real None objects for dt and unit, which is why the code tests those two with is_none(). The
// py::arg list must keep the order of MatchOf's parameters.
void BindSuite(py::module_& m) {
  m.def("match", &MatchOf, py::arg("records"), py::arg("target"), py::arg("structure_periods"),
        py::arg("damping") = 0.05, py::arg("method") = py::none(),
        py::arg("period_range") = py::none(), py::arg("target_pga") = py::none(),
        py::arg("lift") = false, py::arg("rotd") = false, py::arg("components") = 1,
        py::arg("principal") = "larger", py::arg("artificial") = std::vector<std::size_t>{},
        py::arg("select") = 0, py::arg("factor_limits") = std::make_pair(0.25, 4.0),
        py::arg("dt") = py::none(), py::arg("unit") = py::none(), py::arg("scale") = 1.0,
        py::arg("threads") = 0,
        R"(Match a suite of records to a target spectrum, as nj-sdof-suite match does.

match(records, target, structure_periods, damping=0.05, method=None,
      period_range=None, target_pga=None, lift=False, rotd=False, components=1,
      principal="larger", artificial=(), select=0, factor_limits=(0.25, 4.0),
      dt=None, unit=None, scale=1.0, threads=0) -> dict

records            paths (read as read_record reads them, times scale) or
                   Record objects; dt and unit stand in for what a record does
                   not state (unit "g", "m/s2", "cm/s2" or "gal", "mm/s2":
                   the unit is needed).
target             the target's text, as for target().
structure_periods  T1, T2, ... (s), T1 first.
The match grid: 100 periods spaced evenly in log T over period_range (from,
to), by default 0.2*min(Ti) to 2*max(Ti), with the Ti added, cut to where the
target is defined. PSA (g) by the exact method with refinement at `damping`;
with rotd the records pair up (1st+2nd, ...) and each pair's RotD100 is used.
method   "pga": f = target PGA / record PGA (GB 50011's default; target_pga
         in g for targets that give none); "period": S_t(T1)/S_r(T1); "mse"
         (default otherwise): ln f = mean of ln(S_t/S_r), PEER's least mean
         squared error of ln SA; "none": f = 1.
components  2 (H1 H2) or 3 (H1 H2 V): the records in twos or threes; the
         principal horizontal (the one of larger PGA, or the first with
         principal="first") is scaled by the method, the other horizontal to 0.85
         of its scaled PGA and the vertical to 0.65 (GB 50011); the spectra are
         the principal components'.
artificial  indices of the records that are artificial (GB 50011 asks at
         least 2/3 real).
select   > 0: the `select` members of smallest MSE among those that pass every
         per-record rule (GB 50011's effective duration; factor_limits for the
         methods that choose the factor, period and mse), at most one per event
         and station. lift: every factor times one k so that the suite mean just
         reaches 90 % of the target where it is lowest.

Returns a dict: periods, target (grid arrays, g), range, principal (indices of
the Ti in periods), method, target_pga_g, lift, members (a dict each: name,
unit, pga_g, effective_duration, psa_g, own_factor, mse, within_limits,
long_enough, rank, out_reason, origin, principal, component_pga_g,
component_factors, chosen, factor, factor_flagged, ratios at the Ti), chosen
(indices), mean, mean_ratios, mean_pga_g, checks (a dict each: rule, result,
statistic, source, pass), summary ("N of M checks failed"), notes and left_out
(a dict each: name, reason) for the records (pairs, groups) that could not be
scaled, each also said in a UserWarning while the others are matched.
Raises ValueError for refused input, OSError for a file that cannot be read.)");
}

}  // namespace nj::python

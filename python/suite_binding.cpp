// match: a suite of records matched to a target, as nj-sdof-suite match does it.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <vector>

#include "design/target_spectrum.h"
#include "python/bindings.h"
#include "python/numpy_arrays.h"
#include "python/time_step.h"
#include "records/acceleration_unit.h"
#include "suite/suite_match.h"

namespace py = pybind11;

namespace nj::python {
namespace {

AccelerationUnit UnitOf(const py::object& unit) {
  if (unit.is_none()) return AccelerationUnit::kUnknown;
  const std::string text = unit.cast<std::string>();
  if (const std::optional<AccelerationUnit> u = ParseAccelerationUnit(text)) return *u;
  throw py::value_error(std::string("unit must be ") + kAccelerationUnitChoices +
                        " or None, not \"" + text + "\"");
}

// A record of the suite: a path (read as read_record reads it, times scale) or a Record. The
// time step and unit the record does not state come from dt and unit.
SuiteRecord MemberOf(py::handle item, const py::object& dt, const py::object& unit, double scale) {
  py::module_ module = py::module_::import("njsdof");
  py::object record = py::isinstance(item, module.attr("Record"))
                          ? py::reinterpret_borrow<py::object>(item)
                          : module.attr("read_record")(item, py::none(), scale);
  SuiteRecord r;
  r.name = record.attr("path").cast<std::string>();
  const auto samples = record.attr("samples").cast<InputArray>();
  r.samples.assign(samples.data(), samples.data() + samples.size());
  py::object own_dt = record.attr("dt");
  if (own_dt.is_none() && dt.is_none())
    throw py::value_error("Record \"" + r.name + "\" states no time step: give one with dt");
  r.dt = (own_dt.is_none() ? dt : own_dt).cast<double>();
  py::object own_unit = record.attr("unit");
  r.unit = UnitOf(own_unit.is_none() ? unit : own_unit);
  return r;
}

py::list ChecksOf(const std::vector<SuiteCheck>& checks) {
  py::list out;
  for (const SuiteCheck& c : checks) {
    py::dict d;
    d["rule"] = c.rule;
    d["result"] = c.result;
    d["pass"] = c.pass;
    out.append(d);
  }
  return out;
}

py::dict MatchOf(py::iterable records, const std::string& target_text,
                 const std::vector<double>& structure_periods, double damping,
                 const std::optional<std::string>& method,
                 const std::optional<std::pair<double, double>>& period_range,
                 const std::optional<double>& target_pga, bool lift, bool rotd, std::size_t select,
                 std::pair<double, double> factor_limits, py::object dt, py::object unit,
                 double scale, int threads) {
  if (!dt.is_none()) CheckTimeStep(dt.cast<double>(), "dt");
  std::vector<SuiteRecord> suite;
  for (py::handle item : records) suite.push_back(MemberOf(item, dt, unit, scale));
  SuiteOptions o;
  o.structure_periods = structure_periods;
  o.damping = damping;
  if (period_range) o.range = PeriodRange{period_range->first, period_range->second};
  if (method) {
    o.method = ScalingMethodFromName(*method);
    if (!o.method)
      throw py::value_error("method must be \"pga\", \"period\", \"mse\" or \"none\", not \"" +
                            *method + "\"");
  }
  o.target_pga = target_pga;
  o.lift = lift;
  o.rotd = rotd;
  o.select = select;
  o.factor_low = factor_limits.first;
  o.factor_high = factor_limits.second;
  if (threads < 0) throw py::value_error("threads must be 0 (one per core) or more");
  o.threads = threads;
  SuiteResult r;
  {
    py::gil_scoped_release release;
    const TargetSpectrum target = TargetSpectrum::Parse(target_text);
    r = MatchSuite(target, suite, o);
  }
  py::list members;
  for (SuiteMember& m : r.members) {
    py::dict d;
    d["name"] = m.name;
    d["unit"] = m.unit == AccelerationUnit::kUnknown ? py::object(py::none())
                                                     : py::object(py::str(UnitCsvText(m.unit)));
    d["pga_g"] = m.pga_g;
    d["effective_duration"] = m.effective_duration;
    d["psa_g"] = ToArray(std::move(m.psa_g));
    d["own_factor"] = m.own_factor;
    d["mse"] = m.mse;
    d["within_limits"] = m.within_limits;
    d["chosen"] = m.chosen;
    d["factor"] = m.factor;
    d["ratios"] = ToArray(std::move(m.ratios));
    members.append(d);
  }
  py::dict out;
  out["periods"] = ToArray(std::move(r.grid.periods));
  out["target"] = ToArray(std::move(r.grid.target));
  out["range"] = py::make_tuple(r.grid.range.from, r.grid.range.to);
  out["principal"] = py::cast(r.grid.principal);
  out["method"] = std::string(ScalingMethodName(r.method));
  out["target_pga_g"] = r.target_pga_g ? py::object(py::float_(*r.target_pga_g)) : py::none();
  out["lift"] = r.lift;
  out["members"] = members;
  out["chosen"] = py::cast(r.chosen);
  out["mean"] = ToArray(std::move(r.mean));
  out["mean_ratios"] = ToArray(std::move(r.mean_ratios));
  out["mean_pga_g"] = r.mean_pga_g;
  out["checks"] = ChecksOf(r.checks);
  std::vector<std::string> notes = r.grid.notes;
  notes.insert(notes.end(), r.notes.begin(), r.notes.end());
  out["notes"] = notes;
  return out;
}

}  // namespace

void BindSuite(py::module_& m) {
  m.def("match", &MatchOf, py::arg("records"), py::arg("target"), py::arg("structure_periods"),
        py::arg("damping") = 0.05, py::arg("method") = py::none(),
        py::arg("period_range") = py::none(), py::arg("target_pga") = py::none(),
        py::arg("lift") = false, py::arg("rotd") = false, py::arg("select") = 0,
        py::arg("factor_limits") = std::make_pair(0.25, 4.0), py::arg("dt") = py::none(),
        py::arg("unit") = py::none(), py::arg("scale") = 1.0, py::arg("threads") = 0,
        R"(Match a suite of records to a target spectrum, as nj-sdof-suite match does.

match(records, target, structure_periods, damping=0.05, method=None,
      period_range=None, target_pga=None, lift=False, rotd=False, select=0,
      factor_limits=(0.25, 4.0), dt=None, unit=None, scale=1.0, threads=0) -> dict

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
select   > 0: the `select` members of smallest MSE among those whose factor
         lies within factor_limits. lift: every factor times one k so that the
         suite mean just reaches 90 % of the target where it is lowest.

Returns a dict: periods, target (grid arrays, g), range, principal (indices of
the Ti in periods), method, target_pga_g, lift, members (a dict each: name,
unit, pga_g, effective_duration, psa_g, own_factor, mse, within_limits,
chosen, factor, ratios at the Ti), chosen (indices), mean, mean_ratios,
mean_pga_g, checks (a dict each: rule, result, pass) and notes.
Raises ValueError for refused input, OSError for a file that cannot be read.)");
}

}  // namespace nj::python

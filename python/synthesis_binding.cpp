// generate and adjust: spectrum-compatible records, the engine of nj-sdof-suite generate and
// adjust (the same doubles).
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "design/target_spectrum.h"
#include "platform/error.h"
#include "platform/shortest_number.h"
#include "python/bindings.h"
#include "python/numpy_arrays.h"
#include "python/python_errors.h"
#include "python/released_work.h"
#include "synthesis/artificial_record.h"
#include "synthesis/record_adjustment.h"

namespace py = pybind11;

namespace nj::python {
namespace {

// Makes artificial records from seeds, or adjusts a given record, so that the spectrum fits a
// target, and returns dicts with the samples and the errors reached. Generate and Adjust share one
// path: SetMatchTerms fills the common settings, the engine runs through ReleasedWork,
// RequireAccepted turns a miss into an error, and ResultDict converts what is left. PgaChoice
// carries the rule and its number together; the number has a meaning only with kGiven and stays 0
// otherwise.
struct PgaChoice {
  PgaRule rule = PgaRule::kCode;
  double value = 0;
};

// A number argument given as an object (it may also be None or a word): a ValueError naming it
// for anything that is not a number.
double NumberOf(py::handle value, const char* argument, const char* what) {
  // The cast accepts integers and objects with __float__ as well as floats. Its own error would
  // not name the argument, so it is caught and replaced by one that shows the offending value.
  try {
    return value.cast<double>();
  } catch (const py::cast_error&) {
    throw py::value_error(std::string(argument) + " must be " + what + ", not " +
                          py::repr(value).cast<std::string>());
  }
}

// The flag decides which words are valid: "code" works for both functions, "spectrum" only for
// generate and "keep" only for adjust. So pga="keep" in generate is refused with a message listing
// "spectrum" instead.
PgaChoice PgaOf(py::handle pga, bool adjust) {
  if (py::isinstance<py::str>(pga)) {
    const std::string text = pga.cast<std::string>();
    if (text == "code") return {PgaRule::kCode, 0};
    if (!adjust && text == "spectrum") return {PgaRule::kSpectrum, 0};
    if (adjust && text == "keep") return {PgaRule::kKeep, 0};
    throw py::value_error(std::string("pga takes a number in g, \"code\" or ") +
                          (adjust ? "\"keep\"" : "\"spectrum\"") + ", not \"" + text + "\"");
  }
  const double g = NumberOf(pga, "pga", "a number in g or a word");
  // Written as !(g > 0) so that NaN is refused too, as any comparison with it is false. Infinity
  // passes that test and is caught by isfinite.
  if (!(g > 0) || !std::isfinite(g)) throw py::value_error("pga must be a positive number in g");
  return {PgaRule::kGiven, g};
}

// None becomes an empty list, which leaves the choice of control periods to the engine.
std::vector<double> ControlOf(py::handle control) {
  if (control.is_none()) return {};
  return NumbersOf(control, "control");
}

// The terms generate and adjust share (ArtificialSettings and AdjustSettings alike).
template <class Settings>
void SetMatchTerms(Settings& s, py::handle control, double tolerance, double mean_tolerance,
                   py::handle pga, bool adjust, int max_iterations, int threads) {
  // A template because the two settings types share these field names without a common type here;
  // renaming a field in one of them breaks this function. The tolerances are copied as given.
  s.periods = ControlOf(control);
  s.tolerance = tolerance;
  s.mean_tolerance = mean_tolerance;
  const PgaChoice p = PgaOf(pga, adjust);
  // Rule and number must be set from the same PgaChoice, since the number counts only under
  // kGiven.
  s.pga_rule = p.rule;
  s.pga = p.value;
  s.max_iterations = max_iterations;
  s.threads = threads;
}

// Not within the tolerance: ValueError with the best errors, as the program reports them.
void RequireAccepted(const SynthesisResult& r, double tolerance, double mean_tolerance,
                     const std::string& what) {
  if (r.match.accepted) return;
  // The error history holds the check made before the first iteration as well, hence the minus
  // one: 41 entries mean 40 iterations. It relies on at least one entry being there. Both
  // tolerances are quoted beside the errors reached, so the caller can see how far to loosen them.
  throw Error(what + ": the spectrum stays " + ShortestNumberText(r.match.misfit.max_error) +
              " off the target (mean " + ShortestNumberText(r.match.misfit.mean_error) +
              ") after " + std::to_string(r.match.max_error_history.size() - 1) +
              " iterations, beyond the tolerance " + ShortestNumberText(tolerance) + " (mean " +
              ShortestNumberText(mean_tolerance) + ")");
}

// Everything except the samples is copied; the samples are moved into their array because they can
// be long. Afterwards r.samples must not be read, while fields such as r.seed are still good, and
// Generate uses that.
py::dict ResultDict(SynthesisResult& r) {
  py::dict d;
  d["dt"] = r.dt;
  d["periods"] = ToArray(std::vector<double>(r.periods));
  d["target"] = ToArray(std::vector<double>(r.target));
  d["psa"] = ToArray(std::vector<double>(r.match.misfit.psa));
  d["errors"] = ToArray(std::vector<double>(r.match.misfit.errors));
  d["max_error"] = r.match.misfit.max_error;
  d["mean_error"] = r.match.misfit.mean_error;
  d["iterations"] = r.match.iterations;
  d["pga_g"] = r.pga ? py::object(py::float_(*r.pga)) : py::object(py::none());
  d["samples"] = ToArray(std::move(r.samples));
  return d;
}

// As the programs' --max-iterations.
void CheckIterations(int max_iterations) {
  // Zero is allowed and means no correction rounds, so acceptance then rests on the starting
  // state.
  if (max_iterations < 0 || max_iterations > 1000)
    throw py::value_error("max_iterations takes 0 to 1000, not " + std::to_string(max_iterations));
}

// All or nothing: if one seed misses the tolerance, the exception discards the records already
// made. Results are kept as C++ values and turned into Python objects only once all have passed.
py::list Generate(const std::string& target_text, int count, std::int64_t seed, py::object duration,
                  double dt, double damping, py::object envelope, py::object control,
                  double tolerance, double mean_tolerance, py::object pga, int max_iterations,
                  int threads) {
  // As nj-sdof-suite generate --count: each record takes a fraction of a second or more.
  if (count < 1 || count > 10000)
    throw py::value_error("count takes 1 to 10000, not " + std::to_string(count));
  CheckIterations(max_iterations);
  CheckThreads(threads);
  // The seed arrives as a signed integer so that a negative one can be refused here; cast to
  // unsigned unchecked, -1 would turn into a huge valid seed.
  if (seed < 0) throw py::value_error("seed must be 0 or more");
  ArtificialSettings s;
  s.damping = damping;
  // With None the field is left alone and keeps the default of ArtificialSettings; the envelope
  // below works the same way.
  if (!duration.is_none())
    s.duration = NumberOf(duration, "duration", "a number of seconds or None");
  s.dt = dt;
  if (!envelope.is_none()) {
    const std::vector<double> e = NumbersOf(envelope, "envelope");
    // All three numbers are needed, in this order. For a duration of 30 s the documented default
    // (D/6, 13*D/30, 9/D) comes to (5, 13, 0.3).
    if (e.size() != 3) throw py::value_error("envelope takes (t1, t2, c)");
    s.envelope = IntensityEnvelope{e[0], e[1], e[2]};
  }
  SetMatchTerms(s, control, tolerance, mean_tolerance, pga, false, max_iterations, threads);
  std::vector<SynthesisResult> results;
  // Parsed once and shared by all records, after the settings have been checked.
  const TargetSpectrum target = TargetSpectrum::Parse(target_text);
  for (int i = 0; i < count; ++i) {
    // Seeds run upward from the one given: seed=7 with count=3 makes records 7, 8 and 9. Record 9
    // can be asked for again alone with seed=9 and count=1.
    const std::uint64_t record_seed = static_cast<std::uint64_t>(seed) + i;
    // Without the GIL; Ctrl+C stops it after the check of the spectrum that is running.
    results.push_back(
        ReleasedWork(s, [&] { return GenerateArtificialRecord(target, s, record_seed); }));
    // Tested inside the loop, so a miss stops the call before time is spent on the next seed, and
    // the message names the seed that failed.
    RequireAccepted(results.back(), tolerance, mean_tolerance,
                    "seed " + std::to_string(record_seed));
  }
  py::list out;
  for (SynthesisResult& r : results) {
    py::dict d = ResultDict(r);
    d["seed"] = r.seed;
    out.append(d);
  }
  return out;
}

// Handles one record, and x is only a view of samples, which must stay alive until the engine
// returns. Passing true to SetMatchTerms is what makes "keep" valid for pga.
py::dict Adjust(const InputArray& samples, double dt, const std::string& target_text,
                double damping, py::object control, double tolerance, double mean_tolerance,
                py::object pga, int max_iterations, int threads) {
  const std::span<const double> x = OneDimensional(samples, "samples");
  CheckIterations(max_iterations);
  CheckThreads(threads);
  AdjustSettings s;
  s.damping = damping;
  SetMatchTerms(s, control, tolerance, mean_tolerance, pga, true, max_iterations, threads);
  const TargetSpectrum target = TargetSpectrum::Parse(target_text);
  // Runs without the GIL, so the lambda uses the span and C++ values only.
  AdjustResult r = ReleasedWork(s, [&] { return AdjustRecord(x, dt, target, s); });
  RequireAccepted(r.result, tolerance, mean_tolerance, "The record");
  py::dict d = ResultDict(r.result);
  // ResultDict has emptied only the samples of r.result; the correlation and the errors before
  // matching are separate fields of r and can still be read.
  d["correlation"] = r.correlation;
  d["max_error_before"] = r.before.max_error;
  d["mean_error_before"] = r.before.mean_error;
  return d;
}

}  // namespace

// The defaults for dt and max_iterations come from the engine's constants, whereas the help text
// spells them out as 0.01 and 40. A change of the constants has to be carried into the text by
// hand.
void BindSynthesis(py::module_& m) {
  m.def("generate", &Generate, py::arg("target"), py::arg("count") = 1, py::arg("seed") = 1,
        py::arg("duration") = py::none(), py::arg("dt") = kDefaultTimeStep,
        py::arg("damping") = 0.05, py::arg("envelope") = py::none(),
        py::arg("control") = py::none(), py::arg("tolerance") = 0.1,
        py::arg("mean_tolerance") = 0.05, py::arg("pga") = "code",
        py::arg("max_iterations") = kGenerateIterations, py::arg("threads") = 0,
        R"(Artificial records compatible with a target, as nj-sdof-suite generate makes them.

generate(target, count=1, seed=1, duration=None, dt=0.01, damping=0.05,
         envelope=None, control=None, tolerance=0.1, mean_tolerance=0.05,
         pga="code", max_iterations=40, threads=0) -> list of dicts

A sum of sinusoids with seeded random phases under the compound envelope
(t1, t2, c), by default (D/6, 13*D/30, 9/D) for a duration D (default 30 s),
its amplitudes corrected to the target at the control periods (default 100
from max(0.04 s, 4*dt) to the target's last period, at most 10 s), then
matched by wavelets with the PGA held ("code": GB 50011's table, else the
target at 0 s; "spectrum"; or a number in g) and brought to rest (disp6-rest).
Records seed, seed+1, ...; each within `tolerance` of the target at every
control period and within `mean_tolerance` on average, else ValueError.

Each dict: samples (g), dt, seed, periods, target, psa (g), errors
(psa/target - 1), max_error, mean_error, iterations, pga_g. The same doubles
as the program whatever `threads`.)");
  // The iteration default is a separate constant from that of generate, and its value 30 is
  // likewise repeated in the help text. The time step has no default here, because it belongs to
  // the record being adjusted.
  m.def("adjust", &Adjust, py::arg("samples"), py::arg("dt"), py::arg("target"),
        py::arg("damping") = 0.05, py::arg("control") = py::none(), py::arg("tolerance") = 0.1,
        py::arg("mean_tolerance") = 0.05, py::arg("pga") = "code",
        py::arg("max_iterations") = kAdjustIterations, py::arg("threads") = 0,
        R"(A real record matched to a target by wavelets, as nj-sdof-suite adjust does.

adjust(samples, dt, target, damping=0.05, control=None, tolerance=0.1,
       mean_tolerance=0.05, pga="code", max_iterations=30, threads=0) -> dict

samples in g. Scaled to the PGA asked ("code", a number in g, or "keep" for
its own), then matched with that PGA held and brought to rest before every
check; ValueError when not within the tolerance after the iterations.

Returns the dict of generate() without seed, plus correlation (of the matched
with the scaled original), max_error_before and mean_error_before.)");
}

}  // namespace nj::python

// target: a design code's target spectrum from its text.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "design/target_spectrum.h"
#include "design/target_text.h"
#include "platform/error.h"
#include "platform/file_read.h"
#include "python/bindings.h"
#include "python/numpy_arrays.h"
#include "python/python_errors.h"
#include "python/spectrum_periods.h"

namespace py = pybind11;

namespace nj::python {
namespace {

// Holds finished results only, with no link back to the TargetSpectrum they came from. The
// py::object members are reference counted, so the interpreter lock must be held whenever one is
// created, copied or destroyed.
struct PyTarget {
  std::string text, code, description, note;
  py::object periods, values, scaling_pga;
};

// Checks the periods, then parses and evaluates the target without the interpreter lock, and
// finally builds the Python objects with the lock held again.
PyTarget TargetOf(const std::string& text, py::object periods, double damping) {
  const std::vector<double> at = PeriodsOf(periods);
  // Written as !(t >= 0) so that NaN is refused along with negative periods; isfinite then refuses
  // infinity. Zero passes.
  for (double t : at)
    if (!(t >= 0) || !std::isfinite(t))
      throw py::value_error("A period must be zero or a positive number of seconds");
  std::optional<TargetSpectrum> target;
  // Starts as all NaN, so a period the loop below skips keeps NaN and values stays the same length
  // as periods.
  std::vector<double> values(at.size(), std::numeric_limits<double>::quiet_NaN());
  {
    // Other Python threads can run during the file reading and the arithmetic. Nothing in this
    // block may touch a Python object unless it takes the lock back first. Leaving the block, by
    // an exception too, reacquires it.
    py::gil_scoped_release release;
    // A target file that cannot be read is a file error (OSError), not bad input.
    SplitTarget split = SplitTargetText(text);
    if (split.code == "file") {
      const std::string* path = split.settings.Find("file", "a file name");
      if (path) {
        std::optional<std::string> cannot_read;
        try {
          // Read only to see whether it fails; the contents are dropped, and Parse below starts
          // again from the text.
          ReadWholeFile(*path);
        } catch (const Error& e) {
          cannot_read = e.what();
        }
        if (cannot_read) {
          // Raising a Python exception needs the lock given up above. Locals unwind in reverse
          // order, so hold ends before release does.
          py::gil_scoped_acquire hold;
          RaiseOSError(*cannot_read);
        }
      }
    }
    target = TargetSpectrum::Parse(text);
    // Runs once ahead of the loop, so the damping is checked even when no requested period lies in
    // the target's range.
    target->CheckDamping(damping);
    for (std::size_t i = 0; i < at.size(); ++i)
      if (target->Defined(at[i])) values[i] = target->Value(at[i], damping);
  }
  PyTarget r;
  r.text = target->Text();
  r.code = target->CodeName();
  r.description = target->Description();
  r.note = target->Note();
  // The array is made from a copy because at is const; values is not needed again and is moved.
  r.periods = ToArray(std::vector<double>(at));
  r.values = ToArray(std::move(values));
  const std::optional<double> pga = target->ScalingPga();
  // Both branches are wrapped as py::object because a conditional needs one common type for the
  // float and None.
  r.scaling_pga = pga ? py::object(py::float_(*pga)) : py::object(py::none());
  return r;
}

}  // namespace

void BindDesign(py::module_& m) {
  // No constructor is bound, so scripts get a Target only from target(). The class is registered
  // before that function so that pybind11 can show its Python name in the generated signature.
  py::class_<PyTarget>(m, "Target", "A target (design) spectrum at a list of periods.")
      .def_readonly("text", &PyTarget::text, "The target's text as given")
      .def_readonly("code", &PyTarget::code, "\"GB 50011\", \"ASCE 7\", \"EN 1998-1\" or \"file\"")
      .def_readonly("description", &PyTarget::description,
                    "One line of the curve's parameters, e.g. \"alpha_max 0.16, Tg 0.35 s\"")
      .def_readonly("note", &PyTarget::note,
                    "Why periods beyond the defined range have no value (\"\" for ASCE 7)")
      .def_readonly("periods", &PyTarget::periods, "1-D array: the periods T (s), as given")
      .def_readonly("values", &PyTarget::values,
                    "1-D array: the spectral acceleration in g (GB 50011: alpha) at each period; "
                    "NaN where the target defines none")
      .def_readonly("scaling_pga", &PyTarget::scaling_pga,
                    "The peak ground acceleration (g) the code asks records to be scaled to "
                    "(GB 50011's time-history table), else None")
      .def("__repr__", [](const PyTarget& t) { return "<njsdof.Target " + t.text + ">"; });

  m.def("target", &TargetOf, py::arg("spec"), py::arg("periods") = "peer",
        py::arg("damping") = 0.05,
        R"(A design code's target spectrum, from the text the programs take.

target(spec, periods="peer", damping=0.05) -> Target

spec is one text, the same as nj-sdof-suite's --target:
  gb50011,intensity=6|7|7.5|8|8.5|9,level=frequent|fortification|rare,
          site=I0|I1|II|III|IV,group=1|2|3     GB 50011 alpha(T), 0 to 6.0 s
  asce7,sds=X,sd1=Y,tl=Z[,mce]                  ASCE 7 design Sa, 5 % only
  ec8,type=1|2,ground=A|B|C|D|E,ag=X[,importance=Y]  EN 1998-1 Se(T), 0 to 4 s
  file=PATH                                     two columns T, SA (g), log-log
                                                interpolation between its points
periods  as for spectrum(): "peer", a sequence, one period or (from, to, n).
damping  ratio (0 <= xi < 1): GB 50011 and EN 1998-1 adjust for it, ASCE 7
         refuses anything but 0.05, a file's values are used as given.

Returns a Target: values (g, NaN outside the target's range, note says why)
at periods, with text, code, description and scaling_pga.
Raises ValueError naming the key and the values it takes for a malformed
text, OSError when a target file cannot be read.)");
}

}  // namespace nj::python

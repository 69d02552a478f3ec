// A target spectrum as drawn beside a record's spectrum: its values, in g, on the record
// spectrum's own periods at the record spectrum's damping, with the periods where the target
// has no value left out and a note saying why.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "design/target_spectrum.h"

namespace nj {

struct TargetCurve {
  std::vector<double> periods;  // s, the defined ones among those asked for, in their order
  std::vector<double> values;   // the target at each, g (alpha for GB 50011)
  std::string note;             // why periods were left out; empty when none were
};

// Raises the target's error when it refuses the damping.
TargetCurve MakeTargetCurve(const TargetSpectrum& target, std::span<const double> periods,
                            double damping);

// The target at one period (the marker's), or nothing where it has no value.
std::optional<double> TargetValueAt(const TargetSpectrum& target, double period, double damping);

// How many of a record unit (its CSV text) make 1 g, by the one standard gravity
// (records/acceleration_unit.h); nothing for an unknown unit.
std::optional<double> UnitsPerG(std::string_view unit_csv_text);

}  // namespace nj

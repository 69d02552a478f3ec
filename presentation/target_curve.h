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

// How many of a record unit make 1 g (standard gravity), for drawing a target in the record's
// unit: 1 for g, 980.665 for cm/s^2, 9.80665 for m/s^2; nothing for an unknown unit.
std::optional<double> UnitsPerG(std::string_view unit_csv_text);

}  // namespace nj

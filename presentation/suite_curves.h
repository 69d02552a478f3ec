// What the suite window draws of a matched suite: on the match grid, each chosen member's PSA
// times its final factor, the suite mean (the match's own), the band of one standard deviation
// around it, and the target.
//
// The standard deviation is the sample one (divisor n - 1) of the chosen members' scaled PSA at
// each period, summed at extended precision and rounded once; with one member there is no band.
#pragma once

#include <string>
#include <vector>

#include "suite/suite_match.h"

namespace nj {

struct SuiteCurves {
  std::vector<double> periods;               // s
  std::vector<double> target;                // g
  std::vector<double> mean;                  // g
  std::vector<double> lower, upper;          // mean -/+ one standard deviation, g; empty: none
  std::vector<std::vector<double>> members;  // scaled PSA of each chosen member, g
  std::vector<std::size_t> member_index;     // its index in SuiteResult::members
};

SuiteCurves MakeSuiteCurves(const SuiteResult& result);

}  // namespace nj

// The analysis command ("分析计算"): the Nigam-Jennings exact solution (Nigam & Jennings,
// 1969) of the damped single-degree-of-freedom oscillator, the excitation taken as linear
// within each time step. Reads Edit1 (period T, s), Edit3 (damping ratio), Edit2 (dt, s) in
// this order and returns the three peak texts ("%0.3F").
#pragma once

#include <string>
#include <string_view>

#include "engine/analysis_state.h"

namespace nj {

// The analysis needs a record: it refuses, after the coefficients (steps 1 to 13) have been
// computed and before anything else changes, when GM has no sample 1 (no import yet) or fewer
// samples than Nstep (an import that failed between counting the lines and sizing GM).
inline constexpr const char* kNoRecordMessage = "No ground motion record: import a record first";
inline constexpr const char* kIncompleteRecordMessage =
    "The ground motion record is incomplete: import the record again";

struct PeakTexts {
  std::string Edit5;   // PeakDisp
  std::string Edit11;  // PeakVel
  std::string Edit6;   // PeakAcc
};

PeakTexts RunAnalysis(AnalysisState& state, std::string_view edit1_text,
                      std::string_view edit3_text, std::string_view edit2_text);

}  // namespace nj

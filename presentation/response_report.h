// The response report: a fixed-width table of the response history, one row per step.
//   line 1   51 hyphens
//   line 2   "      TIME        GM      DISP       VEL       ACC" (five fields of 10)
//   line 3   51 hyphens
//   3 + i    Time[i] "%0.3F", GM[i], Disp[i], Vel[i], Acc[i] "%0.4F", each right-aligned
//            to 10 by AlignRight, with no separator; a longer text is never cut.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/analysis_state.h"
#include "platform/line_list.h"

namespace nj {

// Blanks before text to make it width UTF-16 code units long; a longer text is unchanged.
std::string AlignRight(std::int32_t width, std::string_view text);

// Clears ReportLines and fills it with the report of the state (rows 1 to Nstep).
// Precondition: Time, GM, Disp, Vel and Acc have at least Nstep + 1 elements.
void BuildReport(const AnalysisState& state, LineList& ReportLines);

}  // namespace nj

// The import of the ground-acceleration record (the command behind "导入地震波").
//
// Reads the time step and the amplification factor from their fields' texts, loads the record
// (one value per line), scales every sample at extended precision and rounds it once into GM,
// and computes the record's statistics. Steps, in order, each only when the ones before it
// succeeded:
//   1 dt := Edit2             2 ScaleFactor := Edit9        3 load the record's lines
//   4 Nstep := line count     5 Duration := Nstep * dt      6 GM resized to Nstep + 2
//   7 GM[i] := line i * ScaleFactor, in file order
//   9-10 GMMax, GMMin from 0 over the samples               11 the four output texts
// (Clearing the memo, selecting the first series and drawing the chart are the window's part.)
// A failure ends the import at its step with its message; what was written before stays.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/analysis_state.h"
#include "platform/checked_float.h"
#include "platform/sample_scale.h"

namespace nj {

inline constexpr const char* kRecordFileName = "GM1.TXT";

// The texts the import writes into its four output fields.
struct ImportTexts {
  std::string Edit8;   // GMMax, "%0.3F"
  std::string Edit7;   // GMMin, "%0.3F"
  std::string Edit4;   // Nstep, "%D"
  std::string Edit10;  // Duration, "%0.3F"
};

// Nstep for a record of line_count lines. A count whose Nstep + 2 does not fit the 32-bit
// length of a series is refused with an error rather than wrapped.
std::int32_t StepCountOf(std::size_t line_count);

// `values_read`, when given, receives the record's values as step 7 read them (unscaled, at
// extended precision), for a caller that scales them again by another factor; it is complete
// only when the import succeeds.
ImportTexts ImportGroundMotion(AnalysisState& state, std::string_view edit2_text,
                               std::string_view edit9_text, const std::string& record_path,
                               std::vector<long double>* values_read = nullptr);

// The same import with the record's values already read (by the record reader) in place of the
// lines of a file: step 3 takes them as they are and step 7 scales value i into GM[i].
ImportTexts ImportGroundMotion(AnalysisState& state, std::string_view edit2_text,
                               std::string_view edit9_text, const std::vector<long double>& values);

}  // namespace nj

// The analysis command ("分析计算"): the Nigam-Jennings exact solution (Nigam & Jennings,
// 1969) of the damped single-degree-of-freedom oscillator, the excitation taken as linear
// within each time step. Reads Edit1 (period T, s), Edit3 (damping ratio), Edit2 (dt, s) in
// this order and returns the three peak texts ("%0.3F").
//
// Failures. No input is checked in advance; each failure below is raised at the step where it
// arises, as an nj::Error with the message the user reads (but for std::bad_alloc). Everything
// assigned before that point stays assigned (the four series are always resized first), nothing
// after it is; no infinite or NaN value is ever stored, and no peak texts come back.
//   "'<text>' is not a valid floating point value"  the text of Edit1, Edit3 or Edit2 (read in
//                                 this order) is not a number; the field's text as given
//   "Floating point division by zero"  T = 0
//   "Invalid floating point operation"  |damping| > 1 (square root of a negative number),
//                                 |damping| = 1 (A11 is 0/0), dt = 0 (B11 is 0/0); also a
//                                 period so long that Omega2 underflows to 0 (SinInt is 0/0)
//   "Floating point overflow"     a value too large for its 64-bit field: T beyond the 64-bit
//                                 range, Omega2 for an extremely small T, or a response
//                                 growing step by step beyond the range (negative damping)
//   kNoRecordMessage, kIncompleteRecordMessage  no record, or a record shorter than Nstep
//                                 (below); raised after the coefficients, before the response
//   std::bad_alloc                no memory for the four series (raised by Series::Resize)
// The first four messages are platform/checked_float.h's and platform/float_text.h's.
#pragma once

#include <exception>
#include <functional>
#include <string>
#include <string_view>

#include "engine/analysis_state.h"
#include "platform/checked_float.h"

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

// One step of the recurrence (step 16), for the analysis and for every other user of the
// window's arithmetic: the coefficients as the analysis stored them (64-bit), the running
// values widened to extended precision, each formula evaluated in the written order at
// extended precision and rounded once (overflow raised) when stored.
struct StepCoefficients {
  double a11, a12, a21, a22;  // A11 A12 A21 A22
  double b11, b12, b21, b22;  // B11 B12 B21 B22
  double omega2;              // Omega2
  Ext minus_two_xi_omega;     // (-2) * XiOmega: exact at extended precision, so formed once
};

inline StepCoefficients StepCoefficientsOf(const AnalysisState& s) {
  return {s.A11, s.A12, s.A21, s.A22, s.B11, s.B12, s.B21, s.B22, s.Omega2, -2 * Ext{s.XiOmega}};
}

// The displacement and the velocity at the end of a step, both from the state at its start
// (never one from the other) and the ground samples g0 (start) and g1 (end).
inline double StepDisp(const StepCoefficients& c, Ext prev_disp, Ext prev_vel, Ext g0, Ext g1) {
  return StoreDouble(((c.a12 * prev_vel + c.a11 * prev_disp) + c.b12 * g1) + c.b11 * g0);
}
inline double StepVel(const StepCoefficients& c, Ext prev_disp, Ext prev_vel, Ext g0, Ext g1) {
  return StoreDouble(((c.a22 * prev_vel + c.a21 * prev_disp) + c.b22 * g1) + c.b21 * g0);
}
// The absolute acceleration from the stored displacement and velocity.
inline double StepAcc(const StepCoefficients& c, Ext disp, Ext vel) {
  return StoreDouble(c.minus_two_xi_omega * vel - c.omega2 * disp);
}

// Thrown by RunAnalysis when its `keep_going` said no (the Python module's Ctrl+C); the state's
// histories are then incomplete.
class AnalysisStopped : public std::exception {
 public:
  const char* what() const noexcept override { return "The analysis was stopped"; }
};

// `keep_going`, when given, is asked between blocks of some 260,000 steps whether to go on.
PeakTexts RunAnalysis(AnalysisState& state, std::string_view edit1_text,
                      std::string_view edit3_text, std::string_view edit2_text,
                      const std::function<bool()>& keep_going = {});

}  // namespace nj

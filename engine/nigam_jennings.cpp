// The Nigam-Jennings exact solution of the damped single-degree-of-freedom oscillator
// (N. C. Nigam and P. C. Jennings, "Calculation of response spectra from strong-motion
// earthquake records", BSSA 59(2), 1969).
//
// The oscillator obeys  x'' + 2*xi*w*x' + w^2*x = -g(t),  x being the displacement of the mass
// relative to the ground, xi the damping ratio, w = 6.28318 / T, and g the scaled ground
// acceleration held in GM, taken as linear between two samples. A positive ground acceleration
// therefore drives a negative relative displacement. Disp and Vel hold x and x'; Acc holds the
// absolute acceleration x'' + g = -2*xi*w*x' - w^2*x.
//
// Over one step the exact solution is linear in the state at its start and in the two ground
// samples at its ends:
//   [x_i ]   [A11 A12] [x_i-1 ]   [B11 B12] [g_i-1]
//   [x'_i] = [A21 A22] [x'_i-1] + [B21 B22] [g_i  ]
// The load coefficients B are not taken from the published closed forms: they are built from
// eight step integrals in a fixed order, with the cosine and sine of w_d*dt held at single
// precision. Our results depend on that order, on those widths and on the constant 6.28318
// (not 2*pi), so every formula is evaluated at extended precision exactly as written (left to
// right, parentheses first) and rounded once when stored, through platform/checked_float.h.
#include "engine/nigam_jennings.h"

#include <cmath>
#include <cstdint>

#include "platform/checked_float.h"
#include "platform/error.h"
#include "platform/float_text.h"

namespace nj {
namespace {

// The period-to-circular-frequency constant 6.28318: 2*pi = 6.2831853... cut after its fifth
// decimal, held in extended precision. Omega comes out about 8.4e-7 (relative) below 2*pi/T,
// and the results depend on it.
constexpr Ext kTruncatedTwoPi = 6.28318L;

// Steps 2 to 13: the period, damping and time step, then the coefficients of one step. Each
// field is assigned when its formula has been evaluated, so a failure leaves exactly the fields
// before it replaced. Every later formula reads the rounded value that was stored.
void ComputeCoefficients(AnalysisState& s, std::string_view edit1_text, std::string_view edit3_text,
                         std::string_view edit2_text) {
  // Step 2: T is rounded to 64 bits before it divides the constant.
  const Ext period = StoreDouble(TextToFloat(edit1_text));
  s.Omega = StoreDouble(Divide(kTruncatedTwoPi, period));
  const Ext omega = s.Omega;
  s.Damping = StoreDouble(TextToFloat(edit3_text));  // step 3
  const Ext damping = s.Damping;
  s.dt = StoreDouble(TextToFloat(edit2_text));  // step 4
  const Ext dt = s.dt;

  s.Omega2 = StoreDouble(omega * omega);  // step 5
  const Ext omega2 = s.Omega2;
  s.XiOmega = StoreDouble(damping * omega);  // step 6
  const Ext xi_omega = s.XiOmega;
  // Step 7: |damping| > 1 gives the square root of a negative number.
  s.OmegaD = StoreDouble(SquareRoot(1 - damping * damping) * omega);
  const Ext omega_d = s.OmegaD;
  s.OmegaDdt = StoreDouble(omega_d * dt);  // step 8
  const Ext omega_ddt = s.OmegaDdt;
  s.ExpTerm = StoreDouble(expl((-xi_omega) * dt));  // step 9
  const Ext exp_term = s.ExpTerm;
  // Step 10: single precision, and read back from that width everywhere below.
  s.CosTerm = StoreFloat(cosl(omega_ddt));
  s.SinTerm = StoreFloat(sinl(omega_ddt));
  const Ext cos_term = s.CosTerm;
  const Ext sin_term = s.SinTerm;

  // Step 11: transition of the free response over one step. With |damping| = 1, OmegaD and
  // SinTerm are 0 and A11 is 0/0.
  s.A11 = StoreDouble((Divide(xi_omega * sin_term, omega_d) + cos_term) * exp_term);
  s.A12 = StoreDouble(Divide(exp_term * sin_term, omega_d));
  s.A21 = StoreDouble(Divide((-exp_term) * omega2 * sin_term, omega_d));
  s.A22 = StoreDouble((cos_term - Divide(xi_omega * sin_term, omega_d)) * exp_term);

  // Step 12: with u the time still to run to the end of the step (0 to dt), the integrals over
  // one step of e^(-xi*w*u) sin(w_d*u), e^(-xi*w*u) cos(w_d*u), u times each of them, and
  // (dt - u) times each of them.
  s.SinBracket = StoreDouble((-xi_omega) * sin_term - omega_d * cos_term);
  const Ext sin_bracket = s.SinBracket;
  s.CosBracket = StoreDouble((-xi_omega) * cos_term + omega_d * sin_term);
  const Ext cos_bracket = s.CosBracket;
  s.SinInt = StoreDouble(Divide(exp_term * sin_bracket + omega_d, omega2));
  const Ext sin_int = s.SinInt;
  s.CosInt = StoreDouble(Divide(exp_term * cos_bracket + xi_omega, omega2));
  const Ext cos_int = s.CosInt;
  s.SinIntPrev = StoreDouble(
      Divide((exp_term * dt) * sin_bracket + xi_omega * sin_int + omega_d * cos_int, omega2));
  const Ext sin_int_prev = s.SinIntPrev;
  s.CosIntPrev = StoreDouble(
      Divide((exp_term * dt) * cos_bracket + xi_omega * cos_int - omega_d * sin_int, omega2));
  const Ext cos_int_prev = s.CosIntPrev;
  s.SinIntCur = StoreDouble(dt * sin_int - sin_int_prev);
  const Ext sin_int_cur = s.SinIntCur;
  s.CosIntCur = StoreDouble(dt * cos_int - cos_int_prev);
  const Ext cos_int_cur = s.CosIntCur;

  // Step 13: the response to the ground samples at the start (B11, B21) and the end (B12, B22)
  // of a step. With dt = 0, B11 is 0/0.
  s.B11 = StoreDouble(Divide(-sin_int_prev, omega_ddt));
  s.B12 = StoreDouble(Divide(-sin_int_cur, omega_ddt));
  s.B21 = StoreDouble(Divide(xi_omega * sin_int_prev - omega_d * cos_int_prev, omega_ddt));
  s.B22 = StoreDouble(Divide(xi_omega * sin_int_cur - omega_d * cos_int_cur, omega_ddt));
}

// Steps 14 to 16: index 1 from the first sample, then the recurrence from rest over the steps
// 2 to Nstep with the peak search. The response series hold at least Nstep + 2 elements and GM
// at least Nstep + 1 (checked by the caller).
//
// This is the hot path. The coefficients and the running values live in locals; every field
// and element is still assigned at its place in the step, so an overflow leaves the earlier
// steps and the earlier assignments of the failing step written, and the failing field as it
// was. Each store costs one compare on the normal path.
void RunRecurrence(AnalysisState& s, const std::function<bool()>& keep_going) {
  const std::int32_t nstep = s.Nstep;
  const double* __restrict gm = s.GM.Data();
  double* __restrict acc = s.Acc.Data();
  double* __restrict vel = s.Vel.Data();
  double* __restrict disp = s.Disp.Data();
  double* __restrict time = s.Time.Data();
  const Ext dt = s.dt;
  const Ext xi_omega = s.XiOmega;

  // Step 14.
  const Ext gm1 = gm[1];
  acc[1] = StoreDouble(((2 * xi_omega) * gm1) * dt);
  vel[1] = StoreDouble((-gm1) * dt);
  disp[1] = 0;

  // Step 15: from rest.
  s.CurDisp = 0;
  s.CurVel = 0;
  s.PeakAcc = 0;
  s.PeakVel = 0;
  s.PeakDisp = 0;
  if (nstep < 2) return;

  // Held at their stored 64-bit width: each product with an extended running value is formed
  // at extended precision all the same, and the x87 unit takes the 64-bit operand directly.
  const StepCoefficients c = StepCoefficientsOf(s);
  double cur_disp = 0, cur_vel = 0;
  double peak_acc = 0, peak_vel = 0, peak_disp = 0;
  double gm_prev = gm[1];

  // Step 16, in blocks of steps: between two blocks `keep_going` (when given) may stop the
  // analysis. The steps are those of one loop.
  constexpr std::int32_t kBlockSteps = 1 << 18;
  for (std::int32_t first = 2; first <= nstep; first += kBlockSteps) {
    if (first > 2 && keep_going && !keep_going()) throw AnalysisStopped();
    const std::int32_t last = nstep - first < kBlockSteps ? nstep : first + kBlockSteps - 1;
    for (std::int32_t i = first; i <= last; ++i) {
      time[i] = StoreDouble(static_cast<Ext>(i) * dt);
      const double gm_cur = gm[i];
      const Ext prev_vel = cur_vel;
      const Ext prev_disp = cur_disp;
      s.PrevVel = cur_vel;
      s.PrevDisp = cur_disp;
      s.GMCur = gm_cur;
      s.GMPrev = gm_prev;

      // Both from the previous step's copies, never from the displacement just computed.
      cur_disp = StepDisp(c, prev_disp, prev_vel, gm_prev, gm_cur);
      s.CurDisp = cur_disp;
      cur_vel = StepVel(c, prev_disp, prev_vel, gm_prev, gm_cur);
      s.CurVel = cur_vel;
      const double cur_acc = StepAcc(c, cur_disp, cur_vel);
      s.CurAcc = cur_acc;

      acc[i] = cur_acc;
      vel[i] = cur_vel;
      disp[i] = cur_disp;

      // A value equal to its peak replaces it with the same value: the peak never decreases.
      const double abs_acc = std::fabs(cur_acc);
      const double abs_vel = std::fabs(cur_vel);
      const double abs_disp = std::fabs(cur_disp);
      peak_acc = abs_acc >= peak_acc ? abs_acc : peak_acc;
      peak_vel = abs_vel >= peak_vel ? abs_vel : peak_vel;
      peak_disp = abs_disp >= peak_disp ? abs_disp : peak_disp;
      s.PeakAcc = peak_acc;
      s.PeakVel = peak_vel;
      s.PeakDisp = peak_disp;
      gm_prev = gm_cur;
    }
  }
}

}  // namespace

PeakTexts RunAnalysis(AnalysisState& state, std::string_view edit1_text,
                      std::string_view edit3_text, std::string_view edit2_text,
                      const std::function<bool()>& keep_going) {
  // Step 1: first of all, before any field is read.
  const std::int32_t series_length = state.Nstep + 2;
  state.Disp.Resize(series_length);
  state.Vel.Resize(series_length);
  state.Acc.Resize(series_length);
  state.Time.Resize(series_length);

  ComputeCoefficients(state, edit1_text, edit3_text, edit2_text);

  // The recurrence reads GM[1] to GM[Nstep]. Before any import GM is empty; after an import
  // that failed between counting the lines and sizing GM it can be shorter than the count.
  const std::int32_t gm_length = state.GM.Length();
  if (gm_length < 2) throw Error(kNoRecordMessage);
  if (state.Nstep < 0 || gm_length <= state.Nstep) throw Error(kIncompleteRecordMessage);

  RunRecurrence(state, keep_going);

  // Step 17.
  PeakTexts texts;
  texts.Edit5 = FormatFixed(state.PeakDisp, 3);
  texts.Edit11 = FormatFixed(state.PeakVel, 3);
  texts.Edit6 = FormatFixed(state.PeakAcc, 3);
  return texts;
}

}  // namespace nj

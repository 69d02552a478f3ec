// The inner loop of the exact spectrum: several oscillators (periods and dampings) stepped
// together through one record, one per vector lane, with the peaks of |u|, |u'| and |u'' + a|
// and the sub-sample at which each is first reached. Each lane sees the same IEEE double
// operations in the same order whatever its neighbours, so its results do not depend on
// which lanes it shares a group with.
#pragma once

#include <cstddef>
#include <vector>

#include "spectra/oscillator_step.h"

namespace nj {

inline constexpr int kSpectrumLanes = 8;

// The coefficients of a group of lanes. A lane with fewer sub-steps than the group repeats its
// last sub-step's map: the repeated sub-sample equals the one before, changes no peak and no
// time, and leaves the state at the end of the step.
class LaneGroup {
 public:
  explicit LaneGroup(int sub_steps);  // the most sub-steps of the group's lanes

  // Lane `lane` oscillates with these maps (one per sub-step, the last at the end of the step)
  // and these acceleration factors: u'' + a = minus_two_sigma * u' + minus_omega2 * u.
  void SetLane(int lane, const std::vector<StepMap>& maps, double minus_two_sigma,
               double minus_omega2);

  int SubSteps() const { return sub_steps_; }

 private:
  friend class LaneGroupRun;
  int sub_steps_;
  // [sub-step][row][lane], rows m11 m12 m21 m22 px qx pv qv.
  std::vector<double> maps_;
  double minus_two_sigma_[kSpectrumLanes] = {};
  double minus_omega2_[kSpectrumLanes] = {};
  double lane_sub_steps_[kSpectrumLanes] = {};
};

struct LanePeaks {
  double sd[kSpectrumLanes] = {}, sv[kSpectrumLanes] = {}, sa[kSpectrumLanes] = {};
  // Sub-samples from the start of the record, counted in the lane's own sub-steps.
  double at_sd[kSpectrumLanes] = {}, at_sv[kSpectrumLanes] = {}, at_sa[kSpectrumLanes] = {};
};

// The running state of one group through a record, from rest.
class LaneGroupRun {
 public:
  explicit LaneGroupRun(const LaneGroup& group) : group_(group) {}
  // Steps from sample `from` to sample `to` (the steps between them); consecutive calls go on
  // where the last one stopped.
  void Steps(const double* samples, std::size_t from, std::size_t to);
  const LanePeaks& Peaks() const { return peaks_; }

 private:
  const LaneGroup& group_;
  double x_[kSpectrumLanes] = {}, v_[kSpectrumLanes] = {};
  double base_[kSpectrumLanes] = {};  // sub-samples before the current step
  LanePeaks peaks_;
};

}  // namespace nj

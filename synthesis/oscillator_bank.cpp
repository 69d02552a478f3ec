// Responses of the control oscillators by the exact piecewise-linear step (Nigam & Jennings,
// 1969) and closed-form free vibration, for the wavelet matching's linear system.
#include "synthesis/oscillator_bank.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "spectra/column_plan.h"
#include "spectra/oscillator_step.h"
#include "spectra/parallel_work.h"

namespace nj {

OscillatorBank::OscillatorBank(std::span<const double> periods, double damping, double dt)
    : dt_(dt) {
  for (double period : periods) {
    const long double omega = kTwoPiExact / period;
    const StepMap m = ExactStepMap(omega, damping, dt, dt);
    m11_.push_back(static_cast<double>(m.m11));
    m12_.push_back(static_cast<double>(m.m12));
    m21_.push_back(static_cast<double>(m.m21));
    m22_.push_back(static_cast<double>(m.m22));
    px_.push_back(static_cast<double>(m.px));
    qx_.push_back(static_cast<double>(m.qx));
    pv_.push_back(static_cast<double>(m.pv));
    qv_.push_back(static_cast<double>(m.qv));
    omega2_.push_back(static_cast<double>(omega * omega));
    omega_.push_back(omega);
    xi_.push_back(damping);
  }
}

namespace {

constexpr std::size_t kLanes = 8;

struct Block {
  double m11[kLanes] = {}, m12[kLanes] = {}, m21[kLanes] = {}, m22[kLanes] = {};
  double px[kLanes] = {}, qx[kLanes] = {}, pv[kLanes] = {}, qv[kLanes] = {};
};

void StepBlock(const Block& b, double* __restrict x, double* __restrict v, double a0, double a1) {
  for (std::size_t l = 0; l < kLanes; ++l) {
    const double x1 = b.m11[l] * x[l] + b.m12[l] * v[l] + b.px[l] * a0 + b.qx[l] * a1;
    const double v1 = b.m21[l] * x[l] + b.m22[l] * v[l] + b.pv[l] * a0 + b.qv[l] * a1;
    x[l] = x1;
    v[l] = v1;
  }
}

}  // namespace

void OscillatorBank::PseudoAccelerationsAt(std::span<const double> signal, std::size_t first,
                                           std::span<const std::size_t> at,
                                           std::span<double> out) const {
  const std::size_t n = Size();
  // The oscillators in the order of their sample, so that one pass over the signal serves all.
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return at[a] < at[b]; });
  // The coefficients in that order: the oscillators still to reach their sample are the
  // contiguous tail [next, n), and only they are stepped.
  // Blocks of kLanes oscillators (the tail padded with zero maps) side by side, as the
  // spectrum kernel's lane groups: the fixed inner loop of one block is vector code, and each
  // lane sees the same double operations whatever its neighbours.
  const std::size_t blocks = (n + kLanes - 1) / kLanes;
  std::vector<Block> c(blocks);
  for (std::size_t r = 0; r < n; ++r) {
    const std::size_t i = order[r];
    Block& b = c[r / kLanes];
    const std::size_t l = r % kLanes;
    b.m11[l] = m11_[i];
    b.m12[l] = m12_[i];
    b.m21[l] = m21_[i];
    b.m22[l] = m22_[i];
    b.px[l] = px_[i];
    b.qx[l] = qx_[i];
    b.pv[l] = pv_[i];
    b.qv[l] = qv_[i];
  }
  std::vector<double> x(blocks * kLanes, 0.0), v(blocks * kLanes, 0.0);  // in sorted order
  std::size_t next = 0;
  while (next < n && at[order[next]] < first) out[order[next++]] = 0;
  // The signal falls linearly to zero over the step after its last value; from that sample
  // `last` on the oscillators vibrate freely.
  const std::size_t last = first + signal.size();
  // Sample `first` is the state at rest; each step moves the oscillators still running by one
  // sample.
  for (std::size_t s = first; next < n; ++s) {
    while (next < n && at[order[next]] == s) {
      out[order[next]] = omega2_[order[next]] * x[next];
      ++next;
    }
    if (next == n || s == last) break;
    const double a0 = signal[s - first];
    const double a1 = s + 1 < last ? signal[s - first + 1] : 0.0;
    // The blocks holding oscillators still running (a block's finished lanes step on
    // harmlessly: their values are taken).
    for (std::size_t k = next / kLanes; k < blocks; ++k)
      StepBlock(c[k], &x[k * kLanes], &v[k * kLanes], a0, a1);
  }
  // Past the signal: free vibration from (x, v) at `last`.
  for (; next < n; ++next) {
    const std::size_t i = order[next];
    const long double x0 = x[next], v0 = v[next];
    const long double t = static_cast<long double>(at[i] - last) * dt_;
    const long double w = omega_[i], xi = xi_[i];
    const long double wd = w * std::sqrt(1 - xi * xi);
    const long double decay = std::exp(-xi * w * t);
    const long double u =
        decay * (x0 * std::cos(wd * t) + (v0 + xi * w * x0) / wd * std::sin(wd * t));
    out[i] = static_cast<double>(omega2_[i] * u);
  }
}

SampleRange WaveletSamples(const TaperedCosineWavelet& wavelet, std::size_t samples, double dt) {
  const double half = kWaveletHalfWidth * wavelet.gamma;
  const double from = std::floor((wavelet.Centre() - half) / dt);
  const double to = std::ceil((wavelet.Centre() + half) / dt);
  const double end = static_cast<double>(samples - 1);
  SampleRange r;
  r.first = static_cast<std::size_t>(std::clamp(from, 0.0, end));
  r.last = static_cast<std::size_t>(std::clamp(to, 0.0, end));
  return r;
}

std::vector<double> WaveletResponseMatrix(const OscillatorBank& bank,
                                          std::span<const TaperedCosineWavelet> wavelets,
                                          std::size_t samples, double dt,
                                          std::span<const std::size_t> at, int threads) {
  const std::size_t rows = bank.Size(), cols = wavelets.size();
  std::vector<double> c(rows * cols, 0.0);
  std::uint64_t units = 0;
  std::vector<SampleRange> ranges;
  for (const TaperedCosineWavelet& w : wavelets) {
    ranges.push_back(WaveletSamples(w, samples, dt));
    units += ranges.back().last - ranges.back().first + 1;
  }
  WorkPlan plan;
  plan.items = cols;
  plan.threads = threads;
  plan.total_units = units * rows;
  plan.units_per_thread = 2'000'000;
  RunWork(plan, [&](std::size_t j, WorkTicker& ticker) {
    const SampleRange r = ranges[j];
    const std::vector<double> signal = SampleWavelet(wavelets[j], r.first, r.last, dt);
    std::vector<double> column(rows);
    bank.PseudoAccelerationsAt(signal, r.first, at, column);
    for (std::size_t i = 0; i < rows; ++i) c[i * cols + j] = column[i];
    ticker.Done(signal.size() * rows);
  });
  return c;
}

}  // namespace nj

// The lanes of the exact spectrum, written with the compiler's generic vector types: one
// vector of four doubles per quantity, the group's eight lanes stepped as two such halves, one
// after the other through the record (a vector of eight does not fit AVX2's registers: GCC
// then splits it into scalar pieces kept on the stack, several times slower). On x86-64 the
// step loop is compiled for AVX-512, AVX2 and the baseline and chosen when the program starts;
// the operations are the same IEEE operations on each lane in every version (no fused
// multiply-add: -ffp-contract=off), so the results are identical on every machine and to the
// group's lanes stepped all at once.
#include "spectra/spectrum_kernel.h"

#include <cstdint>
#include <cstring>

// The helpers below pass whole vectors by value; they are always inlined into the loop, so the
// calling convention of such vectors (which differs between instruction sets) never applies.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace nj {
namespace {

constexpr int kRows = 8;
constexpr int kW = kSpectrumLanes;
constexpr int kHalf = 4;  // lanes in one vector
static_assert(kW % kHalf == 0);

typedef double Vec __attribute__((vector_size(kHalf * sizeof(double))));
typedef std::int64_t Mask __attribute__((vector_size(kHalf * sizeof(double))));

[[gnu::always_inline]] inline Vec Load(const double* p) {
  Vec v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
[[gnu::always_inline]] inline void Store(double* p, Vec v) { std::memcpy(p, &v, sizeof v); }
[[gnu::always_inline]] inline Vec Abs(Vec v) {
  return reinterpret_cast<Vec>(reinterpret_cast<Mask>(v) & INT64_MAX);
}

// The state handed to the loop and back: x, v, base, then the three peaks and their sub-samples.
struct Lanes {
  double x[kW], v[kW], base[kW], sd[kW], sv[kW], sa[kW], at_sd[kW], at_sv[kW], at_sa[kW];
};

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define NJ_LANE_CLONES __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define NJ_LANE_CLONES
#endif

// One step is the K sub-samples that follow its start; the state passes from each step to the
// next through the last one. Within a sub-sample, in this order:
//   u  = (m11*u0 + m12*v0) + (px*a0 + qx*a1)
//   u' = (m21*u0 + m22*v0) + (pv*a0 + qv*a1)
//   u'' + a = minus_two_sigma*u' + minus_omega2*u
// and a peak is replaced only by a strictly larger value, so its time is the first at which
// it is reached.
// Steps the lanes first .. first + kHalf - 1.
NJ_LANE_CLONES
void StepLanes(Lanes& lanes, int first, const double* maps, int sub_steps,
               const double* minus_two_sigma, const double* minus_omega2,
               const double* lane_sub_steps, const double* samples, std::size_t from,
               std::size_t to) {
  Vec x = Load(lanes.x + first), v = Load(lanes.v + first), base = Load(lanes.base + first);
  Vec sd = Load(lanes.sd + first), sv = Load(lanes.sv + first), sa = Load(lanes.sa + first);
  Vec at_sd = Load(lanes.at_sd + first), at_sv = Load(lanes.at_sv + first),
      at_sa = Load(lanes.at_sa + first);
  const Vec m2s = Load(minus_two_sigma + first), mw2 = Load(minus_omega2 + first);
  const Vec ns = Load(lane_sub_steps + first);
  for (std::size_t n = from; n < to; ++n) {
    const double a0 = samples[n], a1 = samples[n + 1];
    Vec xk = x, vk = v;
    for (int k = 0; k < sub_steps; ++k) {
      const double* c = maps + static_cast<std::size_t>(k) * kRows * kW + first;
      xk = (Load(c) * x + Load(c + kW) * v) + (Load(c + 4 * kW) * a0 + Load(c + 5 * kW) * a1);
      vk = (Load(c + 2 * kW) * x + Load(c + 3 * kW) * v) +
           (Load(c + 6 * kW) * a0 + Load(c + 7 * kW) * a1);
      const Vec ak = m2s * vk + mw2 * xk;
      const Vec at = base + static_cast<double>(k + 1);
      const Vec ux = Abs(xk), uv = Abs(vk), ua = Abs(ak);
      const Mask gx = ux > sd, gv = uv > sv, ga = ua > sa;
      sd = gx ? ux : sd;
      at_sd = gx ? at : at_sd;
      sv = gv ? uv : sv;
      at_sv = gv ? at : at_sv;
      sa = ga ? ua : sa;
      at_sa = ga ? at : at_sa;
    }
    x = xk;
    v = vk;
    base += ns;
  }
  Store(lanes.x + first, x);
  Store(lanes.v + first, v);
  Store(lanes.base + first, base);
  Store(lanes.sd + first, sd);
  Store(lanes.sv + first, sv);
  Store(lanes.sa + first, sa);
  Store(lanes.at_sd + first, at_sd);
  Store(lanes.at_sv + first, at_sv);
  Store(lanes.at_sa + first, at_sa);
}

}  // namespace

LaneGroup::LaneGroup(int sub_steps)
    : sub_steps_(sub_steps), maps_(static_cast<std::size_t>(sub_steps) * kRows * kW, 0.0) {}

void LaneGroup::SetLane(int lane, const std::vector<StepMap>& maps, double minus_two_sigma,
                        double minus_omega2) {
  for (int k = 0; k < sub_steps_; ++k) {
    const StepMap& m = maps[static_cast<std::size_t>(std::min<int>(k, maps.size() - 1))];
    const long double rows[kRows] = {m.m11, m.m12, m.m21, m.m22, m.px, m.qx, m.pv, m.qv};
    for (int r = 0; r < kRows; ++r)
      maps_[(static_cast<std::size_t>(k) * kRows + r) * kW + lane] = static_cast<double>(rows[r]);
  }
  minus_two_sigma_[lane] = minus_two_sigma;
  minus_omega2_[lane] = minus_omega2;
  lane_sub_steps_[lane] = static_cast<double>(maps.size());
}

void LaneGroupRun::Steps(const double* samples, std::size_t from, std::size_t to) {
  Lanes lanes;
  std::memcpy(lanes.x, x_, sizeof x_);
  std::memcpy(lanes.v, v_, sizeof v_);
  std::memcpy(lanes.base, base_, sizeof base_);
  std::memcpy(lanes.sd, peaks_.sd, sizeof lanes.sd);
  std::memcpy(lanes.sv, peaks_.sv, sizeof lanes.sv);
  std::memcpy(lanes.sa, peaks_.sa, sizeof lanes.sa);
  std::memcpy(lanes.at_sd, peaks_.at_sd, sizeof lanes.at_sd);
  std::memcpy(lanes.at_sv, peaks_.at_sv, sizeof lanes.at_sv);
  std::memcpy(lanes.at_sa, peaks_.at_sa, sizeof lanes.at_sa);
  for (int first = 0; first < kW; first += kHalf) {
    // Lanes no column was given (the group's last, short) are left at rest.
    bool used = false;
    for (int l = first; l < first + kHalf; ++l) used = used || group_.lane_sub_steps_[l] > 0;
    if (used)
      StepLanes(lanes, first, group_.maps_.data(), group_.sub_steps_, group_.minus_two_sigma_,
                group_.minus_omega2_, group_.lane_sub_steps_, samples, from, to);
  }
  std::memcpy(x_, lanes.x, sizeof x_);
  std::memcpy(v_, lanes.v, sizeof v_);
  std::memcpy(base_, lanes.base, sizeof base_);
  std::memcpy(peaks_.sd, lanes.sd, sizeof lanes.sd);
  std::memcpy(peaks_.sv, lanes.sv, sizeof lanes.sv);
  std::memcpy(peaks_.sa, lanes.sa, sizeof lanes.sa);
  std::memcpy(peaks_.at_sd, lanes.at_sd, sizeof lanes.at_sd);
  std::memcpy(peaks_.at_sv, lanes.at_sv, sizeof lanes.at_sv);
  std::memcpy(peaks_.at_sa, lanes.at_sa, sizeof lanes.at_sa);
}

}  // namespace nj

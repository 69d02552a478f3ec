// Housner's spectrum intensity and the acceleration spectrum intensity by the trapezoid rule
// over one 241-period spectrum.
#include "measures/spectrum_intensity.h"

#include <cstddef>

#include "spectra/spectrum.h"

namespace nj {
namespace {

// Periods k/100 s for k = 10 ... 250.
constexpr int kFirstCentiseconds = 10, kLastCentiseconds = 250, kAsiLastCentiseconds = 50;
constexpr long double kGridStep = 0.01L;

// Trapezoid rule over values[0 .. count-1] with the grid step.
long double Trapezoid(const Spectrum& s, std::size_t count, bool pseudo_velocity) {
  long double sum = 0;
  for (std::size_t p = 0; p < count; ++p) {
    const SpectrumValues& v = s.At(0, p);
    const long double y = pseudo_velocity ? v.PSV : v.PSA;
    sum += (p == 0 || p + 1 == count) ? y / 2 : y;
  }
  return sum * kGridStep;
}

}  // namespace

SpectrumIntensities ComputeSpectrumIntensities(std::span<const double> samples, double dt,
                                               int threads) {
  SpectrumOptions o;
  o.dt = dt;
  o.dampings = {kSpectrumIntensityDamping};
  o.method = SpectrumMethod::kExact;
  o.refinement = Refinement::kAuto;
  o.threads = threads;
  for (int k = kFirstCentiseconds; k <= kLastCentiseconds; ++k) o.periods.push_back(k / 100.0);
  const Spectrum s = ComputeSpectrum(samples, o);
  return {static_cast<double>(Trapezoid(s, o.periods.size(), true)),
          static_cast<double>(Trapezoid(
              s, static_cast<std::size_t>(kAsiLastCentiseconds - kFirstCentiseconds + 1), false))};
}

}  // namespace nj

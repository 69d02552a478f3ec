// Fourier amplitude spectrum by FFTW's real-to-complex transform. FFTW's planner is not
// thread-safe (only fftw_execute is): making and destroying plans are serialised by one mutex.
#include "measures/fourier_spectrum.h"

#include <fftw3.h>

#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <mutex>
#include <new>

#include "measures/measure_input.h"
#include "platform/error.h"

namespace nj {
namespace {

std::mutex& PlannerMutex() {
  static std::mutex mutex;
  return mutex;
}

struct FftwFree {
  void operator()(void* p) const { fftw_free(p); }
};

class Plan {
 public:
  Plan(int n, double* in, fftw_complex* out) {
    std::lock_guard lock(PlannerMutex());
    plan_ = fftw_plan_dft_r2c_1d(n, in, out, FFTW_ESTIMATE);
  }
  ~Plan() {
    std::lock_guard lock(PlannerMutex());
    if (plan_) fftw_destroy_plan(plan_);
  }
  Plan(const Plan&) = delete;
  Plan& operator=(const Plan&) = delete;
  fftw_plan get() const { return plan_; }

 private:
  fftw_plan plan_ = nullptr;
};

}  // namespace

FourierAmplitudeSpectrum ComputeFourierAmplitudeSpectrum(std::span<const double> samples,
                                                         double dt) {
  CheckMeasureInput(samples, dt);
  const std::size_t n = samples.size(), bins = n / 2 + 1;
  if (n > static_cast<std::size_t>(std::numeric_limits<int>::max()))
    throw Error("The record is too long for its Fourier spectrum");
  std::unique_ptr<double, FftwFree> in(fftw_alloc_real(n));
  std::unique_ptr<fftw_complex, FftwFree> out(fftw_alloc_complex(bins));
  if (!in || !out) throw std::bad_alloc();
  // FFTW_ESTIMATE plans without touching the arrays, so the samples are copied in after.
  const Plan plan(static_cast<int>(n), in.get(), out.get());
  if (!plan.get()) throw std::bad_alloc();
  for (std::size_t i = 0; i < n; ++i) in.get()[i] = samples[i];
  fftw_execute(plan.get());

  FourierAmplitudeSpectrum r;
  r.frequency.resize(bins);
  r.amplitude.resize(bins);
  const double duration = static_cast<double>(n) * dt;
  for (std::size_t k = 0; k < bins; ++k) {
    r.frequency[k] = static_cast<double>(k) / duration;
    r.amplitude[k] = std::hypot(out.get()[k][0], out.get()[k][1]) * dt;
  }
  return r;
}

}  // namespace nj

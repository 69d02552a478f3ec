#include "measures/fourier_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "testing/test_support.h"

namespace nj {
namespace {

// A sine of amplitude A with m whole cycles in N samples: |X_m| = A N / 2, so the amplitude is
// A N dt / 2 at f = m / (N dt), and every other bin is zero up to rounding.
TEST(FourierAmplitudeSpectrum, SineOfWholeCycles) {
  for (const std::size_t n : {1000u, 1001u}) {
    const int m = 37;
    const double amplitude = 0.25, dt = 0.01;
    std::vector<double> a(n);
    for (std::size_t i = 0; i < n; ++i)
      a[i] = amplitude *
             std::sin(2 * std::numbers::pi * m * static_cast<double>(i) / static_cast<double>(n));
    const FourierAmplitudeSpectrum f = ComputeFourierAmplitudeSpectrum(a, dt);
    ASSERT_EQ(f.frequency.size(), n / 2 + 1);
    const double peak = amplitude * static_cast<double>(n) * dt / 2;
    for (std::size_t k = 0; k < f.frequency.size(); ++k) {
      EXPECT_EQ(f.frequency[k], static_cast<double>(k) / (static_cast<double>(n) * dt));
      EXPECT_NEAR(f.amplitude[k], k == m ? peak : 0.0, 1e-12 * peak) << n << " " << k;
    }
  }
}

// The zero-frequency bin is the integral of the samples: c N dt for a constant.
TEST(FourierAmplitudeSpectrum, ConstantAndOneSample) {
  const std::vector<double> c(8, -1.5), one = {-3};
  const FourierAmplitudeSpectrum f = ComputeFourierAmplitudeSpectrum(c, 0.5);
  ASSERT_EQ(f.amplitude.size(), 5u);
  EXPECT_EQ(f.amplitude[0], 6.0);
  for (std::size_t k = 1; k < 5; ++k) EXPECT_EQ(f.amplitude[k], 0.0);
  EXPECT_EQ(f.frequency[4], 1.0);  // the Nyquist frequency 1 / (2 dt)
  const FourierAmplitudeSpectrum g = ComputeFourierAmplitudeSpectrum(one, 0.02);
  ASSERT_EQ(g.amplitude.size(), 1u);
  EXPECT_EQ(g.frequency[0], 0.0);
  EXPECT_EQ(g.amplitude[0], 0.06);
}

// FFTW's planner is shared: spectra made on several threads at once are each right.
TEST(FourierAmplitudeSpectrum, SeveralThreadsAtOnce) {
  std::vector<std::thread> threads;
  std::vector<int> wrong(8, 0);
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([t, &wrong] {
      for (int round = 0; round < 20; ++round) {
        const std::size_t n = 64 + static_cast<std::size_t>(t * 7 + round);
        const std::vector<double> a(n, 1.0);
        const FourierAmplitudeSpectrum f = ComputeFourierAmplitudeSpectrum(a, 1);
        if (std::fabs(f.amplitude[0] - static_cast<double>(n)) > 1e-9) ++wrong[t];
      }
    });
  for (std::thread& t : threads) t.join();
  for (int w : wrong) EXPECT_EQ(w, 0);
}

TEST(FourierAmplitudeSpectrum, RefusedInput) {
  const std::vector<double> none;
  EXPECT_ERROR_MESSAGE(ComputeFourierAmplitudeSpectrum(none, 0.01), "The record has no samples");
}

}  // namespace
}  // namespace nj

// The parts of the synthesis against hand values, published checks and closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/error.h"
#include "synthesis/independent_spectrum_test.h"
#include "synthesis/intensity_envelope.h"
#include "synthesis/oscillator_bank.h"
#include "synthesis/peak_factor.h"
#include "synthesis/phase_generator.h"
#include "synthesis/tapered_cosine_wavelet.h"
#include "synthesis/truncated_least_squares.h"
#include "testing/test_support.h"

namespace nj {
namespace {

// splitmix64 and xoshiro256** against a separate implementation (Python integers) of their
// reference code; 0xe220a8397b1dcdaf is splitmix64's well-known first output from seed 0.
TEST(PhaseGeneratorTest, MatchesTheReferenceSequences) {
  std::uint64_t state = 0;
  EXPECT_EQ(SplitMix64(state), 0xe220a8397b1dcdafULL);
  PhaseGenerator one(1);
  EXPECT_EQ(one.Next(), 0xb3f2af6d0fc710c5ULL);
  EXPECT_EQ(one.Next(), 0x853b559647364ceaULL);
  EXPECT_EQ(one.Next(), 0x92f89756082a4514ULL);
  PhaseGenerator three(3);
  EXPECT_EQ(three.Next(), 0xb0cdabdae5668cc0ULL);
  EXPECT_EQ(PhaseGenerator(1).NextUnit(), 0.7029218331588505);
  EXPECT_EQ(PhaseGenerator(3).NextUnit(), 0.690638295117788);
  EXPECT_EQ(PhaseGenerator(3).NextPhase(), 6.283185307179586 * 0.690638295117788);
}

TEST(IntensityEnvelopeTest, ValuesOfTheCompoundEnvelope) {
  const IntensityEnvelope e{5, 13, 0.3};
  EXPECT_EQ(e.At(0), 0);
  EXPECT_EQ(e.At(2.5), 0.25);
  EXPECT_EQ(e.At(5), 1);
  EXPECT_EQ(e.At(13), 1);
  EXPECT_NEAR(e.At(20), 0.1224564282529819, 1e-16);  // e^-2.1
  const IntensityEnvelope d = DefaultEnvelope(30);
  EXPECT_EQ(d.t1, 5);
  EXPECT_EQ(d.t2, 13);
  EXPECT_EQ(d.c, 0.3);
  EXPECT_ERROR_MESSAGE(CheckEnvelope({5, 4, 0.3}, 30),
                       "The envelope needs 0 < t1 < t2 < the duration and c > 0: t1 5 s, t2 4 s, "
                       "c 0.3 1/s for a duration of 30 s");
  EXPECT_THROW(CheckEnvelope({5, 31, 0.3}, 30), Error);
  EXPECT_THROW(CheckEnvelope({5, 13, 0}, 30), Error);
  EXPECT_NO_THROW(CheckEnvelope({5, 13, 0.3}, 30));
}

// T_s 20 s, zeta 0.05: the published checks of the peak factor.
TEST(PeakFactorTest, PublishedValues) {
  const double two_pi = 2 * std::numbers::pi;
  EXPECT_NEAR(PeakFactor(two_pi * 0.5, 20, 0.05), 2.26707, 5e-6);
  EXPECT_NEAR(PeakFactor(two_pi * 1, 20, 0.05), 2.58076, 5e-6);
  EXPECT_NEAR(PeakFactor(two_pi * 2, 20, 0.05), 2.85591, 5e-6);
  EXPECT_NEAR(PeakFactor(two_pi * 5, 20, 0.05), 3.17921, 5e-6);
  EXPECT_EQ(PeakFactor(0.01, 1, 0.05), 1);  // far too few cycles: the floor
}

// Two frequencies by hand: G1 = (Sa1/r1)^2 / (w1 (pi/(4 zs1) - 1)),
// G2 = ((Sa2/r2)^2 - G1 dw) / (w2 (pi/(4 zs2) - 1)); a third whose Sa is too small gives 0.
TEST(PeakFactorTest, FirstPsdByHand) {
  const std::vector<double> w = {2.0, 4.0, 6.0}, dw = {2.0, 2.0, 2.0}, sa = {0.3, 0.5, 0.01};
  const std::vector<double> g = VanmarckePsd(w, dw, sa, 8, 0.05);
  auto denominator = [](double omega) {
    const double zs = 0.05 / (1 - std::exp(-2 * 0.05 * omega * 8));
    return omega * (std::numbers::pi / (4 * zs) - 1);
  };
  const double r1 = PeakFactor(2, 8, 0.05), r2 = PeakFactor(4, 8, 0.05);
  const double g1 = (0.3 / r1) * (0.3 / r1) / denominator(2);
  const double g2 = ((0.5 / r2) * (0.5 / r2) - g1 * 2) / denominator(4);
  EXPECT_NEAR(g[0], g1, 1e-15);
  EXPECT_NEAR(g[1], g2, 1e-15);
  EXPECT_EQ(g[2], 0);
}

TEST(TaperedCosineWaveletTest, ParametersAtOneHertz) {
  const TaperedCosineWavelet w = MakeWavelet(1.0, 0.05, 10);
  EXPECT_NEAR(w.omega_prime, 6.275326, 5e-7);
  EXPECT_NEAR(w.shift, 0.242342, 5e-7);
  EXPECT_NEAR(w.gamma, 1.178, 1e-15);
  EXPECT_EQ(w.At(w.Centre()), 1);
}

// Integrated exactly as linear between samples of 0.001 s over its support, the wavelet ends
// with a velocity of the size of its Fourier transform at w', gamma sqrt(pi)
// exp(-(w' gamma/2)^2) plus the cut tails (about 5e-6 at 1 Hz, of a peak velocity near 1/w'),
// and a displacement about that times 3.5 gamma (2e-3 of its peak at 3 s); its sampled
// values follow At.
TEST(TaperedCosineWaveletTest, NearZeroVelocityAndDisplacement) {
  for (double period : {0.1, 1.0, 3.0}) {
    const double dt = 0.001;
    const TaperedCosineWavelet w = MakeWavelet(period, 0.05, 20);
    const SampleRange r = WaveletSamples(w, 100000, dt);
    const std::vector<double> f = SampleWavelet(w, r.first, r.last, dt);
    double v = 0, d = 0, peak_v = 0, peak_d = 0, worst = 0;
    for (std::size_t k = 1; k < f.size(); ++k) {
      d += dt * v + dt * dt * (2 * f[k - 1] + f[k]) / 6;
      v += dt * (f[k - 1] + f[k]) / 2;
      peak_v = std::max(peak_v, std::abs(v));
      peak_d = std::max(peak_d, std::abs(d));
      worst = std::max(worst, std::abs(f[k] - w.At(static_cast<double>(r.first + k) * dt)));
    }
    EXPECT_LT(std::abs(v), 1e-4 * peak_v) << period;
    EXPECT_LT(std::abs(d), 5e-3 * peak_d) << period;
    EXPECT_LT(worst, 1e-12) << period;
  }
  // The bound can fail: the same cosine under a taper four times narrower keeps a residual
  // velocity far above it.
  TaperedCosineWavelet narrow = MakeWavelet(1.0, 0.05, 20);
  narrow.gamma /= 4;
  const SampleRange r = WaveletSamples(narrow, 100000, 0.001);
  const std::vector<double> f = SampleWavelet(narrow, r.first, r.last, 0.001);
  double v = 0, peak_v = 0;
  for (std::size_t k = 1; k < f.size(); ++k) {
    v += 0.001 * (f[k - 1] + f[k]) / 2;
    peak_v = std::max(peak_v, std::abs(v));
  }
  EXPECT_GT(std::abs(v), 1e-4 * peak_v);
}

// The oscillators' pseudo-accelerations at chosen samples, within the signal and in the free
// vibration after it, against Runge-Kutta with 200 sub-steps from the signal's first sample.
TEST(OscillatorBankTest, ResponsesMatchAnIndependentSolution) {
  const double dt = 0.01;
  const std::vector<double> periods = {0.05, 0.3, 1.0, 4.0};
  const OscillatorBank bank(periods, 0.05, dt);
  const TaperedCosineWavelet w = MakeWavelet(0.5, 0.05, 3);
  const std::size_t n = 1200;
  const SampleRange r = WaveletSamples(w, n, dt);
  const std::vector<double> signal = SampleWavelet(w, r.first, r.last, dt);
  // From rest at the signal's first sample, zero after its last.
  std::vector<double> from_first(n - r.first, 0.0);
  std::copy(signal.begin(), signal.end(), from_first.begin());
  const std::vector<std::size_t> at = {r.first - 5, r.first + 150, r.last, n - 1};
  std::vector<double> out(4);
  bank.PseudoAccelerationsAt(signal, r.first, at, out);
  EXPECT_EQ(out[0], 0);
  for (std::size_t i = 1; i < 4; ++i) {
    const std::vector<double> reference =
        testing_synthesis::RungeKuttaPseudoAcceleration(from_first, dt, periods[i], 0.05, 200);
    const double expected = reference[at[i] - r.first];
    EXPECT_NEAR(out[i], expected, 1e-12 + 1e-8 * std::abs(expected)) << i;
    EXPECT_GT(std::abs(expected), 1e-7) << i;
  }
}

// A = U diag(4, 2, 1e-2) V^T built from plane rotations; with a cut-off of 1e-2 the third
// singular direction (2.5e-3 of the largest) is dropped, with 1e-3 it is kept:
// b = V diag(1/s) U^T r by hand.
TEST(TruncatedLeastSquaresTest, DropsTheSmallSingularValues) {
  const double c = 0.6, s = 0.8;
  // U (4x3) columns: rotations of e1, e2, e3 in R^4; V (3x3): a rotation in the (1, 2) plane.
  const double u[4][3] = {{c, -s, 0}, {s, c, 0}, {0, 0, c}, {0, 0, s}};
  const double v[3][3] = {{c, 0, -s}, {0, 1, 0}, {s, 0, c}};
  const double sigma[3] = {4, 2, 1e-2};
  std::vector<double> a(12, 0.0);
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k) a[i * 3 + j] += u[i][k] * sigma[k] * v[j][k];
  const std::vector<double> r = {1, 2, 3, 4};
  auto expected = [&](int kept) {
    std::vector<double> b(3, 0.0);
    for (int k = 0; k < kept; ++k) {
      double dot = 0;
      for (int i = 0; i < 4; ++i) dot += u[i][k] * r[i];
      for (int j = 0; j < 3; ++j) b[j] += v[j][k] * dot / sigma[k];
    }
    return b;
  };
  const std::vector<double> cut = TruncatedLeastSquares(a, 4, 3, r, 1e-2);
  const std::vector<double> full = TruncatedLeastSquares(a, 4, 3, r, 1e-3);
  const std::vector<double> two = expected(2), three = expected(3);
  for (int j = 0; j < 3; ++j) {
    EXPECT_NEAR(cut[j], two[j], 1e-12) << j;
    EXPECT_NEAR(full[j], three[j], 1e-9 * std::abs(three[j])) << j;
  }
  EXPECT_EQ(TruncatedLeastSquares(std::vector<double>(6, 0.0), 3, 2, r, 1e-2),
            std::vector<double>(2, 0.0));
}

}  // namespace
}  // namespace nj

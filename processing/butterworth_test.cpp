#include "processing/butterworth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <fstream>
#include <numbers>
#include <sstream>

#include "processing/scipy_reference_test.h"
#include "records/record_reader.h"
#include "testing/test_support.h"

namespace nj::processing {
namespace {

using namespace test_reference;

// A forward-backward filter in double precision differs from SciPy's by rounding alone: the
// sections are grouped, ordered and scaled differently, which moves the results by some 1e-12
// of the record's peak at worst (order 8 around a low corner, whose poles sit close to the unit
// circle). 1e-10 leaves a margin and is far below any fault of design (a corner not pre-warped
// or a wrong gain is off by 1e-5 or more).
constexpr double kAgreement = 1e-10;

struct FilterCase {
  FilterKind kind;
  int order;
  double low, high;
  bool pads;
};

// Every order 1 to 8 of high-, low- and band-pass, with and without pads, on a synthetic record
// and on GM1 (a real record, 2000 samples at 0.01 s), against SciPy's sosfilt run forward and
// backward from rest.
TEST(Butterworth, AgreesWithScipyForwardBackward) {
  test::ScopedTempDir dir;
  const double dt = 0.01;
  const std::vector<double> synthetic = Synthetic(3000, dt);
  const Record gm1 = ReadRecordFile(std::string(NJ_TEST_DATA) + "/../../examples/GM1.TXT");
  std::vector<double> real;
  for (long double x : gm1.samples) real.push_back(static_cast<double>(x));
  const std::vector<double>* inputs[] = {&synthetic, &real};
  WriteValues(dir.File("in0.txt"), synthetic);
  WriteValues(dir.File("in1.txt"), real);

  std::vector<FilterCase> cases;
  for (int order = 1; order <= 8; ++order)
    for (bool pads : {false, true}) {
      cases.push_back({FilterKind::kHighPass, order, 0.1, 0, pads});
      cases.push_back({FilterKind::kLowPass, order, 12.5, 0, pads});
      cases.push_back({FilterKind::kBandPass, order, 0.2, 20, pads});
    }
  std::string script;
  const char* names[] = {"highpass", "lowpass", "bandpass"};
  for (std::size_t c = 0; c < cases.size(); ++c)
    for (int in = 0; in < 2; ++in) {
      const FilterCase& f = cases[c];
      const std::size_t pad = f.pads ? 750 : 0;
      script += std::string("filter ") + names[static_cast<int>(f.kind)] + " " +
                std::to_string(f.order) + " " + std::to_string(f.low) + " " +
                std::to_string(f.high) + " 0.01 " + std::to_string(pad) + " " +
                std::to_string(f.pads ? pad + 1 : 0) + " " +
                dir.File("in" + std::to_string(in) + ".txt") + " " +
                dir.File("out" + std::to_string(c) + "_" + std::to_string(in) + ".txt") + "\n";
    }
  ASSERT_TRUE(RunReference(dir, script));

  for (std::size_t c = 0; c < cases.size(); ++c)
    for (int in = 0; in < 2; ++in) {
      const FilterCase& f = cases[c];
      SCOPED_TRACE(std::string(names[static_cast<int>(f.kind)]) + " order " +
                   std::to_string(f.order) + (f.pads ? " padded" : "") + " input " +
                   std::to_string(in));
      std::vector<double> x(*inputs[in]);
      if (f.pads) {
        x.insert(x.begin(), 750, 0.0);
        x.insert(x.end(), 751, 0.0);
      }
      FilterForwardBackward(ButterworthSections(f.kind, f.order, f.low, f.high, dt), x);
      const std::vector<double> expected =
          ReadValues(dir.File("out" + std::to_string(c) + "_" + std::to_string(in) + ".txt"));
      ASSERT_EQ(x.size(), expected.size());
      double worst = 0;
      for (std::size_t i = 0; i < x.size(); ++i)
        worst = std::fmax(worst, std::fabs(x[i] - expected[i]));
      EXPECT_LE(worst, kAgreement * Peak(*inputs[in]));
    }
}

// The magnitude of the forward-backward filter: ½ at each corner, and the analog prototype's
// 1/(1 + (fc/f)^(2n)) well below the Nyquist frequency (n = 2 at fc = 0.1 Hz: 0.058824 at
// 0.05 Hz, 0.941176 at 0.2 Hz), from the sections' response |H(e^{jω})|².
TEST(Butterworth, MagnitudeIsHalfAtTheCorner) {
  auto gain = [](const std::vector<Section>& sections, double f, double dt) {
    const std::complex<double> z1 = std::polar(1.0, -2 * std::numbers::pi * f * dt);
    std::complex<double> h = 1;
    for (const Section& s : sections)
      h *= (s.b0 + s.b1 * z1 + s.b2 * z1 * z1) / (1.0 + s.a1 * z1 + s.a2 * z1 * z1);
    return std::norm(h);
  };
  // The sections' coefficients rounded to double, evaluated in double: the gain is ½ to some
  // 1e-12 for a corner of 1e-3 of the sampling frequency (order 8 is the worst).
  constexpr double kRounding = 1e-10;
  for (int order = 1; order <= 8; ++order) {
    SCOPED_TRACE(order);
    EXPECT_NEAR(gain(ButterworthSections(FilterKind::kHighPass, order, 0.1, 0, 0.01), 0.1, 0.01),
                0.5, kRounding);
    EXPECT_NEAR(gain(ButterworthSections(FilterKind::kLowPass, order, 5, 0, 0.01), 5, 0.01), 0.5,
                kRounding);
    const auto band = ButterworthSections(FilterKind::kBandPass, order, 0.5, 10, 0.01);
    EXPECT_NEAR(gain(band, 0.5, 0.01), 0.5, kRounding);
    EXPECT_NEAR(gain(band, 10, 0.01), 0.5, kRounding);
  }
  // The digital filter departs from the analog prototype by the bilinear map's warping of f,
  // (π·f·dt)²/3 relatively: some 1e-5 at 0.2 Hz and 100 samples a second.
  const auto hp2 = ButterworthSections(FilterKind::kHighPass, 2, 0.1, 0, 0.01);
  EXPECT_NEAR(gain(hp2, 0.05, 0.01), 0.058824, 5e-6);
  EXPECT_NEAR(gain(hp2, 0.2, 0.01), 0.941176, 5e-6);
  EXPECT_NEAR(gain(hp2, 0.02, 0.01), 0.001597, 5e-6);
}

// A sinusoid at the corner comes out of the filter at half its amplitude, in phase.
TEST(Butterworth, SinusoidAtTheCornerIsHalved) {
  const double dt = 0.01, f = 1;
  std::vector<double> x(20000);
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = std::sin(2 * std::numbers::pi * f * i * dt);
  const std::vector<double> original = x;
  FilterForwardBackward(ButterworthSections(FilterKind::kHighPass, 4, f, 0, dt), x);
  for (std::size_t i = 8000; i < 12000; ++i) EXPECT_NEAR(x[i], 0.5 * original[i], 1e-6);
}

}  // namespace
}  // namespace nj::processing

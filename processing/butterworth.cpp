// Digital Butterworth filters by the bilinear transform of the analog prototype with
// pre-warped corners, as second-order sections, run forward and backward from rest.
#include "processing/butterworth.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace nj::processing {

namespace {

using Complex = std::complex<long double>;
constexpr long double kPi = std::numbers::pi_v<long double>;

// One section's poles in the s plane: a complex pair (p and its conjugate) or one real pole,
// its zeros at s = 0 (z = 1) or at infinity (z = −1).
struct AnalogSection {
  Complex pole;
  bool real = false;
  int zeros_at_origin = 0;  // the others of the section's order at infinity
};

Complex Bilinear(Complex s, long double fs2) { return (fs2 + s) / (fs2 - s); }

// The section's |H| at z = e^{jw}, for the normalisation of its gain.
long double Magnitude(const Section& s, long double w) {
  const Complex z1 = std::polar(1.0L, -w), z2 = z1 * z1;
  const Complex num = static_cast<long double>(s.b0) + static_cast<long double>(s.b1) * z1 +
                      static_cast<long double>(s.b2) * z2;
  const Complex den =
      1.0L + static_cast<long double>(s.a1) * z1 + static_cast<long double>(s.a2) * z2;
  return std::abs(num / den);
}

}  // namespace

std::vector<Section> ButterworthSections(FilterKind kind, int order, double low, double high,
                                         double dt) {
  const long double fs = 1.0L / dt, fs2 = 2 * fs;
  auto warped = [&](double f) { return fs2 * std::tan(kPi * f / fs); };
  // The prototype's poles in the left half plane, one of each conjugate pair (the real pole
  // of an odd order last).
  std::vector<Complex> prototype;
  for (int k = 0; k < order / 2; ++k)
    prototype.push_back(std::polar(1.0L, kPi * (2 * k + order + 1) / (2 * order)));
  const bool odd = order % 2 == 1;
  std::vector<AnalogSection> analog;
  long double w_reference = 0;  // the digital frequency where the gain is 1
  if (kind == FilterKind::kLowPass || kind == FilterKind::kHighPass) {
    const long double wc = warped(low);
    const bool hp = kind == FilterKind::kHighPass;
    for (Complex p : prototype) analog.push_back({hp ? wc / p : wc * p, false, hp ? 2 : 0});
    if (odd) analog.push_back({Complex(-wc, 0), true, hp ? 1 : 0});
    w_reference = hp ? kPi : 0;
  } else {
    const long double w1 = warped(low), w2 = warped(high), w0 = std::sqrt(w1 * w2), bw = w2 - w1;
    // Each prototype pole p gives the two roots of s² − p·bw·s + w0² = 0; a pair's two upper
    // roots stand for their conjugates.
    auto roots = [&](Complex p) {
      const Complex half = p * bw / 2.0L, root = std::sqrt(half * half - w0 * w0);
      return std::pair{half + root, half - root};
    };
    for (Complex p : prototype) {
      auto [r1, r2] = roots(p);
      analog.push_back({r1, false, 1});
      analog.push_back({std::conj(r2).imag() > 0 ? std::conj(r2) : r2, false, 1});
    }
    if (odd) {
      // The real prototype pole gives a conjugate pair (or two real poles for a wide band).
      auto [r1, r2] = roots(Complex(-1, 0));
      analog.push_back({r1.imag() >= 0 ? r1 : r2, false, 1});
      if (std::fabs(r1.imag()) == 0) {
        analog.back() = {r1, true, 1};
        analog.push_back({r2, true, 0});
      }
    }
    w_reference = 2 * std::atan(w0 / fs2);
  }
  std::vector<Section> sections;
  for (std::size_t i = 0; i < analog.size(); ++i) {
    const AnalogSection& a = analog[i];
    Section s{};
    if (a.real) {
      // A first-order section (or, for a wide band, a real pole paired with the next).
      const long double z = Bilinear(a.pole, fs2).real();
      if (i + 1 < analog.size() && analog[i + 1].real) {
        const long double z2 = Bilinear(analog[i + 1].pole, fs2).real();
        s = {1, 0, -1, static_cast<double>(-(z + z2)), static_cast<double>(z * z2)};
        ++i;
      } else {
        s = {1, a.zeros_at_origin == 1 ? -1.0 : 1.0, 0, static_cast<double>(-z), 0};
      }
    } else {
      const Complex z = Bilinear(a.pole, fs2);
      const double b1 = a.zeros_at_origin == 2 ? -2 : a.zeros_at_origin == 1 ? 0 : 2;
      s = {1, b1, a.zeros_at_origin == 1 ? -1.0 : 1.0, static_cast<double>(-2 * z.real()),
           static_cast<double>(std::norm(z))};
    }
    const long double gain = 1 / Magnitude(s, w_reference);
    s.b0 = static_cast<double>(s.b0 * gain);
    s.b1 = static_cast<double>(s.b1 * gain);
    s.b2 = static_cast<double>(s.b2 * gain);
    sections.push_back(s);
  }
  return sections;
}

void FilterForward(const std::vector<Section>& sections, std::span<double> x) {
  constexpr std::size_t kMost = 8;
  double z1[kMost] = {}, z2[kMost] = {};
  const std::size_t m = sections.size();
  for (double& value : x) {
    double v = value;
    for (std::size_t k = 0; k < m; ++k) {
      const Section& s = sections[k];
      const double y = s.b0 * v + z1[k];
      z1[k] = s.b1 * v - s.a1 * y + z2[k];
      z2[k] = s.b2 * v - s.a2 * y;
      v = y;
    }
    value = v;
  }
}

void FilterForwardBackward(const std::vector<Section>& sections, std::span<double> x) {
  FilterForward(sections, x);
  std::reverse(x.begin(), x.end());
  FilterForward(sections, x);
  std::reverse(x.begin(), x.end());
}

}  // namespace nj::processing

// Forward-backward Butterworth filters (Boore & Akkar 2003's form).
//
// A causal digital Butterworth filter of order n, made from the analog prototype by the
// bilinear transform with its corners pre-warped (ω = 2·fs·tan(π·f/fs)), as cascaded
// second-order sections in double precision, is run forward over the record and then backward
// over the result, each pass from rest (zero state). The whole is zero-phase with
//   |H_HP(f)| = 1/(1 + (fc/f)^(2n)),   |H_LP(f)| = 1/(1 + (f/fc)^(2n))
// (the analog prototype's; the digital filter departs from it near the Nyquist frequency),
// gain ½ (−6 dB) at each corner and a roll-off ∝ f^(2n). A band-pass of order n has 2n poles,
// the analog band-pass s → (s² + ω₁ω₂)/(s·(ω₂ − ω₁)) of the order-n prototype, gain ½ at both
// corners. This is SciPy's y = sosfilt(sos, x), then sosfilt(sos, y[::-1])[::-1], for
// sos = butter(n, fc, btype, fs=1/dt, output="sos"), to rounding; it is not a frequency-domain
// filter of gain 1/√2 at fc, nor sosfiltfilt (which starts its backward pass from a steady
// state).
#pragma once

#include <span>
#include <vector>

namespace nj::processing {

enum class FilterKind { kHighPass, kLowPass, kBandPass };

// y[k] = b0·x[k] + b1·x[k−1] + b2·x[k−2] − a1·y[k−1] − a2·y[k−2] (a0 = 1).
struct Section {
  double b0, b1, b2, a1, a2;
};

// The sections of the causal filter: ⌈n/2⌉ for a high- or low-pass, n for a band-pass.
// `low` is the corner of a high- or low-pass, and the band's lower corner; `high` the band's
// upper corner. Orders 1 to 8; corners above 0 and below the Nyquist frequency 1/(2·dt)
// (callers check, with the figures).
std::vector<Section> ButterworthSections(FilterKind kind, int order, double low, double high,
                                         double dt);

// The causal filter over x, from rest, in place (direct form II transposed, as SciPy's sosfilt).
void FilterForward(const std::vector<Section>& sections, std::span<double> x);
// Forward, then backward over the result, each from rest, in place.
void FilterForwardBackward(const std::vector<Section>& sections, std::span<double> x);

}  // namespace nj::processing

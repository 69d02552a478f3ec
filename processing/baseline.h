// Baseline corrections of an acceleration record, fitted over the whole record as processed
// (zero pads included), time t counted from its first sample and scaled to τ = t/T over its
// length T for the fits, made in a nearly orthogonal basis of shifted Legendre polynomials of τ
// (times τ² for the displacement fits) at extended precision (least_squares.h), never by
// normal equations on raw powers of t:
//   mean        the mean of the acceleration subtracted
//   poly:D      a polynomial of degree D (0 to 3) in t fitted to the acceleration and subtracted
//   disp6       p(t) = c2·t² + … + c6·t⁶ fitted to the displacement (the record integrated from
//               rest, exact for a record linear between samples) and p''(t) subtracted from the
//               acceleration (PEER; Ancheta et al. 2013). It does not by itself bring the final
//               velocity to zero.
//   disp6-rest  the same polynomial fitted under two constraints: the corrected record,
//               integrated from rest as above, ends with zero velocity and zero displacement
//               (the constraints are on the integration of the sampled p'', so they hold to
//               rounding).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nj::processing {

enum class BaselineKind { kNone, kMean, kPolynomial, kDisp6, kDisp6Rest };

struct Baseline {
  BaselineKind kind = BaselineKind::kNone;
  int degree = 0;  // kPolynomial: 0 to 3
};

// "none", "mean", "poly:0" … "poly:3", "disp6", "disp6-rest" and back; none for other text.
std::optional<Baseline> ParseBaseline(std::string_view text);
std::string BaselineName(const Baseline& baseline);
inline constexpr const char* kBaselineChoices =
    "none, mean, poly:D (D 0 to 3), disp6 or disp6-rest";

// The fewest samples each baseline takes: 1 (mean), D + 1 (poly:D), 6 (disp6, disp6-rest).
std::size_t FewestSamplesFor(const Baseline& baseline);

// Subtracts the baseline from `acceleration` (at steps dt) in place and returns what was done
// in words, e.g. "Baseline disp6-rest: t^2..t^6 fitted to the displacement, ending at rest; its
// second derivative (peak 0.0123) subtracted". Error (platform/error.h) for a record shorter
// than FewestSamplesFor:
//   "The disp6 baseline needs at least 6 samples; the record has 4"
std::string ApplyBaseline(std::vector<double>& acceleration, double dt, const Baseline& baseline);

}  // namespace nj::processing

// A history of the analysis: a growable array of 64-bit values used 1-based. Whoever sizes a
// series sizes it to Nstep + 2 elements, so that indices 0 to Nstep + 1 exist; elements 0 and
// Nstep + 1 are never used. Resizing keeps the first min(old, new) elements and sets added
// ones to 0.0. The length is a 32-bit signed count.
#pragma once

#include <cstdint>
#include <vector>

namespace nj {

class Series {
 public:
  std::int32_t Length() const { return static_cast<std::int32_t>(values_.size()); }
  // n < 0 is treated as 0.
  void Resize(std::int32_t n) { values_.resize(n > 0 ? static_cast<std::size_t>(n) : 0u); }
  void Release() { std::vector<double>().swap(values_); }

  double& operator[](std::int32_t i) { return values_[static_cast<std::size_t>(i)]; }
  double operator[](std::int32_t i) const { return values_[static_cast<std::size_t>(i)]; }

  double* Data() { return values_.data(); }
  const double* Data() const { return values_.data(); }

 private:
  std::vector<double> values_;
};

}  // namespace nj

// A history of the analysis: a growable array of 64-bit values used 1-based. Whoever sizes a
// series sizes it to Nstep + 2 elements, so that indices 0 to Nstep + 1 exist; elements 0 and
// Nstep + 1 are never used. Resizing keeps the first min(old, new) elements and sets added
// ones to 0.0. The length is a 32-bit signed count.
//
// New storage comes zero-filled (platform/page_memory.h), so a series of a million samples is
// not written twice, once with zeros and once by the analysis, when it first grows; a series
// of megabytes is taken in huge pages, present from the start, so that the analysis meets no
// page faults.
#pragma once

#include <cstdint>
#include <cstring>
#include <utility>

#include "platform/page_memory.h"

namespace nj {

class Series {
 public:
  Series() = default;
  Series(const Series& other) { *this = other; }
  Series(Series&& other) noexcept { Swap(other); }
  Series& operator=(const Series& other) {
    if (this != &other) {
      Resize(0);
      Resize(other.length_);
      if (other.length_ > 0) std::memcpy(data_, other.data_, Bytes(other.length_));
    }
    return *this;
  }
  Series& operator=(Series&& other) noexcept {
    Series gone(std::move(other));
    Swap(gone);
    return *this;
  }
  ~Series() { FreeZeroed(data_, Bytes(capacity_)); }

  std::int32_t Length() const { return length_; }

  // n < 0 is treated as 0.
  void Resize(std::int32_t n) {
    if (n < 0) n = 0;
    if (n <= capacity_) {
      if (n > length_)
        std::memset(data_ + length_, 0, static_cast<std::size_t>(n - length_) * sizeof(double));
      length_ = n;
      return;
    }
    auto* fresh = static_cast<double*>(AllocateZeroed(Bytes(n)));
    if (length_ > 0) std::memcpy(fresh, data_, Bytes(length_));
    FreeZeroed(data_, Bytes(capacity_));
    data_ = fresh;
    capacity_ = n;
    length_ = n;
  }

  void Release() {
    FreeZeroed(data_, Bytes(capacity_));
    data_ = nullptr;
    length_ = 0;
    capacity_ = 0;
  }

  double& operator[](std::int32_t i) { return data_[i]; }
  double operator[](std::int32_t i) const { return data_[i]; }

  double* Data() { return data_; }
  const double* Data() const { return data_; }

 private:
  static std::size_t Bytes(std::int32_t n) { return static_cast<std::size_t>(n) * sizeof(double); }
  void Swap(Series& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(length_, other.length_);
    std::swap(capacity_, other.capacity_);
  }

  double* data_ = nullptr;
  std::int32_t length_ = 0;
  std::int32_t capacity_ = 0;
};

}  // namespace nj

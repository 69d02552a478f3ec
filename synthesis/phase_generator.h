// The random phases of artificial records: a generator whose numbers are the same on every
// machine and with every compiler (std::uniform_real_distribution's are implementation-defined).
//
// xoshiro256** 1.0 (Blackman & Vigna, 2018), its 256-bit state filled by four outputs of
// splitmix64 (Steele, Lea & Flood, 2014) from the seed. A double in [0, 1) is the top 53 bits
// of one output times 2^-53; a phase is 2*pi times that (a double product, one rounding).
#pragma once

#include <cstdint>

namespace nj {

// splitmix64: advances `state` and returns the next output.
std::uint64_t SplitMix64(std::uint64_t& state);

class PhaseGenerator {
 public:
  explicit PhaseGenerator(std::uint64_t seed);
  std::uint64_t Next();  // xoshiro256**
  double NextUnit();     // [0, 1)
  double NextPhase();    // [0, 2*pi)

 private:
  std::uint64_t s_[4];
};

}  // namespace nj

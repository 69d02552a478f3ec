// xoshiro256** seeded by splitmix64 (Blackman & Vigna, 2018), as their reference code writes it.
#include "synthesis/phase_generator.h"

namespace nj {
namespace {

// Expands one seed into four state words and draws repeatable integers, fractions and angles from
// them. Every draw advances the same state, so call order determines the values.
std::uint64_t RotateLeft(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

PhaseGenerator::PhaseGenerator(std::uint64_t seed) {
  // SplitMix64 advances the local seed, so the four words differ and cannot all be zero, a state
  // Next would never leave.
  for (std::uint64_t& word : s_) word = SplitMix64(seed);
}

std::uint64_t PhaseGenerator::Next() {
  const std::uint64_t result = RotateLeft(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = RotateLeft(s_[3], 45);
  return result;
}

// 53 bits convert exactly, so the largest result is 1 - 2^-53.
double PhaseGenerator::NextUnit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }

double PhaseGenerator::NextPhase() {
  constexpr double kTwoPi = 6.283185307179586;
  return kTwoPi * NextUnit();
}

}  // namespace nj

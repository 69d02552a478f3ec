// Synthetic records the benchmarks share: acceleration as a sum of sines under a build-up,
// strong-motion and decay envelope (in g), and the record files the window and the reader are
// timed on.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "testing/peer_file.h"

namespace nj::bench {

// n samples at dt of `sines` sines from 0.3 to 12 Hz, each weighted down above 2.5 Hz.
inline std::vector<double> EnvelopedSines(std::size_t n, double dt, double phase, int sines = 24) {
  std::vector<double> a(n);
  const double duration = static_cast<double>(n) * dt;
  for (std::size_t i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) * dt;
    const double u = t / duration;
    const double envelope = u < 0.1 ? u / 0.1 : u < 0.4 ? 1 : std::exp(-6 * (u - 0.4));
    double s = 0;
    for (int k = 0; k < sines; ++k) {
      const double f = 0.3 * std::pow(40.0, k / (sines - 1.0));
      s += std::sin(6.283185307179586 * f * t + phase * (k + 1)) / std::sqrt(1 + f * f / 6.25);
    }
    a[i] = 0.1 * envelope * s;
  }
  return a;
}

// A GM1.TXT of `samples` values, one a line with CR LF, as the window's import reads it
// (meant for dt 0.02 s).
inline void WriteGroundMotionFile(const std::string& path, int samples) {
  std::ofstream record(path, std::ios::binary);
  char line[32];
  for (int i = 0; i < samples; ++i) {
    const double t = i * 0.02;
    const int n =
        std::snprintf(line, sizeof line, "%.6f\r\n",
                      0.3 * std::sin(7.1 * t) * std::exp(-0.00005 * t) + 0.05 * std::sin(31.3 * t));
    record.write(line, n);
  }
}

// A PEER .AT2 file of `samples` values in g at dt 0.01 s, five a line; `seed` varies its
// frequencies.
inline void WritePeerFile(const std::string& path, int samples, int seed) {
  std::vector<double> a(static_cast<std::size_t>(samples));
  for (int i = 0; i < samples; ++i) {
    const double t = i * 0.01;
    a[static_cast<std::size_t>(i)] =
        0.1 * std::exp(-0.3 * t / (samples * 0.01)) *
        (std::sin((3.1 + 0.4 * seed) * t) + 0.5 * std::sin((11.3 + seed) * t + seed));
  }
  test::WritePeerFile(path, a, 0.01, "Benchmark record");
}

}  // namespace nj::bench

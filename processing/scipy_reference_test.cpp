// The processing tests' helpers (scipy_reference_test.h); kept in a _test file so that they are
// built into the test program only.
#include "processing/scipy_reference_test.h"

#include <cmath>
#include <fstream>
#include <numbers>

#include "testing/program_run.h"

namespace nj::processing::test_reference {

// A file that can't be opened gives an empty vector rather than an error, while a word that isn't
// a number makes std::stod throw.
std::vector<double> ReadValues(const std::string& path) {
  std::ifstream in(path);
  std::vector<double> values;
  std::string word;
  while (in >> word) values.push_back(std::stod(word));
  return values;
}

void WriteValues(const std::string& path, std::span<const double> values) {
  std::string text;
  char buffer[40];
  for (double v : values) {
    // Seventeen significant digits let a double be read back as the same double, so writing adds
    // no rounding to a comparison.
    std::snprintf(buffer, sizeof buffer, "%.17g\n", v);
    text += buffer;
  }
  nj::test::WriteFile(path, text);
}

bool RunReference(const nj::test::ScopedTempDir& dir, const std::string& cases) {
  const std::string file = dir.Write("cases.txt", cases);
  const nj::test::ProgramOutcome run = nj::test::RunProgram(
      NJ_SCIPY_PYTHON, {std::string(NJ_TEST_DATA) + "/processing/scipy_reference.py", file});
  // EXPECT_EQ lets the test carry on after a failure, so the returned bool is what tells the
  // caller not to read results.
  EXPECT_EQ(run.status, 0) << run.err;
  return run.status == 0;
}

std::vector<double> Synthetic(std::size_t n, double dt) {
  std::vector<double> x(n);
  std::uint64_t state = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    // The shift leaves the top 53 bits and the divisor is 2^53, so the noise lies in [-0.5, 0.5)
    // and the conversion to double is exact.
    const double noise = static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
    const double t = static_cast<double>(i) * dt;
    x[i] = noise + 0.8 * std::sin(2 * std::numbers::pi * 0.3 * t) + 0.2 + 0.01 * t;
  }
  return x;
}

double Peak(std::span<const double> x) {
  double p = 0;
  // std::fmax passes over a NaN operand, so NaN values don't show in the peak; an empty span gives
  // 0.
  for (double v : x) p = std::fmax(p, std::fabs(v));
  return p;
}

}  // namespace nj::processing::test_reference

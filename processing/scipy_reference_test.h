// The processing tests' helpers: values files for the SciPy script, and running it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "testing/test_support.h"

namespace nj::processing::test_reference {

std::vector<double> ReadValues(const std::string& path);
void WriteValues(const std::string& path, std::span<const double> values);
// Runs tests/data/processing/scipy_reference.py over the cases text; true when it succeeded
// (otherwise a failure is added naming its standard error).
bool RunReference(const nj::test::ScopedTempDir& dir, const std::string& cases);
// A record of noise, a sinusoid of 0.3 Hz, an offset and a drift, the same on every run.
std::vector<double> Synthetic(std::size_t n, double dt);
double Peak(std::span<const double> x);

}  // namespace nj::processing::test_reference

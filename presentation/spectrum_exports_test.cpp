/*
 * Checks the CSV texts character by character on small made-up spectra, where each number tells
 * which damping, period and ordinate it came from. Small builds the spectra, the export functions
 * turn them into text, and the expected strings fix column order, quoting, units and line ends.
 */
#include "presentation/spectrum_exports.h"

#include <gtest/gtest.h>

#include "testing/test_support.h"

namespace nj {
namespace {

// The counter runs through the periods of one damping before the next, the order Spectrum::At
// reads. With base 1, two periods and two dampings, the second damping starts at 3. The binary
// fractions tell the ordinates apart and print exactly.
Spectrum Small(std::vector<double> periods, std::vector<double> dampings, double base) {
  Spectrum s;
  s.periods = std::move(periods);
  s.dampings = std::move(dampings);
  for (std::size_t i = 0; i < s.periods.size() * s.dampings.size(); ++i) {
    const double v = base + static_cast<double>(i);
    s.values.push_back({v, v + 0.5, v + 0.25, v + 0.125, v + 0.0625, 1, 2, 3});
  }
  return s;
}

TEST(SpectrumExportsTest, MarkerRowsFollowTheSpectrumFlagged) {
  const Spectrum spectrum = Small({0.1, 1}, {0.05}, 1);
  const Spectrum marker = Small({0.5}, {0.05}, 10);
  EXPECT_EQ(SpectrumCsvWithMarker("a,b.txt", "g*2", spectrum, marker),
            "record,unit,damping,period,SD,SV,SA,PSV,PSA,time_SD,time_SV,time_SA,marker\n"
            "\"a,b.txt\",g*2,0.05,0.1,1,1.5,1.25,1.125,1.0625,1,2,3,0\n"
            "\"a,b.txt\",g*2,0.05,1,2,2.5,2.25,2.125,2.0625,1,2,3,0\n"
            "\"a,b.txt\",g*2,0.05,0.5,10,10.5,10.25,10.125,10.0625,1,2,3,1\n");
}

TEST(SpectrumExportsTest, AColumnPerRecordAndDamping) {
  const Spectrum a = Small({0.1, 1}, {0.05, 0.02}, 1);
  // Base 7 keeps this record's values, 7 to 10 and their fractions, clear of the first one's 1 to
  // 4.
  const Spectrum b = Small({0.1, 1}, {0.05, 0.02}, 7);
  EXPECT_EQ(
      SpectraColumnsCsv(SpectrumQuantity::kPSA, {{"GM1.TXT", "*1000", &a}, {"q.at2", "", &b}}),
      "period,GM1.TXT PSA xi=0.05 [*1000],GM1.TXT PSA xi=0.02 [*1000],q.at2 PSA xi=0.05,"
      "q.at2 PSA xi=0.02\n"
      "0.1,1.0625,3.0625,7.0625,9.0625\n"
      "1,2.0625,4.0625,8.0625,10.0625\n");
  EXPECT_EQ(SpectraColumnsCsv(SpectrumQuantity::kSD, {{"x", "g", &a}}),
            "period,x SD xi=0.05 [g],x SD xi=0.02 [g]\n0.1,1,3\n1,2,4\n");
  // As many periods as the first record but another value, so a check of the counts alone would
  // not pass.
  const Spectrum other = Small({0.1, 2}, {0.05}, 1);
  EXPECT_ERROR_MESSAGE(SpectraColumnsCsv(SpectrumQuantity::kSA, {{"a", "", &a}, {"b", "", &other}}),
                       "反应谱的周期不同 The spectra have different periods: \"b\"");
}

}  // namespace
}  // namespace nj

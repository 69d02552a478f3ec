/*
 * Compares the CSV writer's output with the exact expected text, so a change in a column,
 * separator or number form fails here. Single numbers and unit texts go straight through their own
 * functions. Whole files are built from small hand-filled spectra whose flat value list runs
 * through the periods of one damping before the next.
 */
#include "presentation/spectrum_csv.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace nj {
namespace {

TEST(SpectrumCsv, ShortestNumbersReadBackToTheSameDouble) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{0.05, "0.05"},
               {20, "20"},
               {1e-05, "1e-05"},
               {0.1 + 0.2, "0.30000000000000004"},
               {0, "0"},
               {6.283185307179586, "6.283185307179586"},
               {1.5e300, "1.5e+300"},
               {4.9406564584124654e-324, "5e-324"}};
  for (const Case& c : cases) {
    std::string out;
    AppendShortestNumber(out, c.value);
    EXPECT_EQ(out, c.text);
    // Reading the text back proves that no digit needed to restore the double was dropped.
    EXPECT_EQ(std::strtod(out.c_str(), nullptr), c.value) << out;
  }
}

TEST(SpectrumCsv, RowsDampingOuterPeriodInner) {
  Spectrum s;
  s.periods = {0.1, 0};
  s.dampings = {0.05, 0.02};
  // Two dampings times two periods: values[1] is damping 0.05 at period 0, values[2] is damping
  // 0.02 at period 0.1.
  s.values.resize(4);
  // Eight different numbers, so that two swapped columns would show.
  s.values[0] = {1, 2, 3, 4, 5, 0.5, 0.25, 0.125};
  s.values[1].SA = 9.5;
  s.values[1].PSA = 9.5;
  s.values[2].SD = 0.1 + 0.2;
  EXPECT_EQ(SpectrumCsv("GM1.TXT", "g", s),
            "record,unit,damping,period,SD,SV,SA,PSV,PSA,time_SD,time_SV,time_SA\n"
            "GM1.TXT,g,0.05,0.1,1,2,3,4,5,0.5,0.25,0.125\n"
            "GM1.TXT,g,0.05,0,0,0,9.5,0,9.5,0,0,0\n"
            "GM1.TXT,g,0.02,0.1,0.30000000000000004,0,0,0,0,0,0,0\n"
            "GM1.TXT,g,0.02,0,0,0,0,0,0,0,0,0\n");
}

TEST(SpectrumCsv, RotDRowsAndQuotedNames) {
  RotDSpectrum s;
  s.periods = {1};
  s.dampings = {0.05};
  s.values = {{0.5, 0.75, 2, 3}};
  // The empty unit still takes its column, hence the two commas in a row.
  EXPECT_EQ(RotDCsv("a,b.at2+say \"x\".at2", "", s),
            "record,unit,damping,period,SD_RotD50,SD_RotD100,PSA_RotD50,PSA_RotD100\n"
            "\"a,b.at2+say \"\"x\"\".at2\",,0.05,1,0.5,0.75,2,3\n");
}

}  // namespace
}  // namespace nj

namespace nj {
namespace {

// Values multiplied by a scale are in the record's unit times that scale, and say so.
TEST(SpectrumCsv, ScaledUnitNamesTheFactor) {
  struct Case {
    std::string_view unit;
    double scale;
    const char* text;
  } cases[] = {
      {"g", 1, "g"}, {"g", 981, "g*981"}, {"cm/s^2", 0.1, "cm/s^2*0.1"}, {"m/s^2", -1, "m/s^2*-1"},
      {"", 2, "*2"}, {"", 1, ""},         {"g", 1e-05, "g*1e-05"}};
  for (const Case& c : cases) EXPECT_EQ(ScaledUnitText(c.unit, c.scale), c.text);
}

}  // namespace
}  // namespace nj

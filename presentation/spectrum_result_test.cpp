/*
 * Checks by bit pattern that samples rescaled from a held record equal those of a fresh import,
 * and that a result carries the factor and settings it was computed with. The helpers make one
 * synthetic record, run the import on it and wrap the outcome as a SpectrumRecord. The tests then
 * compare SamplesFor with that import, and ComputeSpectrumResult with a direct ComputeSpectrum.
 * Each test releases the series of its analysis states at its end.
 */
#include "presentation/spectrum_result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "engine/analysis_state.h"
#include "engine/ground_motion_import.h"
#include "platform/error.h"

namespace nj {
namespace {

// Values whose products with the factors below round differently at 64 and 80 bits, so that a
// scaling done in double (or twice) gives other bits.
std::vector<long double> Unscaled() {
  std::vector<long double> values;
  for (int i = 0; i < 400; ++i)
    values.push_back(0.1L * std::sin(0.37L * i) + 1e-7L * i + 0.3L / 7 * (i % 3));
  return values;
}

// The double's bit pattern, which tells +0 from -0 where == would not. Copying with memcpy avoids
// reading the double through a pointer of another type.
std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Imports into `state` and copies the outcome, so the record does not depend on the state's series
// afterwards.
SpectrumRecord ImportedRecord(AnalysisState& state, const char* factor) {
  const auto unscaled = std::make_shared<const std::vector<long double>>(Unscaled());
  ImportGroundMotion(state, "0.01", factor, *unscaled);
  SpectrumRecord record;
  record.path = "r.txt";
  record.unit = AccelerationUnit::kG;
  record.import_scale = state.ScaleFactor;
  record.unscaled = unscaled;
  // The imported series is read from index 1, so Nstep values are taken from Data() + 1; starting
  // at Data() would bring in element 0 and drop the last sample.
  record.samples = std::make_shared<const std::vector<double>>(state.GM.Data() + 1,
                                                               state.GM.Data() + 1 + state.Nstep);
  return record;
}

TEST(SpectrumResult, TheImportsFactorTakesTheImportsSamples) {
  AnalysisState state;
  const SpectrumRecord record = ImportedRecord(state, "1000");
  // Compares the shared pointers, not the contents: the import's own vector must come back,
  // without a copy.
  EXPECT_EQ(SamplesFor(record, 1000), record.samples);
  state.ReleaseSeries();
}

TEST(SpectrumResult, AnotherFactorScalesAsANewImportWould) {
  for (const char* factor : {"980.665", "0.01", "9.80665", "1"}) {
    AnalysisState first, again;
    const SpectrumRecord record = ImportedRecord(first, "1000");
    const SpectrumRecord expected = ImportedRecord(again, factor);
    // Takes the factor as the second import holds it, so both sides scale by the same double.
    const auto samples = SamplesFor(record, again.ScaleFactor);
    ASSERT_EQ(samples->size(), expected.samples->size());
    for (std::size_t i = 0; i < samples->size(); ++i)
      ASSERT_EQ(Bits((*samples)[i]), Bits((*expected.samples)[i])) << factor << " sample " << i;
    first.ReleaseSeries();
    again.ReleaseSeries();
  }
}

TEST(SpectrumResult, ComputedOnTheSamplesOfItsFactorWithItsSettings) {
  AnalysisState state;
  const SpectrumRecord record = ImportedRecord(state, "1000");
  SpectrumSettings settings;
  settings.dt = 0.01;
  // Differs from the import's 1000, so the computation has to scale the unscaled samples and
  // cannot reuse the imported ones.
  settings.scale = 9.80665;
  settings.dampings = {0.05, 0.02};
  settings.periods = LogSpacedPeriods(0.05, 4, 25);
  const auto result = ComputeSpectrumResult(record, settings, nullptr, nullptr);
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->record.import_scale, 9.80665);
  EXPECT_EQ(result->record.unit, AccelerationUnit::kG);
  EXPECT_EQ(result->settings, settings);
  SpectrumOptions options;
  options.dt = settings.dt;
  options.periods = settings.periods;
  options.dampings = settings.dampings;
  const Spectrum expected = ComputeSpectrum(*SamplesFor(record, 9.80665), options);
  for (std::size_t d = 0; d < 2; ++d)
    for (std::size_t p = 0; p < settings.periods.size(); ++p) {
      EXPECT_EQ(Bits(result->At(d, p).SA), Bits(expected.At(d, p).SA));
      EXPECT_EQ(Bits(result->At(d, p).SD), Bits(expected.At(d, p).SD));
    }
  // Cancelled before it starts: no result.
  std::atomic<bool> cancel{true};
  EXPECT_EQ(ComputeSpectrumResult(record, settings, nullptr, &cancel), nullptr);
  state.ReleaseSeries();
}

}  // namespace
}  // namespace nj

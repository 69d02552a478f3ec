// Reading the spectrum's settings from field texts.
#include "presentation/spectrum_inputs.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "presentation/field_numbers.h"
#include "spectra/spectrum.h"

namespace nj {

namespace {

std::string NotANumber(const char* caption, std::string_view text) {
  return std::string(caption) + ": \"" + std::string(text) + "\" 不是数字 is not a number";
}

// Reads a field as the window does; false (and a note) when the text is not a number or its
// value does not fit a double.
bool ReadNumber(const char* caption, std::string_view text, double& value, std::string& note) {
  // On failure `value` keeps what it held; the caller must go by the returned bool.
  const std::optional<double> read = ReadFieldNumber(text);
  if (!read) {
    note = NotANumber(caption, text);
    return false;
  }
  value = *read;
  return true;
}

// `value` is already overwritten when the range check fails, so it counts only after a true
// return. 0 is accepted, 1 is refused.
bool ReadDamping(const char* caption, std::string_view text, double& value, std::string& note) {
  if (!ReadNumber(caption, text, value, note)) return false;
  if (value < 0 || value >= 1) {
    note = std::string(caption) + ": " + std::string(text) +
           " 不是 0 到 1（不含 1）的阻尼比 is not a damping ratio from 0 up to (not including) 1";
    return false;
  }
  return true;
}

// The further dampings: a list (field_numbers.h).
bool ReadMoreDampings(const std::string& text, std::vector<double>& dampings, std::string& note) {
  // Items are appended as they pass, so a bad third item leaves two behind; the caller then drops
  // the whole settings object. Repeated dampings are kept.
  for (std::string_view item : FieldListItems(text)) {
    double value = 0;
    if (!ReadDamping(kMoreDampingsCaption, item, value, note)) return false;
    dampings.push_back(value);
  }
  return true;
}

}  // namespace

// Fields are checked one after another and the first failure returns, so the note names a single
// field. Settings are filled in a local object and moved into the reading at the very end, so a
// failed reading never carries half of them.
SpectrumReading ReadSpectrumTexts(const SpectrumTexts& texts) {
  SpectrumReading reading;
  SpectrumSettings settings;
  std::string& note = reading.note;
  if (!ReadNumber(kDtCaption, texts.dt, settings.dt, note)) return reading;
  // Written as a negation so that NaN, for which every comparison is false, would be refused too.
  if (!(settings.dt > 0)) {
    note = std::string(kDtCaption) + ": " + texts.dt +
           " 不是大于 0 的时间间隔 is not a time step greater than 0";
    return reading;
  }
  double damping = 0;
  if (!ReadDamping(kDampingCaption, texts.damping, damping, note)) return reading;
  // Must come before ReadMoreDampings appends, which keeps the main window's damping first.
  settings.dampings.push_back(damping);
  // Any number passes here, 0 and negative factors included.
  if (!ReadNumber(kScaleCaption, texts.scale, settings.scale, note)) return reading;
  if (!ReadMoreDampings(texts.more_dampings, settings.dampings, note)) return reading;

  double from = 0, to = 0, count = 0;
  if (!ReadNumber(kPeriodFromCaption, texts.period_from, from, note)) return reading;
  if (!ReadNumber(kPeriodToCaption, texts.period_to, to, note)) return reading;
  if (!ReadNumber(kPeriodCountCaption, texts.period_count, count, note)) return reading;
  const bool logarithmic = texts.spacing == PeriodSpacing::kLogarithmic;
  // A start of 0 has no logarithm, so "0" is refused with logarithmic spacing and accepted with
  // linear spacing.
  if (logarithmic ? !(from > 0) : !(from >= 0)) {
    note = std::string(kPeriodFromCaption) + ": " + texts.period_from +
           (logarithmic ? " 不是大于 0 的周期 is not a period greater than 0 (对数轴 a logarithmic "
                          "axis starts above 0)"
                        : " 不是 0 s 或以上的周期 is not a period of 0 s or more");
    return reading;
  }
  if (!(to > from)) {
    note = std::string(kPeriodToCaption) + ": " + texts.period_to + " 不大于 is not greater than " +
           texts.period_from;
    return reading;
  }
  // Tested while still a double, before the cast to int: 2.5 differs from its floor 2 and is
  // refused, and the upper bound keeps the cast in range. The lower bound of 2 gives PeriodGrid at
  // least one step to divide by.
  if (count != std::floor(count) || count < 2 || count > kMaxPeriodCount) {
    note = std::string(kPeriodCountCaption) + ": " + texts.period_count + " 不是 2 到 " +
           std::to_string(kMaxPeriodCount) + " 的整数 is not a whole number from 2 to " +
           std::to_string(kMaxPeriodCount);
    return reading;
  }
  settings.periods = PeriodGrid(from, to, static_cast<int>(count), texts.spacing);
  reading.settings = std::move(settings);
  return reading;
}

MarkerReading ReadMarkerPeriod(const std::string& edit1_text) {
  MarkerReading reading;
  double period = 0;
  if (!ReadNumber(kPeriodCaption, edit1_text, period, reading.note)) return reading;
  if (period < 0) {
    reading.note = std::string(kPeriodCaption) + ": " + edit1_text +
                   " 不是 0 s 或以上的周期 is not a period of 0 s or more";
    return reading;
  }
  // Set after both checks, so a period is present exactly when the note is empty.
  reading.period = period;
  return reading;
}

// For linear spacing from 0 to 2 with count 5 there are 4 steps, and i = 1 gives 0 + 2 * (1 / 4) =
// 0.5.
std::vector<double> PeriodGrid(double from, double to, int count, PeriodSpacing spacing) {
  if (spacing == PeriodSpacing::kLogarithmic) return LogSpacedPeriods(from, to, count);
  std::vector<double> periods(count);
  const long double a = from, b = to;
  const long double steps = count - 1;
  // `steps` is a long double, which makes i / steps a fraction; between two ints it would be 0 for
  // all but the last point.
  for (int i = 0; i < count; ++i) periods[i] = static_cast<double>(a + (b - a) * (i / steps));
  periods.front() = from;
  // Rounding in b - a could leave the last point slightly off `to`, so it is set outright.
  periods.back() = to;
  return periods;
}

}  // namespace nj

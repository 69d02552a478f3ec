// K-NET and KiK-net ASCII (NIED): 17 header lines read by line number (the label fills columns
// 1-18, the value starts in column 19), then integer counts, 8 to a line.
//   acceleration (cm/s^2) = count * numerator / denominator of the "Scale Factor"
// ("7845(gal)/8223790"), formed at extended precision; the mean of the whole record is then
// removed, as the header's "Max. Acc." is defined on the record without it. dt = 1 / the
// sampling frequency ("100Hz"). "Record Time" includes the 15 s trigger delay: the first
// sample is 15 s earlier.
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/checked_float.h"
#include "platform/float_text.h"
#include "records/free_values.h"
#include "records/pattern.h"
#include "records/record_formats.h"

namespace nj::record {
namespace {

constexpr std::size_t kHeaderLines = 17;
constexpr int kTriggerDelaySeconds = 15;

std::string_view ValueOf(std::string_view line) {
  return Trim(line.size() > 18 ? line.substr(18) : std::string_view());
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
long DaysFromCivil(long y, long m, long d) {
  y -= m <= 2;
  const long era = (y >= 0 ? y : y - 399) / 400;
  const long yoe = y - era * 400;
  const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(long z, long& y, long& m, long& d) {
  z += 719468;
  const long era = (z >= 0 ? z : z - 146096) / 146097;
  const long doe = z - era * 146097;
  const long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp + (mp < 10 ? 3 : -9);
  y = yoe + era * 400 + (m <= 2);
}

// "2014/12/31 23:50:00" less the trigger delay, or empty when the text is not such a time.
std::string FirstSampleTime(std::string_view record_time) {
  static const RE2 pattern(R"((\d{4})/(\d{2})/(\d{2}) (\d{2}):(\d{2}):(\d{2}))", PatternOptions());
  long y, mo, d, hours, minutes, secs;
  if (!RE2::FullMatch(Piece(record_time), pattern, &y, &mo, &d, &hours, &minutes, &secs)) return "";
  long seconds = hours * 3600 + minutes * 60 + secs;
  long days = DaysFromCivil(y, mo, d);
  seconds -= kTriggerDelaySeconds;
  if (seconds < 0) {
    seconds += 86400;
    --days;
  }
  CivilFromDays(days, y, mo, d);
  char out[136];  // room for six longs of any size, though the fields are small
  std::snprintf(out, sizeof out, "%04ld/%02ld/%02ld %02ld:%02ld:%02ld JST", y, mo, d,
                seconds / 3600, seconds / 60 % 60, seconds % 60);
  return out;
}

std::string KiknetComponent(std::string_view dir) {
  static const char* const names[] = {"borehole N-S", "borehole E-W", "borehole U-D",
                                      "surface N-S",  "surface E-W",  "surface U-D"};
  if (dir.size() == 1 && dir[0] >= '1' && dir[0] <= '6')
    return std::string(dir) + " (" + names[dir[0] - '1'] + ")";
  return HeaderText(dir);
}

}  // namespace

std::optional<Record> ReadKnet(const RecordText& text) {
  if (!text.HasLine(0) || !StartsWith(text.Line(0), "Origin Time") ||
      !text.HasLine(kHeaderLines - 1) || !StartsWith(text.Line(5), "Station Code"))
    return std::nullopt;
  Record record;
  const std::string_view dir = ValueOf(text.Line(12));
  const bool kiknet = dir.size() == 1 && dir[0] >= '1' && dir[0] <= '6';
  record.format = kiknet ? "KiK-net ASCII" : "K-NET ASCII";
  record.unit = AccelerationUnit::kCentimetrePerSecondSquared;
  record.event = HeaderText(ValueOf(text.Line(0))) + " JST, M" + HeaderText(ValueOf(text.Line(4)));
  record.station = HeaderText(ValueOf(text.Line(5)));
  record.component = kiknet ? KiknetComponent(dir) : HeaderText(dir);
  record.start_time = FirstSampleTime(ValueOf(text.Line(9)));

  // Line 11: "100Hz".
  std::string_view frequency_text = ValueOf(text.Line(10));
  if (frequency_text.size() > 2 && Upper(frequency_text.substr(frequency_text.size() - 2)) == "HZ")
    frequency_text.remove_suffix(2);
  long double frequency;
  if (!TryDotNumber(frequency_text, frequency) || !(frequency > 0))
    RefuseAt(text, 10,
             "the sampling frequency '" + HeaderText(ValueOf(text.Line(10))) +
                 "' is not a number of Hz above 0");
  if (!(frequency >= 1 / kLongestTimeStep && frequency <= 1 / kShortestTimeStep))
    RefuseAt(text, 10,
             "the sampling frequency '" + HeaderText(ValueOf(text.Line(10))) +
                 "' is outside 0.1 Hz to 1000000 Hz (the range of a record's time step, "
                 "0.000001 s to 10 s)");
  record.dt = StoreDouble(Divide(1.0L, frequency));

  // Line 14: "7845(gal)/8223790".
  static const RE2 scale_pattern(
      R"(([-+]?[0-9.]+(?:[Ee][-+]?\d+)?)\(gal\)/([-+]?[0-9.]+(?:[Ee][-+]?\d+)?))",
      PatternOptions());
  const std::string_view scale_text = ValueOf(text.Line(13));
  re2::StringPiece numerator_text, denominator_text;
  long double numerator, denominator;
  if (!RE2::FullMatch(Piece(scale_text), scale_pattern, &numerator_text, &denominator_text) ||
      !TryDotNumber(View(numerator_text), numerator) ||
      !TryDotNumber(View(denominator_text), denominator) || denominator == 0)
    RefuseAt(text, 13,
             "the scale factor '" + HeaderText(scale_text) +
                 "' is not of the form <numerator>(gal)/<denominator>");

  std::vector<long double>& samples = record.samples;
  ReadFreeValues(text, kHeaderLines, samples);
  if (samples.empty()) return record;  // refused by the caller: no samples

  // Line 12: the duration in seconds; the count is duration x frequency.
  long double duration;
  if (TryDotNumber(ValueOf(text.Line(11)), duration)) {
    // Both are printed rounded; the count must be their product to well within one value.
    const long double expected = duration * frequency;
    if (std::fabs(expected - static_cast<long double>(samples.size())) > 1e-6L)
      RefuseAt(text, 11,
               "the duration " + HeaderText(ValueOf(text.Line(11))) + " s at " +
                   HeaderText(frequency_text) + " Hz means " + FormatFixed(expected, 0) +
                   " values, but " + FormatInteger(static_cast<std::int64_t>(samples.size())) +
                   " follow");
  }

  long double sum = 0;
  for (long double& value : samples) {
    value = value * numerator / denominator;
    sum += value;
  }
  const long double mean = sum / static_cast<long double>(samples.size());
  for (std::size_t k = 0; k < samples.size(); ++k) {
    samples[k] -= mean;
    // An acceleration must be a number a double holds (the extended format reaches further).
    if (!(std::fabs(samples[k]) <= std::numeric_limits<double>::max()))
      RefuseAt(text, 13,
               "the scale factor '" + HeaderText(scale_text) +
                   "' takes the counts beyond the range of numbers; expected "
                   "<numerator>(gal)/<denominator> giving accelerations in cm/s^2");
  }
  record.notes.push_back("Counts scaled by " + HeaderText(scale_text) +
                         "; the whole-record mean (" + FormatFixed(mean, 3) + " cm/s^2) removed");
  return record;
}

}  // namespace nj::record

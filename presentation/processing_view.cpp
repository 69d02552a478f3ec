// The processing window's view: reading its fields, running the processing engine and the
// exact integration of the raw record, and the figures.
#include "presentation/processing_view.h"

#include <algorithm>
#include <cmath>

#include "platform/float_text.h"
#include "presentation/spectrum_quantity.h"

namespace nj {

namespace {

// Reads as long double, then tests for finiteness after narrowing to double, so a number beyond
// double's range, such as 1e400, is refused like text that is no number. On failure `value` is
// left as it was and `note` names the field by its caption.
bool ReadNumber(const char* caption, const std::string& text, double& value, std::string& note) {
  long double extended = 0;
  if (!TryTextToFloat(text, extended) || !std::isfinite(static_cast<double>(extended))) {
    note = std::string(caption) + ": \"" + text + "\" 不是数字 is not a number";
    return false;
  }
  value = static_cast<double>(extended);
  return true;
}

// An empty text counts as blank too, since all_of is true of an empty range.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\t'; });
}

double Peak(std::span<const double> x) {
  double peak = 0;
  for (double v : x) peak = std::max(peak, std::abs(v));
  return peak;
}

std::vector<double> Times(std::size_t count, double dt, long first_index) {
  std::vector<double> times(count);
  for (std::size_t k = 0; k < count; ++k) times[k] = (first_index + static_cast<long>(k)) * dt;
  return times;
}

// `power` is the number of integrations over time: for m/s², 0 gives m/s² (acceleration), 1 gives
// m/s (velocity) and 2 gives m (displacement).
std::string UnitText(AccelerationUnit unit, int power) { return QuantityUnitText(unit, power, 1); }

}  // namespace

// Reads the fields in turn and returns at the first that fails, with `note` set and `options`
// still empty. Callers can therefore test `options` alone. Apart from the order, number ranges are
// not checked here.
ProcessingReading ReadProcessingTexts(const ProcessingTexts& texts) {
  ProcessingReading reading;
  processing::ProcessingOptions o;
  o.demean = texts.demean;
  o.strip_pads = texts.strip_pads;
  std::string& note = reading.note;
  if (!Blank(texts.taper) && !ReadNumber("锥化 Taper", texts.taper, o.taper, note)) return reading;
  // Only the exact text "auto" selects automatic pads; other text has to read as a number.
  if (texts.pad == "auto") {
    o.pad = processing::PadKind::kAuto;
  } else {
    if (!ReadNumber("补零 Pads", texts.pad, o.pad_seconds, note)) return reading;
    // A typed 0 means no pads rather than pads of zero length; "12" gives kSeconds with
    // pad_seconds 12.
    o.pad = o.pad_seconds == 0 ? processing::PadKind::kNone : processing::PadKind::kSeconds;
  }
  double corner = 0;
  // A blank field leaves the optional corner unset, which is how the options say "no filter". A
  // typed 0 is stored as a corner of 0, not taken as blank.
  if (!Blank(texts.highpass)) {
    if (!ReadNumber("高通 High-pass", texts.highpass, corner, note)) return reading;
    o.highpass = corner;
  }
  if (!Blank(texts.lowpass)) {
    if (!ReadNumber("低通 Low-pass", texts.lowpass, corner, note)) return reading;
    o.lowpass = corner;
  }
  double order = 0;
  if (!ReadNumber("阶数 Order", texts.order, order, note)) return reading;
  // The floor test refuses 2.5 and the range test refuses 0 and 9, so the cast to int below loses
  // nothing.
  if (order != std::floor(order) || order < 1 || order > 8) {
    note = "阶数 Order: " + texts.order + " 不是 1 到 8 的整数 is not a whole number from 1 to 8";
    return reading;
  }
  o.order = static_cast<int>(order);
  const auto baseline = processing::ParseBaseline(texts.baseline);
  if (!baseline) {
    note = "基线 Baseline: \"" + texts.baseline + "\" 不是 is not " + processing::kBaselineChoices;
    return reading;
  }
  o.baseline = *baseline;
  // Set only once every field has been read, so a partly filled set of options never reaches the
  // caller.
  reading.options = std::move(o);
  return reading;
}

// Integrates and measures the raw record first, then processes the same samples and takes the same
// figures from the result. The raw arrays keep the given dt and start at time 0; the processed
// ones follow the step, length and first index the engine returns.
ProcessingView ComputeProcessingView(std::span<const double> samples, double dt,
                                     const processing::ProcessingOptions& options) {
  ProcessingView view;
  view.dt = dt;
  view.raw_acceleration.assign(samples.begin(), samples.end());
  view.raw_time = Times(samples.size(), dt, 0);
  GroundVelocityDisplacement raw = IntegrateFromRest(samples, dt);
  view.raw_velocity = std::move(raw.velocity);
  view.raw_displacement = std::move(raw.displacement);
  view.before = ComputePeakMotion(samples, dt);
  // The checkpoint is optional, hence the test before the call. If it throws, the function ends
  // there and no partial view is returned.
  if (options.checkpoint) options.checkpoint();
  view.raw_fourier = ComputeFourierAmplitudeSpectrum(samples, dt);
  view.processed = processing::ProcessRecord(samples, dt, options);
  const processing::ProcessedRecord& p = view.processed;
  // The processed record may start at another index than the raw one; counting from first_index
  // keeps both on one time axis.
  view.processed_time = Times(p.acceleration.size(), p.dt, p.first_index);
  if (options.checkpoint) options.checkpoint();
  view.processed_fourier = ComputeFourierAmplitudeSpectrum(p.acceleration, p.dt);
  view.pga_after = Peak(p.acceleration);
  view.pgv_after = Peak(p.velocity);
  view.pgd_after = Peak(p.displacement);
  // The processed record must hold at least one sample, as back() is undefined on an empty vector.
  view.final_velocity = p.velocity.back();
  view.final_displacement = p.displacement.back();
  return view;
}

std::string ProcessingFiguresText(const ProcessingView& view, AccelerationUnit unit) {
  auto line = [&](const char* caption, double before, double after, int power) {
    return std::string(caption) + ": " + DisplayNumber(before, 5) + " → " +
           DisplayNumber(after, 5) + " " + UnitText(unit, power) + "\n";
  };
  return line("PGA 峰值加速度", view.before.pga, view.pga_after, 0) +
         line("PGV 峰值速度", view.before.pgv, view.pgv_after, 1) +
         line("PGD 峰值位移", view.before.pgd, view.pgd_after, 2) +
         "终速度 Final velocity: " + DisplayNumber(view.final_velocity, 4) + " " +
         UnitText(unit, 1) +
         "   终位移 Final displacement: " + DisplayNumber(view.final_displacement, 4) + " " +
         UnitText(unit, 2);
}

// Only the acceleration is carried over; velocity and displacement stay in the view. If `source`
// was itself processed, its format gains the suffix again and its earlier processing note follows
// the new one.
Record ProcessedAsRecord(const Record& source, const ProcessingView& view, AccelerationUnit unit) {
  Record record;
  record.samples.assign(view.processed.acceleration.begin(), view.processed.acceleration.end());
  record.dt = view.processed.dt;
  record.unit = unit;
  record.format = source.format.empty() ? "已处理 processed" : source.format + ", 已处理 processed";
  record.event = source.event;
  record.station = source.station;
  record.component = source.component;
  record.start_time = source.start_time;
  record.origin = source.origin;
  record.origin_note = source.origin_note;
  std::string steps;
  for (const std::string& note : view.processed.notes) steps += (steps.empty() ? "" : "; ") + note;
  // This note goes in before the source's own, so it is the first entry. With no steps noted, it
  // says the record was only integrated.
  record.notes.push_back("已处理 Processed: " +
                         (steps.empty() ? std::string("积分 integrated only") : steps));
  for (const std::string& note : source.notes) record.notes.push_back(note);
  return record;
}

}  // namespace nj

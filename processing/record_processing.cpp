// The processing steps in PEER's order: mean, taper, zero pads, forward-backward Butterworth,
// pads stripped, resampling, baseline, integration.
#include "processing/record_processing.h"

#include <cmath>
#include <numbers>

#include "measures/measure_input.h"
#include "measures/peak_motion.h"
#include "platform/error.h"
#include "platform/float_text.h"
#include "processing/butterworth.h"

namespace nj::processing {

namespace {

// A figure for a message; NaN and infinities as words (ShortestFloatText takes finite values).
std::string Text(double x) {
  if (std::isnan(x)) return "nan";
  if (std::isinf(x)) return x > 0 ? "inf" : "-inf";
  return ShortestFloatText(x);
}
std::string Count(std::size_t n) { return FormatInteger(static_cast<std::int64_t>(n)); }

// Six significant digits, for the notes' figures.
std::string Figure(double x) {
  if (!std::isfinite(x)) return Text(x);
  return FormatSignificant(x, 6);
}

// Gives 0 for an empty span. fmax passes over a NaN, so finiteness has to be checked separately by
// CheckFinite.
double Peak(std::span<const double> values) {
  double peak = 0;
  for (double v : values) peak = std::fmax(peak, std::fabs(v));
  return peak;
}

void CheckFinite(std::span<const double> values, const std::string& step) {
  for (double v : values)
    if (!std::isfinite(v)) throw Error("The processed record is not finite after " + step);
}

// An empty std::function throws when called, hence the test. Whatever the callback raises passes
// straight through to the caller.
void Checkpoint(const ProcessingOptions& o) {
  if (o.checkpoint) o.checkpoint();
}

// round(x) with halves up, for x ≥ 0. The x rounded is a quotient of decimal figures (0.075 s
// / 0.01 s), which a binary quotient can miss by a few units of its last place: x is nudged up
// by 1e-12 of itself first, so that 7.4999999999999999 is taken as the 7.5 it stands for.
long double RoundedHalfUp(long double x) {
  // The nudge stops at 1e12, where 1e-12 of x has grown to a whole unit and would change the count
  // itself. The result stays a long double so that callers can compare it with a limit before any
  // cast.
  return std::floor((x < 1e12L ? x * (1 + 1e-12L) : x) + 0.5L);
}
// Converting a value beyond the range of size_t is undefined, so callers bound x first: PadSamples
// through CheckSize, Taper against the record's length.
std::size_t RoundHalfUp(long double x) { return static_cast<std::size_t>(RoundedHalfUp(x)); }

// The comparisons are written negated so that a NaN corner, for which every comparison is false,
// is refused as well.
void CheckCorner(double f, const char* which, double dt) {
  const double nyquist = 0.5 / dt;
  if (!(f > 0) || !(f < nyquist) || !std::isfinite(f))
    throw Error(std::string("The ") + which + " corner " + Text(f) +
                " Hz must be above 0 and below the Nyquist frequency " + Text(nyquist) +
                " Hz (dt " + Text(dt) + " s)");
}

// The order and the corners are checked just when a filter is asked for; without one, the order
// has no say in the result. dt must already be known to be positive, since the Nyquist frequency
// is taken from it.
void CheckOptions(const ProcessingOptions& o, double dt) {
  if (o.highpass || o.lowpass) {
    if (o.order < 1 || o.order > 8)
      throw Error("The filter order must be from 1 to 8, not " + std::to_string(o.order));
    if (o.highpass) CheckCorner(*o.highpass, "high-pass", dt);
    if (o.lowpass) CheckCorner(*o.lowpass, "low-pass", dt);
    if (o.highpass && o.lowpass && !(*o.highpass < *o.lowpass))
      throw Error("The high-pass corner " + Text(*o.highpass) +
                  " Hz must be below the low-pass corner " + Text(*o.lowpass) + " Hz");
  }
  if (o.pad == PadKind::kSeconds && !(o.pad_seconds >= 0 && std::isfinite(o.pad_seconds)))
    throw Error("The pad length must be 0 s or more, not " + Text(o.pad_seconds) + " s");
  if (!(o.taper >= 0) || !std::isfinite(o.taper))
    throw Error("The taper must be 0 s or more, not " + Text(o.taper) + " s");
  if (o.resample_dt && !(*o.resample_dt > 0 && std::isfinite(*o.resample_dt)))
    throw Error("The resampled time step must be above 0 s, not " + Text(*o.resample_dt) + " s");
}

// Takes the count as a long double so that a figure too large for any integer type can still be
// compared and reported.
void CheckSize(long double samples) {
  if (samples > static_cast<long double>(kMostProcessedSamples))
    throw Error("The record would have " + Text(static_cast<double>(std::round(samples))) +
                " samples with its pads (or resampled), more than " + Count(kMostProcessedSamples));
}

void Taper(std::vector<double>& a, double taper, double dt, std::vector<std::string>& notes) {
  const long double samples = static_cast<long double>(taper) / dt;
  // Checked before any cast, so that a taper of any length is refused with its figure.
  const long double needed = 2 * RoundedHalfUp(samples);
  // Both ends must fit without overlapping, or the middle samples would be weighted twice. At 0.01
  // s a taper of 2 s takes 200 samples at each end, so a record of 300 is refused with the figure
  // 400.
  if (needed > static_cast<long double>(a.size()))
    throw Error("A taper of " + Text(taper) + " s at each end needs at least " +
                Text(static_cast<double>(needed)) + " samples; the record has " + Count(a.size()) +
                " (" + Text(static_cast<double>((a.size() - 1) * static_cast<long double>(dt))) +
                " s)");
  const std::size_t m = RoundHalfUp(samples);
  // A taper under half a sample rounds to nothing: the record is left alone and no note is
  // written.
  if (m == 0) return;
  const std::size_t n = a.size();
  for (std::size_t i = 0; i < m; ++i) {
    // The weight is 0 at i = 0, so the record's first and last samples become exactly zero and
    // meet the zero pads without a jump. With m = 100 it reaches 0.5 at i = 50, and the sample at
    // i = m would have weight 1.
    const double w = static_cast<double>(
        0.5L * (1 - std::cos(std::numbers::pi_v<long double> * i / static_cast<long double>(m))));
    a[i] *= w;
    a[n - 1 - i] *= w;
  }
  notes.push_back("Cosine taper: " + Text(taper) + " s (" + Count(m) + " samples) at each end");
}

}  // namespace

// The total stays 0 for kNone, and for kAuto without a corner. The corner is divided by as given,
// so it must be positive; ProcessRecord has checked it by then. Order 4 at 0.1 Hz gives 60 s in
// total, or 3000 samples a side at 0.01 s.
std::pair<std::size_t, std::size_t> PadSamples(const ProcessingOptions& o, double dt) {
  long double total = 0;
  if (o.pad == PadKind::kSeconds) {
    total = o.pad_seconds;
  } else if (o.pad == PadKind::kAuto && (o.highpass || o.lowpass)) {
    // Converse & Brady (1992): 1.5·n/fc in total.
    total = 1.5L * o.order / (o.highpass ? *o.highpass : *o.lowpass);
  }
  const long double half = total / 2 / dt;
  // Refuses an excessive length while it is still a long double, before the rounding casts it.
  CheckSize(2 * half);
  const std::size_t each = RoundHalfUp(half);
  return {each, each};
}

// Needs at least one sample, since size() - 1 would wrap for none. Ten samples at 0.01 s from
// index -3 span -0.03 s to 0.06 s; at 0.02 s the quotients are -1.5 and 3, so k runs from -1 to 3
// and five values come out.
std::pair<std::vector<double>, long> Resample(std::span<const double> samples, double dt,
                                              long first_index, double new_dt) {
  const long double start = static_cast<long double>(first_index) * dt;
  const long double end = start + static_cast<long double>(samples.size() - 1) * dt;
  // Times within the record, allowing for the rounding of the steps' quotient.
  constexpr long double kSlack = 1e-9L;
  // This estimate comes first because the casts to long below need quotients that fit; the second
  // check is on the exact count.
  CheckSize((end - start) / new_dt + 1);
  const long first = static_cast<long>(std::ceil(start / new_dt - kSlack));
  const long last = static_cast<long>(std::floor(end / new_dt + kSlack));
  CheckSize(static_cast<long double>(last - first + 1));
  std::vector<double> out;
  out.reserve(static_cast<std::size_t>(last - first + 1));
  for (long k = first; k <= last; ++k) {
    // The position of the new time counted in old samples from the first one: in the example
    // above, k = -1 lies at (-0.02 + 0.03) / 0.01 = 1, which is samples[1].
    const long double at = (static_cast<long double>(k) * new_dt - start) / dt;
    long double whole = std::floor(at);
    // The slack can admit a time a hair before the first sample. The index and the fraction are
    // both held at 0 there, which gives the first sample itself.
    if (whole < 0) whole = 0;
    std::size_t i = static_cast<std::size_t>(whole);
    // At the last sample, or just past it through the slack, there is no samples[i + 1] to
    // interpolate towards. This also serves a record of a single sample.
    if (i >= samples.size() - 1) {
      out.push_back(samples.back());
      continue;
    }
    long double fraction = at - whole;
    if (fraction < 0) fraction = 0;
    out.push_back(static_cast<double>(
        samples[i] + fraction * (static_cast<long double>(samples[i + 1]) - samples[i])));
  }
  return {std::move(out), first};
}

namespace {

// Runs before the pads are added, so their zeros neither dilute the mean nor get shifted off zero.
void Demean(std::vector<double>& a, std::vector<std::string>& notes) {
  long double sum = 0;
  for (double x : a) sum += x;
  const double mean = static_cast<double>(sum / static_cast<long double>(a.size()));
  for (double& x : a) x -= mean;
  notes.push_back("Mean removed: " + Text(mean));
}

void AddPads(std::vector<double>& a, const ProcessingOptions& o, double dt, ProcessedRecord& r) {
  const auto [before, after] = PadSamples(o, dt);
  if (before + after == 0) return;
  // PadSamples has limited the pads alone; this limits the record and its pads together, before
  // the inserts allocate.
  CheckSize(static_cast<long double>(a.size()) + before + after);
  a.insert(a.begin(), before, 0.0);
  a.insert(a.end(), after, 0.0);
  // With 3000 leading zeros the first sample lies at -3000·dt, and the first original sample, now
  // a[3000], stays at t = 0.
  r.first_index = -static_cast<long>(before);
  r.pad_before = before;
  r.pad_after = after;
  r.notes.push_back("Zero pads: " + Count(before) + " samples (" +
                    Text(static_cast<double>(before * static_cast<long double>(dt))) +
                    " s) before and " + Count(after) + " after" +
                    (o.pad == PadKind::kAuto ? " (auto: 1.5*order/fc in total)" : "") +
                    "; the record's first sample stays at t = 0");
}

// Needs at least one corner set, as the low-pass is dereferenced when there is no high-pass. For a
// band-pass the period tested is that of the high-pass corner, the longer of the two.
void Filter(std::vector<double>& a, const ProcessingOptions& o, double dt,
            std::vector<std::string>& notes) {
  const double period = 1 / (o.highpass ? *o.highpass : *o.lowpass);
  // The duration counts intervals, not samples: 300 samples at 0.01 s last 2.99 s.
  const double length = static_cast<double>((a.size() - 1) * static_cast<long double>(dt));
  if (length < period)
    throw Error("The record lasts " + Text(length) + " s with its pads, shorter than the " +
                Text(period) + " s period of the " + (o.highpass ? "high" : "low") +
                "-pass corner " + Text(1 / period) + " Hz");
  const FilterKind kind = o.highpass && o.lowpass ? FilterKind::kBandPass
                          : o.highpass            ? FilterKind::kHighPass
                                                  : FilterKind::kLowPass;
  // The high-pass corner goes first when there is one. A low-pass alone is passed in both places,
  // and a high-pass alone has 0 as its second corner.
  const std::vector<Section> sections = ButterworthSections(
      kind, o.order, o.highpass ? *o.highpass : *o.lowpass, o.lowpass ? *o.lowpass : 0, dt);
  FilterForwardBackward(sections, a);
  CheckFinite(a, "the filter");
  const std::string words =
      kind == FilterKind::kBandPass
          ? "band-pass " + Text(*o.highpass) + " to " + Text(*o.lowpass) + " Hz"
      : kind == FilterKind::kHighPass ? "high-pass " + Text(*o.highpass) + " Hz"
                                      : "low-pass " + Text(*o.lowpass) + " Hz";
  notes.push_back("Butterworth " + words + ", order " + std::to_string(o.order) +
                  ", forward and backward from rest: zero phase, gain 1/2 at each corner");
}

void StripPads(std::vector<double>& a, double dt, ProcessedRecord& r) {
  // The drift it makes, in figures: the filtered record's PGD integrated with its pads and
  // without them (before any baseline).
  const double kept = Peak(IntegrateFromRest(a, dt).displacement);
  a.erase(a.end() - static_cast<long>(r.pad_after), a.end());
  a.erase(a.begin(), a.begin() + static_cast<long>(r.pad_before));
  const double stripped = Peak(IntegrateFromRest(a, dt).displacement);
  // The ratio is left out when the padded displacement is zero throughout, which would make it a
  // division by zero.
  r.notes.push_back("Zero pads stripped after the filter (" + Count(r.pad_before) +
                    " samples before, " + Count(r.pad_after) +
                    " after): velocity and displacement start from rest at t = 0, which can "
                    "multiply their drift (Boore 2005: keep the pads)" +
                    (kept > 0 ? "; the filtered record's PGD without them is " +
                                    Figure(stripped / kept) + " times that with them"
                              : std::string()));
  // Later steps take their times and pad counts from r, so it must now describe a record without
  // pads.
  r.first_index = 0;
  r.pad_before = r.pad_after = 0;
}

// `original` samples at dt were given; `a` holds them as processed so far.
void ResampleStep(std::vector<double>& a, std::size_t original, double dt,
                  const ProcessingOptions& o, ProcessedRecord& r) {
  const double new_dt = *o.resample_dt;
  auto [values, first] = Resample(a, dt, r.first_index, new_dt);
  // The pads as resampled: the samples before t = 0 and after the last original sample.
  const long double end = static_cast<long double>(original - 1) * dt;
  // Uses the same slack as Resample, so that a grid point falling on the last original sample is
  // counted as record and not as pad. For 1000 samples at 0.01 s resampled to 0.02 s, 9.99 / 0.02
  // = 499.5 gives index 499.
  const long last_original = static_cast<long>(std::floor(end / new_dt + 1e-9L));
  const long last = first + static_cast<long>(values.size()) - 1;
  // The indices from first to -1 are the leading pad, -first of them; index 0 is the record's own
  // start.
  r.pad_before = first < 0 ? static_cast<std::size_t>(-first) : 0;
  r.pad_after = last > last_original ? static_cast<std::size_t>(last - last_original) : 0;
  a = std::move(values);
  r.first_index = first;
  // From here on the record's step is r.dt, and the dt passed in describes just the input.
  r.dt = new_dt;
  std::string note = "Resampled from dt " + Text(dt) + " s to " + Text(new_dt) +
                     " s by linear interpolation (" + Count(a.size()) + " samples)";
  const double nyquist = 0.5 / new_dt;
  // A low-pass exactly at the new Nyquist frequency does not count as below it, so the warning is
  // still given.
  if (new_dt > dt && !(o.lowpass && *o.lowpass < nyquist))
    note += "; coarser without a low-pass below its Nyquist frequency " + Text(nyquist) +
            " Hz: motion above it folds back onto lower frequencies (aliasing)";
  r.notes.push_back(note);
}

}  // namespace

// Works on its own copy of the samples and keeps r in step with it: dt, first index and pad counts
// change together with the data. Any refusal is thrown, so a caller never receives a partly
// processed record.
ProcessedRecord ProcessRecord(std::span<const double> samples, double dt,
                              const ProcessingOptions& o) {
  CheckMeasureInput(samples, dt);
  CheckOptions(o, dt);
  ProcessedRecord r;
  r.dt = dt;
  std::vector<double> a(samples.begin(), samples.end());
  if (o.demean) Demean(a, r.notes);
  // Comes before the pads, since it must bring the record's own ends to zero rather than weight
  // zeros.
  Taper(a, o.taper, dt, r.notes);
  Checkpoint(o);
  AddPads(a, o, dt, r);
  if (o.highpass || o.lowpass) {
    Filter(a, o, dt, r.notes);
    Checkpoint(o);
  }
  // Must come before resampling: the pad counts and dt it uses are those of the original step.
  if (o.strip_pads && (r.pad_before + r.pad_after) > 0) StripPads(a, dt, r);
  if (o.resample_dt && *o.resample_dt != dt) {
    ResampleStep(a, samples.size(), dt, o, r);
    Checkpoint(o);
  }
  if (o.baseline.kind != BaselineKind::kNone) {
    // Takes r.dt, not dt, because resampling may have changed the step.
    r.notes.push_back(ApplyBaseline(a, r.dt, o.baseline));
    CheckFinite(a, "the baseline correction");
    Checkpoint(o);
  }
  GroundVelocityDisplacement motion = IntegrateFromRest(a, r.dt);
  // Finite accelerations can still overflow once summed and multiplied, so the integrals get their
  // own check.
  CheckFinite(motion.velocity, "the integration");
  CheckFinite(motion.displacement, "the integration");
  // The moves come last because the integration and the checks above still read these vectors.
  r.acceleration = std::move(a);
  r.velocity = std::move(motion.velocity);
  r.displacement = std::move(motion.displacement);
  return r;
}

}  // namespace nj::processing

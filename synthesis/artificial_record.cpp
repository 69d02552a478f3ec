// Artificial accelerograms: trigonometric series with seeded random phases, Vanmarcke's first
// PSD, the compound envelope, the iterative amplitude correction and a final wavelet match with
// the PGA held (Gasparini & Vanmarcke, 1976; Al Atik & Abrahamson, 2010).
#include "synthesis/artificial_record.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// Every transcendental function is taken at extended precision and rounded once: glibc's long
// double functions have one code path on every x86-64 CPU, where its double ones pick FMA
// variants by the CPU, so the bytes of a record are the same on every machine.
#include "platform/error.h"
#include "platform/shortest_number.h"
#include "processing/baseline.h"
#include "synthesis/peak_factor.h"
#include "synthesis/phase_generator.h"

namespace nj {
namespace {

// The target's spectral acceleration for the first PSD at any period: the curve where it is
// defined within the control range, constant displacement beyond the longest control period,
// the shortest control period's value below a range the target does not cover.
double FirstGuessSa(const TargetSpectrum& target, double damping, double period, double shortest,
                    double longest) {
  if (period > longest) {
    const double r = longest / period;
    return target.Value(longest, damping) * r * r;
  }
  if (period >= shortest || target.Defined(period)) return target.Value(period, damping);
  return target.Value(shortest, damping);
}

// ratio at period T from ratios at ascending periods, linear in log T, held beyond the ends.
double RatioAt(const std::vector<double>& periods, const std::vector<double>& ratios, double t) {
  if (t <= periods.front()) return ratios.front();
  if (t >= periods.back()) return ratios.back();
  const auto it = std::upper_bound(periods.begin(), periods.end(), t);
  const std::size_t hi = static_cast<std::size_t>(it - periods.begin()), lo = hi - 1;
  const double u =
      static_cast<double>(std::log(static_cast<long double>(t) / periods[lo]) /
                          std::log(static_cast<long double>(periods[hi]) / periods[lo]));
  return ratios[lo] + u * (ratios[hi] - ratios[lo]);
}

struct Series {
  std::size_t steps = 0;  // P
  std::vector<double> sin_table, cos_table;
  std::vector<std::size_t> k;  // harmonic numbers
  std::vector<double> sin_phase, cos_phase;

  // I(s dt) * sum_k A_k sin(2 pi k s / P + phi_k) at s = 0..P.
  std::vector<double> Synthesize(const std::vector<double>& amplitudes,
                                 const IntensityEnvelope& envelope, double dt) const {
    std::vector<double> x(steps + 1, 0.0);
    for (std::size_t h = 0; h < k.size(); ++h) {
      const double a_sin = amplitudes[h] * cos_phase[h], a_cos = amplitudes[h] * sin_phase[h];
      std::size_t m = 0;  // (k s) mod P
      for (std::size_t s = 0; s <= steps; ++s) {
        x[s] += a_sin * sin_table[m] + a_cos * cos_table[m];
        m += k[h];
        if (m >= steps) m -= steps;
      }
    }
    for (std::size_t s = 0; s <= steps; ++s) x[s] *= envelope.At(static_cast<double>(s) * dt);
    return x;
  }
};

}  // namespace

// disp6-rest of the processing room: t^2..t^6 fitted to the displacement under the two
// constraints that the record ends with zero velocity and zero displacement.
void BringToRest(std::vector<double>& samples, double dt) {
  processing::ApplyBaseline(samples, dt, {processing::BaselineKind::kDisp6Rest, 0});
}

IntensityEnvelope DefaultEnvelopeFor(const TargetSpectrum& target, double duration) {
  IntensityEnvelope e = DefaultEnvelope(duration);
  // EN 1998-1 §3.2.3.1.2, artificial records: a stationary part of at least 10 s [U].
  if (target.Code() == DesignCode::kEc8 && e.t2 - e.t1 < kEc8StationarySeconds &&
      e.t1 + kEc8StationarySeconds < duration)
    e.t2 = e.t1 + kEc8StationarySeconds;
  return e;
}

std::optional<double> ChoosePga(const TargetSpectrum& target, double damping, PgaRule rule,
                                double given) {
  switch (rule) {
    case PgaRule::kGiven:
      if (!(given > 0 && given <= kMostHeldPga))
        throw Error("The PGA held must be above 0 and at most " + ShortestNumberText(kMostHeldPga) +
                    " g, not " + ShortestNumberText(given) + " g");
      return given;
    case PgaRule::kKeep:
      return std::nullopt;
    case PgaRule::kCode:
      if (const std::optional<double> pga = target.ScalingPga()) return pga;
      [[fallthrough]];
    case PgaRule::kSpectrum:
      if (target.Defined(0)) return target.Value(0, damping);
      return std::nullopt;
  }
  return std::nullopt;
}

std::vector<double> ResolveControlPeriods(const TargetSpectrum& target, std::vector<double> periods,
                                          double duration, double dt) {
  if (periods.empty()) periods = DefaultControlPeriods(target, dt);
  CheckControlPeriods(periods, target, duration, dt);
  return periods;
}

std::vector<double> TargetValues(const TargetSpectrum& target, const std::vector<double>& periods,
                                 double damping) {
  std::vector<double> values;
  for (double t : periods) {
    values.push_back(target.Value(t, damping));
    if (!(values.back() > 0) || !std::isfinite(values.back()))
      throw Error("The target \"" + target.Text() + "\" is not positive at the control period " +
                  ShortestNumberText(t) + " s: a record cannot be matched to it there");
  }
  return values;
}

namespace {

void CheckSettings(const TargetSpectrum& target, const ArtificialSettings& o) {
  target.CheckDamping(o.damping);
  CheckMatchTerms(o.damping, o.tolerance, o.mean_tolerance);
  if (!(o.dt > 0) || !std::isfinite(o.dt))
    throw Error("The time step must be a positive number of seconds, not " +
                ShortestNumberText(o.dt));
  if (!(o.duration > 0) || !std::isfinite(o.duration) || o.duration / o.dt > 1e7)
    throw Error(
        "The duration must be a positive number of seconds of at most 10 million "
        "steps, not " +
        ShortestNumberText(o.duration));
}

// The harmonics k = 1, 2, ... of the record's P steps up to f_max, with the target's spectral
// acceleration at each for the first PSD, and the phases of the seed.
struct Harmonics {
  Series series;
  std::vector<double> omegas, spacing, sa;
  double dw = 0;
};

Harmonics MakeHarmonics(const TargetSpectrum& target, const ArtificialSettings& o, double shortest,
                        double longest, std::uint64_t seed) {
  Harmonics h;
  Series& series = h.series;
  series.steps = static_cast<std::size_t>(std::llround(o.duration / o.dt));
  const double record_time = static_cast<double>(series.steps) * o.dt;
  const double f_max = std::min(0.45 / o.dt, 2 / shortest);
  h.dw = 2 * std::numbers::pi / record_time;
  for (std::size_t k = 1; static_cast<double>(k) / record_time <= f_max; ++k) {
    series.k.push_back(k);
    const double w = h.dw * static_cast<double>(k);
    h.omegas.push_back(w);
    h.spacing.push_back(h.dw);
    h.sa.push_back(FirstGuessSa(target, o.damping, 2 * std::numbers::pi / w, shortest, longest));
  }
  PhaseGenerator phases(seed);
  for (std::size_t i = 0; i < series.k.size(); ++i) {
    const long double phi = phases.NextPhase();
    series.sin_phase.push_back(static_cast<double>(std::sin(phi)));
    series.cos_phase.push_back(static_cast<double>(std::cos(phi)));
  }
  for (std::size_t m = 0; m < series.steps; ++m) {
    const long double angle = 2 * std::numbers::pi_v<long double> * static_cast<long double>(m) /
                              static_cast<long double>(series.steps);
    series.sin_table.push_back(static_cast<double>(std::sin(angle)));
    series.cos_table.push_back(static_cast<double>(std::cos(angle)));
  }
  return h;
}

// The whole work of a record, refused before it starts when it is above the match's limit:
// each synthesis is a sum of H harmonics over P + 1 samples, each amplitude correction a
// spectrum, and then the match.
void CheckWork(const ArtificialSettings& o, const std::vector<double>& periods, double shortest) {
  const double steps = std::round(o.duration / o.dt);
  const double harmonics = std::floor(std::min(0.45 / o.dt, 2 / shortest) * steps * o.dt);
  const double samples = steps + 1;
  const double rounds = std::max(o.amplitude_iterations, 0);
  const double spectrum = MatchWork(static_cast<std::size_t>(samples), o.dt, periods, o.damping, 0);
  CheckMatchWork(
      (rounds + 1) * harmonics * samples + rounds * spectrum +
          MatchWork(static_cast<std::size_t>(samples), o.dt, periods, o.damping, o.max_iterations),
      "The artificial record");
}

// The iterative amplitude correction at the control periods (ascending), the phases kept.
std::vector<double> CorrectAmplitudes(const Harmonics& h, std::vector<double>& amplitudes,
                                      const IntensityEnvelope& envelope,
                                      const ArtificialSettings& o,
                                      const std::vector<double>& sorted,
                                      const std::vector<double>& sorted_target) {
  std::vector<double> x = h.series.Synthesize(amplitudes, envelope, o.dt);
  for (int iteration = 0; iteration < o.amplitude_iterations; ++iteration) {
    StopIfCancelled(o.cancel);
    const Spectrum spectrum = ControlSpectrum(x, o.dt, sorted, o.damping, o.threads, o.cancel);
    std::vector<double> ratios;
    for (std::size_t j = 0; j < sorted.size(); ++j) {
      const double psa = spectrum.At(0, j).PSA;
      ratios.push_back(psa > 0 ? sorted_target[j] / psa : 1.0);
    }
    for (std::size_t i = 0; i < amplitudes.size(); ++i)
      amplitudes[i] *= RatioAt(sorted, ratios, 2 * std::numbers::pi / h.omegas[i]);
    x = h.series.Synthesize(amplitudes, envelope, o.dt);
    // The amplitude corrections count as the first half of the work.
    if (o.progress) o.progress(0.5 * (iteration + 1) / o.amplitude_iterations);
  }
  return x;
}

MatchSettings FinalMatch(const ArtificialSettings& o, const SynthesisResult& result) {
  MatchSettings match;
  match.damping = o.damping;
  match.periods = result.periods;
  match.target = result.target;
  match.tolerance = o.tolerance;
  match.mean_tolerance = o.mean_tolerance;
  match.pga = result.pga;
  match.max_iterations = o.max_iterations;
  match.cutoff = o.cutoff;
  match.relaxation = o.relaxation;
  match.threads = o.threads;
  match.baseline = BringToRest;
  match.cancel = o.cancel;
  if (o.progress) match.progress = [progress = o.progress](double f) { progress(0.5 + 0.5 * f); };
  return match;
}

}  // namespace

SynthesisResult GenerateArtificialRecord(const TargetSpectrum& target, const ArtificialSettings& o,
                                         std::uint64_t seed) {
  CheckSettings(target, o);
  const IntensityEnvelope envelope =
      o.envelope ? *o.envelope : DefaultEnvelopeFor(target, o.duration);
  CheckEnvelope(envelope, o.duration);
  SynthesisResult result;
  result.dt = o.dt;
  result.seed = seed;
  result.periods = ResolveControlPeriods(target, o.periods, o.duration, o.dt);
  result.target = TargetValues(target, result.periods, o.damping);
  result.pga = ChoosePga(target, o.damping, o.pga_rule, o.pga);
  result.envelope = envelope;

  std::vector<double> sorted = result.periods;
  std::sort(sorted.begin(), sorted.end());
  CheckWork(o, result.periods, sorted.front());
  const Harmonics h = MakeHarmonics(target, o, sorted.front(), sorted.back(), seed);
  const std::vector<double> psd =
      VanmarckePsd(h.omegas, h.spacing, h.sa, envelope.t2 - envelope.t1, o.damping);
  std::vector<double> amplitudes(psd.size());
  for (std::size_t i = 0; i < psd.size(); ++i) amplitudes[i] = std::sqrt(2 * psd[i] * h.dw);

  const std::vector<double> sorted_target = TargetValues(target, sorted, o.damping);
  std::vector<double> x = CorrectAmplitudes(h, amplitudes, envelope, o, sorted, sorted_target);
  result.match = MatchSpectrum(std::move(x), o.dt, FinalMatch(o, result));
  result.samples = result.match.samples;
  return result;
}

}  // namespace nj

// GB 50011-2010 seismic influence coefficient (§5.1.4, §5.1.5) and time-history peak
// accelerations (§5.1.2). Each value is evaluated at extended precision and rounded once.
#include "design/gb50011.h"

#include <cmath>

#include "design/target_text.h"

namespace nj {

namespace {

// Table 5.1.4-1, alpha_max: rows frequent, fortification, rare; columns 6, 7, 7.5, 8, 8.5, 9.
constexpr double kAlphaMax[3][6] = {{0.04, 0.08, 0.12, 0.16, 0.24, 0.32},
                                    {0.12, 0.23, 0.34, 0.45, 0.68, 0.90},
                                    {0.28, 0.50, 0.72, 0.90, 1.20, 1.40}};

// Table 5.1.4-2, Tg in ms (whole numbers, so that Tg + 0.05 s is the double nearest the
// decimal sum): rows design groups 1..3; columns site classes I0, I1, II, III, IV.
constexpr int kTgMs[3][5] = {
    {200, 250, 350, 450, 650}, {250, 300, 400, 550, 750}, {300, 350, 450, 650, 900}};

// Table 5.1.2-2, cm/s^2: rows frequent, fortification, rare; columns as kAlphaMax.
// Cells 18, 55 and 125 are confirmed by one public source; the others are the table as
// commonly quoted and not re-read against the printed code (all agree with
// alpha_max ~= 2.25 * PGA / g).
constexpr double kTimeHistoryPga[3][6] = {
    {18, 35, 55, 70, 110, 140}, {50, 100, 150, 200, 300, 400}, {125, 220, 310, 400, 510, 620}};

struct ExtendedDamping {
  long double gamma, eta1, eta2;
};

// §5.1.5 at extended precision, with the floors of eta1 (0) and eta2 (0.55).
ExtendedDamping DampingAt(long double z) {
  const long double gamma = 0.9L + (0.05L - z) / (0.3L + 6 * z);
  long double eta1 = 0.02L + (0.05L - z) / (4 + 32 * z);
  if (eta1 < 0) eta1 = 0;
  long double eta2 = 1 + (0.05L - z) / (0.08L + 1.6L * z);
  if (eta2 < 0.55L) eta2 = 0.55L;
  return {gamma, eta1, eta2};
}

}  // namespace

Gb50011Damping Gb50011DampingFactors(double zeta) {
  const ExtendedDamping d = DampingAt(zeta);
  return {static_cast<double>(d.gamma), static_cast<double>(d.eta1), static_cast<double>(d.eta2)};
}

double Gb50011Target::AlphaMax() const {
  return kAlphaMax[static_cast<int>(level)][static_cast<int>(intensity)];
}

double Gb50011Target::CharacteristicPeriod() const {
  int tg_ms = kTgMs[group - 1][static_cast<int>(site)];
  if (level == Gb50011Level::kRare) tg_ms += 50;
  return tg_ms / 1000.0;
}

double Gb50011Target::TimeHistoryPga() const {
  return kTimeHistoryPga[static_cast<int>(level)][static_cast<int>(intensity)];
}

double Gb50011Target::Alpha(double period, double zeta) const {
  // The factors stay at extended precision (not rounded to double between steps).
  const auto [gamma, eta1, eta2] = DampingAt(zeta);
  const long double amax = AlphaMax();
  const long double tg = CharacteristicPeriod();
  const long double t = period;
  long double alpha;
  if (t < 0.1L) {
    alpha = (0.45L + 10 * (eta2 - 0.45L) * t) * amax;
  } else if (t <= tg) {
    alpha = eta2 * amax;
  } else if (t <= 5 * tg) {
    alpha = std::pow(tg / t, gamma) * eta2 * amax;
  } else {
    alpha = (eta2 * std::pow(0.2L, gamma) - eta1 * (t - 5 * tg)) * amax;
  }
  return static_cast<double>(alpha);
}

Gb50011Target ReadGb50011(TargetSettings& settings) {
  Gb50011Target target;
  constexpr std::string_view kIntensities = "6|7|7.5|8|8.5|9";
  constexpr std::string_view kLevels = "frequent|fortification|rare";
  constexpr std::string_view kSites = "I0|I1|II|III|IV";
  constexpr std::string_view kGroups = "1|2|3";
  constexpr std::array<std::string_view, 3> kGroupTexts = {"1", "2", "3"};
  target.intensity = static_cast<Gb50011Intensity>(settings.Choice(
      "intensity", settings.Require("intensity", kIntensities), kGb50011IntensityTexts));
  target.level = static_cast<Gb50011Level>(
      settings.Choice("level", settings.Require("level", kLevels), kGb50011LevelTexts));
  target.site = static_cast<Gb50011Site>(
      settings.Choice("site", settings.Require("site", kSites), kGb50011SiteTexts));
  target.group =
      static_cast<int>(settings.Choice("group", settings.Require("group", kGroups), kGroupTexts)) +
      1;
  settings.RejectUnused("gb50011", "intensity, level, site and group");
  return target;
}

}  // namespace nj

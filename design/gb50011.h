// GB 50011-2010 (2016 edition), the seismic influence coefficient curve alpha(T) of §5.1.4 and
// §5.1.5 (地震影响系数曲线) and the peak accelerations for time-history analysis of §5.1.2.
//
// alpha is a spectral acceleration in g. With zeta the damping ratio (a fraction),
//   gamma = 0.9 + (0.05 - zeta) / (0.3 + 6 zeta)                       (no floor)
//   eta1  = 0.02 + (0.05 - zeta) / (4 + 32 zeta), at least 0
//   eta2  = 1 + (0.05 - zeta) / (0.08 + 1.6 zeta), at least 0.55
// and alpha_max, Tg from the tables (Tg + 0.05 s for the rare earthquake):
//   0 <= T < 0.1         [0.45 + 10 (eta2 - 0.45) T] alpha_max      (straight rise)
//   0.1 <= T <= Tg       eta2 alpha_max                             (plateau)
//   Tg < T <= 5 Tg       (Tg / T)^gamma eta2 alpha_max              (curved fall)
//   5 Tg < T <= 6.0      [eta2 0.2^gamma - eta1 (T - 5 Tg)] alpha_max (straight fall)
// Periods above 6.0 s have no value: the code asks for special study there.
#pragma once

#include <array>
#include <string_view>

namespace nj {

class TargetSettings;

// 6, 7, 7 (0.15 g), 8, 8 (0.30 g), 9 degrees: the texts 6, 7, 7.5, 8, 8.5, 9.
enum class Gb50011Intensity { k6, k7, k7_15, k8, k8_30, k9 };
// 多遇, 设防, 罕遇.
enum class Gb50011Level { kFrequent, kFortification, kRare };
enum class Gb50011Site { kI0, kI1, kII, kIII, kIV };

inline constexpr std::array<std::string_view, 6> kGb50011IntensityTexts = {"6", "7",   "7.5",
                                                                           "8", "8.5", "9"};
inline constexpr std::array<std::string_view, 3> kGb50011LevelTexts = {"frequent", "fortification",
                                                                       "rare"};
inline constexpr std::array<std::string_view, 5> kGb50011SiteTexts = {"I0", "I1", "II", "III",
                                                                      "IV"};

// The longest period with a value, s.
inline constexpr double kGb50011LongestPeriod = 6.0;

struct Gb50011Target {
  Gb50011Intensity intensity = Gb50011Intensity::k7;
  Gb50011Level level = Gb50011Level::kFrequent;
  Gb50011Site site = Gb50011Site::kII;
  int group = 1;  // 1, 2 or 3

  double AlphaMax() const;              // Table 5.1.4-1
  double CharacteristicPeriod() const;  // Tg, s: Table 5.1.4-2, + 0.05 s for rare
  // alpha(T) at damping ratio zeta; 0 <= period <= 6.0, 0 <= zeta < 1 (the caller checks).
  double Alpha(double period, double zeta) const;
  // Table 5.1.2-2: the peak acceleration of input records for time-history analysis, cm/s^2.
  double TimeHistoryPga() const;
};

// The damping adjustment of §5.1.5 with its floors.
struct Gb50011Damping {
  double gamma = 0, eta1 = 0, eta2 = 0;
};
Gb50011Damping Gb50011DampingFactors(double zeta);

// Reads intensity=, level=, site=, group= (all required).
Gb50011Target ReadGb50011(TargetSettings& settings);

}  // namespace nj

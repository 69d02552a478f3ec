// What the spectrum is computed from, read from the texts of the main window's fields (dt,
// damping, amplification factor, period) and of the spectrum window's own fields (further
// dampings, the period range and count).
//
// Numbers are read as the window reads its fields (locale-aware, extended precision, rounded
// once to double). A text that does not read as a number, or a number outside what a
// spectrum can take, gives no settings and a note naming the field by its caption; the window
// then keeps the last spectrum and shows the note.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace nj {

enum class PeriodSpacing { kLogarithmic, kLinear };

struct SpectrumTexts {
  std::string dt;             // Edit2, s
  std::string damping;        // Edit3
  std::string scale;          // Edit9
  std::string more_dampings;  // further damping ratios, separated by blanks or ';' (or ',')
  std::string period_from;    // s
  std::string period_to;      // s
  std::string period_count;
  PeriodSpacing spacing = PeriodSpacing::kLogarithmic;
};

struct SpectrumSettings {
  double dt = 0;
  double scale = 0;
  std::vector<double> dampings;  // Edit3's first, then the further ones in the order typed
  std::vector<double> periods;   // s, ascending

  bool operator==(const SpectrumSettings&) const = default;
};

struct SpectrumReading {
  std::optional<SpectrumSettings> settings;
  std::string note;  // empty when settings are present
};

// The most periods the window computes at once.
inline constexpr int kMaxPeriodCount = 10000;

SpectrumReading ReadSpectrumTexts(const SpectrumTexts& texts);

// Edit1's period for the marker: a number of 0 s or more, or no value and a note.
struct MarkerReading {
  std::optional<double> period;
  std::string note;
};
MarkerReading ReadMarkerPeriod(const std::string& edit1_text);

// `count` periods from `from` to `to` (both included, from < to, count >= 2): evenly spaced in
// log T (from > 0) exactly as nj-sdof-spectrum's --periods FROM:TO:N, or evenly spaced in T
// (each evaluated at extended precision and rounded once). The ends are exactly `from` and `to`.
std::vector<double> PeriodGrid(double from, double to, int count, PeriodSpacing spacing);

// The captions that notes name the fields by.
inline constexpr const char* kPeriodCaption = "结构周期T(sec)";
inline constexpr const char* kDtCaption = "时间间隔 dt(sec)";
inline constexpr const char* kDampingCaption = "阻尼比 Damping";
inline constexpr const char* kScaleCaption = "地震波放大系数";
inline constexpr const char* kMoreDampingsCaption = "更多阻尼比 More dampings";
inline constexpr const char* kPeriodFromCaption = "周期起点 Periods from";
inline constexpr const char* kPeriodToCaption = "周期终点 Periods to";
inline constexpr const char* kPeriodCountCaption = "周期个数 Number of periods";

}  // namespace nj

// The suite window's fields read into the suite engine's options, without Qt: the texts and
// items as the window holds them, the options and record inputs nj-sdof-suite match takes, and
// the settings written back in the program's terms. The window keeps only the display.
//
// A number field reads as every window's field does (presentation/field_numbers), white space
// around it left out; a list is its items (blanks, tabs, ';' and ',' where ',' is not the
// decimal separator), each such a number.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "presentation/suite_inputs.h"
#include "suite/suite_match.h"

namespace nj {

bool ReadSuiteNumber(const std::string& text, double& value);
// False (values empty) when the text holds no number or one that does not read.
bool ReadSuiteList(const std::string& text, std::vector<double>& values);

// The items of the window's method and unit boxes, in order.
inline constexpr std::optional<ScalingMethod> kSuiteMethodItems[] = {
    std::nullopt, ScalingMethod::kPga, ScalingMethod::kPeriod, ScalingMethod::kMse,
    ScalingMethod::kNone};
inline constexpr AccelerationUnit kSuiteUnitItems[] = {
    AccelerationUnit::kUnknown, AccelerationUnit::kG, AccelerationUnit::kCentimetrePerSecondSquared,
    AccelerationUnit::kMetrePerSecondSquared, AccelerationUnit::kMillimetrePerSecondSquared};

struct SuiteFieldTexts {
  std::string periods, damping, target_pga, factor_low, factor_high, dt;
  int method_item = 0;
  bool lift = false;
  bool rotd = false;
  int components_item = 0;  // 0: one component, 1: two, 2: three
  bool principal_first = false;
  int select = 0;
  int unit_item = 0;
};

struct SuiteFieldSettings {
  SuiteOptions options;
  SuiteInputOptions inputs;  // dt and unit; the caller names the fields
};

// Why the fields make no settings.
enum class SuiteFieldProblem { kNone, kPeriods, kDamping };

// The options the fields make, or null with the field that does not read. An empty or
// unreadable target PGA or dt is none given; unreadable factor limits keep the defaults; RotD
// takes one component, and the principal first only with two or three.
std::optional<SuiteFieldSettings> ReadSuiteFields(const SuiteFieldTexts& texts,
                                                  SuiteFieldProblem& problem);

// The settings in the program's terms on one line ("--target … --structure-periods 1,0.5
// --damping 0.05 --method pga …"), `method` the one the match used (none before a match).
std::string SuiteSettingsText(const std::string& target_text, const SuiteOptions& options,
                              std::optional<ScalingMethod> method);

}  // namespace nj

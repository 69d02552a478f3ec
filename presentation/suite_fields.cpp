// The suite window's fields: the windows' field reader on each field, the box items through their
// tables, and the options written back with the shortest round-trip numbers.
#include "presentation/suite_fields.h"

#include <algorithm>
#include <cmath>

#include "platform/shortest_number.h"
#include "presentation/field_numbers.h"

namespace nj {

namespace {

// Text of nothing but white space gives an empty string. Past that test there is at least one
// other character, so the second search always finds one and the length is 1 or more.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

// On failure `value` keeps what it held. ReadSuiteFields needs this: it reads several fields
// through one variable and copies it only after a read that succeeded.
bool ReadSuiteNumber(const std::string& text, double& value) {
  // The window's reader (presentation/field_numbers), on the text without its white space.
  const std::optional<double> read = ReadFieldNumber(Trimmed(text));
  if (!read) return false;
  value = *read;
  return true;
}

// The old list is cleared first and again at the first bad item, so a failed read never leaves
// half a list. With '.' as decimal separator, "1 x" stores 1, fails on x and ends empty.
bool ReadSuiteList(const std::string& text, std::vector<double>& values) {
  values.clear();
  for (std::string_view item : FieldListItems(text)) {
    double v = 0;
    if (!ReadSuiteNumber(std::string(item), v)) {
      values.clear();
      return false;
    }
    values.push_back(v);
  }
  return !values.empty();
}

// Only periods and damping can refuse the fields. Periods are read first, so when both are bad the
// problem is kPeriods.
std::optional<SuiteFieldSettings> ReadSuiteFields(const SuiteFieldTexts& texts,
                                                  SuiteFieldProblem& problem) {
  SuiteFieldSettings in;
  problem = SuiteFieldProblem::kNone;
  if (!ReadSuiteList(texts.periods, in.options.structure_periods)) {
    problem = SuiteFieldProblem::kPeriods;
    return std::nullopt;
  }
  if (!ReadSuiteNumber(texts.damping, in.options.damping)) {
    problem = SuiteFieldProblem::kDamping;
    return std::nullopt;
  }
  // An index outside the table is pulled to its nearest end, so -1 gives item 0, no method. The 4
  // is the table's last index and must follow kSuiteMethodItems.
  in.options.method = kSuiteMethodItems[std::clamp(texts.method_item, 0, 4)];
  double value = 0;
  if (!Trimmed(texts.target_pga).empty() && ReadSuiteNumber(texts.target_pga, value))
    in.options.target_pga = value;
  in.options.lift = texts.lift;
  in.options.rotd = texts.rotd;
  // Box item 2 means 2 + 1 = 3 components. RotD overrides the box whatever it shows.
  in.options.components = texts.rotd ? 1 : std::clamp(texts.components_item, 0, 2) + 1;
  // This uses the component count just settled, so it has to come after it.
  in.options.principal_first = texts.principal_first && in.options.components > 1;
  // Negative counts become 0 before the conversion, since -1 as an unsigned size would be a huge
  // count.
  in.options.select = static_cast<std::size_t>(std::max(texts.select, 0));
  if (ReadSuiteNumber(texts.factor_low, value)) in.options.factor_low = value;
  if (ReadSuiteNumber(texts.factor_high, value)) in.options.factor_high = value;
  if (!Trimmed(texts.dt).empty() && ReadSuiteNumber(texts.dt, value)) in.inputs.dt = value;
  in.inputs.units = kSuiteUnitItems[std::clamp(texts.unit_item, 0,
                                               static_cast<int>(std::size(kSuiteUnitItems)) - 1)];
  return in;
}

// The method comes from the argument and not from `o.method`, which may be empty when the choice
// was left open. Options that are off are left out, and the factor limits appear only with a
// selection.
std::string SuiteSettingsText(const std::string& target_text, const SuiteOptions& o,
                              std::optional<ScalingMethod> method) {
  std::string text = "--target " + target_text + " --structure-periods ";
  for (std::size_t k = 0; k < o.structure_periods.size(); ++k)
    text += (k ? "," : "") + ShortestNumberText(o.structure_periods[k]);
  text += " --damping " + ShortestNumberText(o.damping);
  if (method) text += " --method " + std::string(ScalingMethodName(*method));
  if (o.target_pga) text += " --pga " + ShortestNumberText(*o.target_pga);
  if (o.lift) text += " --lift";
  if (o.rotd) text += " --rotd";
  if (o.components > 1) text += " --components " + std::to_string(o.components);
  if (o.principal_first) text += " --principal first";
  if (o.select > 0)
    text += " --select " + std::to_string(o.select) + " --factor-limits " +
            ShortestNumberText(o.factor_low) + ":" + ShortestNumberText(o.factor_high);
  return text;
}

}  // namespace nj

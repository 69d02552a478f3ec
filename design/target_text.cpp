// Splitting and reading the key=value settings of a target text.
#include "design/target_text.h"

#include <cmath>
#include <utility>

#include "platform/error.h"
#include "platform/float_text.h"
#include "platform/trim.h"

namespace nj {

// Puts " or " before the last word and ", " before the other later ones: three words give "a, b or
// c", two give "a or b", one stands alone and an empty list gives an empty text.
std::string ListOfChoices(std::span<const std::string_view> choices) {
  std::string out;
  for (std::size_t i = 0; i < choices.size(); ++i) {
    if (i > 0) out += i + 1 == choices.size() ? " or " : ", ";
    out += choices[i];
  }
  return out;
}

TargetSettings::TargetSettings(std::string text, std::vector<TargetSetting> settings)
    : text_(std::move(text)), settings_(std::move(settings)) {}

void TargetSettings::Fail(std::string_view what) const {
  throw Error("Target \"" + text_ + "\": " + std::string(what));
}

// Scans on after a match so that a repeated key is noticed, and marks the setting used for
// RejectUnused. The pointer refers into settings_, so it must not outlive this object. A text such
// as "ag=" is not bare: it yields an empty value, which is left to the value readers.
const std::string* TargetSettings::Find(std::string_view key, std::string_view accepted) {
  const std::string* found = nullptr;
  for (TargetSetting& s : settings_) {
    if (s.key != key) continue;
    if (found != nullptr) Fail(std::string(key) + " is given twice");
    if (s.bare)
      Fail(std::string(key) + " needs a value: " + std::string(key) + "=" + std::string(accepted));
    s.used = true;
    found = &s.value;
  }
  return found;
}

const std::string& TargetSettings::Require(std::string_view key, std::string_view accepted) {
  const std::string* value = Find(key, accepted);
  if (value == nullptr) Fail("missing " + std::string(key) + "=" + std::string(accepted));
  return *value;
}

// Even an empty value is refused: "mce=" has an equals sign and so is not bare.
bool TargetSettings::Flag(std::string_view flag) {
  bool found = false;
  for (TargetSetting& s : settings_) {
    if (s.key != flag) continue;
    if (!s.bare) Fail(std::string(flag) + " takes no value, not \"" + s.value + "\"");
    if (found) Fail(std::string(flag) + " is given twice");
    s.used = true;
    found = true;
  }
  return found;
}

double TargetSettings::PositiveNumber(std::string_view key, const std::string& value,
                                      std::string_view accepted, double most) {
  long double v = 0;
  // The second finiteness test is needed because a long double may hold a finite number that
  // becomes infinite as a double.
  if (value.empty() || !TryTextToFloat(value, ".", v) || !std::isfinite(v) || v <= 0 ||
      !std::isfinite(static_cast<double>(v)))
    Fail(std::string(key) + " takes " + std::string(accepted) + ", not \"" + value + "\"");
  if (v > most)
    Fail(std::string(key) + " takes " + std::string(accepted) + " of at most " +
         ShortestFloatText(most) + ", not \"" + value + "\"");
  return static_cast<double>(v);
}

// Compares the text itself, not its numeric value, so "8.0" does not match the choice "8". Fail
// never returns, which is why nothing follows it.
std::size_t TargetSettings::Choice(std::string_view key, const std::string& value,
                                   std::span<const std::string_view> choices) {
  for (std::size_t i = 0; i < choices.size(); ++i)
    if (choices[i] == value) return i;
  Fail(std::string(key) + " takes " + ListOfChoices(choices) + ", not \"" + value + "\"");
}

// Call this after every Find, Require and Flag for the code, since those set the used marks; a key
// looked up later would be reported as unknown.
void TargetSettings::RejectUnused(std::string_view code, std::string_view keys) const {
  for (const TargetSetting& s : settings_)
    if (!s.used)
      Fail("unknown setting \"" + s.key + "\"; " + std::string(code) + " takes " +
           std::string(keys));
}

SplitTarget SplitTargetText(std::string_view text) {
  const std::string whole(text);
  const std::string_view trimmed = Trim(text);
  if (trimmed.empty())
    throw Error("Target \"" + whole +
                "\": empty; give gb50011,..., asce7,..., ec8,... or file=PATH");
  constexpr std::string_view kFile = "file=";
  // This test comes before the splitting at commas, since a path may contain them.
  if (trimmed.substr(0, kFile.size()) == kFile) {
    // The rest is the path, commas and all.
    std::vector<TargetSetting> one{{"file", std::string(trimmed.substr(kFile.size())), false}};
    return {"file", TargetSettings(whole, std::move(one))};
  }
  std::vector<TargetSetting> settings;
  std::string code;
  std::size_t start = 0;
  bool first = true;
  // The first part becomes the code name and is not judged here, even when empty. Each later part
  // must be a setting, so a trailing comma leaves an empty part and is an error.
  while (true) {
    const std::size_t comma = trimmed.find(',', start);
    const std::string_view part =
        Trim(trimmed.substr(start, comma == std::string_view::npos ? comma : comma - start));
    if (first) {
      code = std::string(part);
      first = false;
    } else {
      if (part.empty()) throw Error("Target \"" + whole + "\": an empty setting between commas");
      // Splits at the first equals sign only: "a=b=c" gives the key "a" and the value "b=c".
      const std::size_t eq = part.find('=');
      TargetSetting s;
      if (eq == std::string_view::npos) {
        s.key = std::string(part);
        s.bare = true;
      } else {
        s.key = std::string(Trim(part.substr(0, eq)));
        s.value = std::string(Trim(part.substr(eq + 1)));
        if (s.key.empty())
          throw Error("Target \"" + whole + "\": a setting without a key, \"" + std::string(part) +
                      "\"");
      }
      settings.push_back(std::move(s));
    }
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return {code, TargetSettings(whole, std::move(settings))};
}

// Uses the same trimming and prefix as SplitTargetText, so both name the same path. It does not
// raise an error itself: "file=" with nothing after it simply names no file.
std::optional<std::string> TargetFileOf(std::string_view text) {
  constexpr std::string_view kFile = "file=";
  const std::string_view trimmed = Trim(text);
  if (trimmed.substr(0, kFile.size()) != kFile || trimmed.size() == kFile.size())
    return std::nullopt;
  return std::string(trimmed.substr(kFile.size()));
}

}  // namespace nj

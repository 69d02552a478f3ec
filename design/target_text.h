// The settings text of a target spectrum: a code name followed by comma-separated key=value
// settings ("gb50011,intensity=8,level=frequent,site=II,group=1"). This file splits the text
// and reads the values; each code's file says which keys it takes.
//
// A malformed text raises an Error (platform/error.h) that quotes the whole text and names the
// key and the values it accepts, e.g.
//   Target "gb50011,intensity=10": intensity takes 6, 7, 7.5, 8, 8.5 or 9, not "10"
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nj {

struct TargetSetting {
  std::string key;
  std::string value;  // empty for a bare word such as "mce"
  bool bare = false;  // the setting had no '='
  bool used = false;  // taken by the code's reader
};

// The settings of one target text after its code name, with the whole text for messages.
class TargetSettings {
 public:
  // `text` is the whole target text; `settings` the parts after the code name.
  TargetSettings(std::string text, std::vector<TargetSetting> settings);

  const std::string& Text() const { return text_; }

  // The value of `key`, or nullptr when absent. A key given twice, or given bare when it needs
  // a value, is an error naming `accepted` (the values it takes, for the message).
  const std::string* Find(std::string_view key, std::string_view accepted);
  // The same, an error when absent.
  const std::string& Require(std::string_view key, std::string_view accepted);
  // True when the bare word `flag` is present (an error when it carries a value).
  bool Flag(std::string_view flag);

  // A positive finite number with "." as decimal separator, at most `most` (a bound that keeps
  // the curve's values, products of several settings, within the range of numbers).
  double PositiveNumber(std::string_view key, const std::string& value, std::string_view accepted,
                        double most = 1e300);
  // The index of `value` among `choices`; an error listing them otherwise.
  std::size_t Choice(std::string_view key, const std::string& value,
                     std::span<const std::string_view> choices);

  // Raises the error for the first setting no reader took, naming the keys `code` takes.
  void RejectUnused(std::string_view code, std::string_view keys) const;

  // Raises an error about this target: Target "<text>": <what>
  [[noreturn]] void Fail(std::string_view what) const;

 private:
  std::string text_;
  std::vector<TargetSetting> settings_;
};

// The code name (before the first comma) and the settings of a target text. The file form
// "file=PATH" comes back as code "file" with one setting. Errors for an empty text, an empty
// setting ("a,,b") or a key without a name ("=5").
struct SplitTarget {
  std::string code;
  TargetSettings settings;
};
SplitTarget SplitTargetText(std::string_view text);

// The file a target text names ("file=PATH"), which is an input like the records: no output
// may replace it. Nothing for a code's text, or for a text that names no file.
std::optional<std::string> TargetFileOf(std::string_view text);

// "a, b or c" from a list of words.
std::string ListOfChoices(std::span<const std::string_view> choices);

}  // namespace nj

// The command line of a suite, for the report and the window. A record given as recorded
// against its file's word has no option to say so: its file's origin stands.
#include "presentation/suite_command_line.h"

#include "platform/float_text.h"
#include "records/acceleration_unit.h"

namespace nj {

namespace {

// A number as the program reads its options: the shortest text with "." whatever the window's
// decimal separator (with a decimal comma "--structure-periods 0,5,1,5" would read as four).
std::string OptionText(double v) { return ShortestFloatText(v, "."); }

}  // namespace

std::string ShellWord(const std::string& word) {
  bool plain = !word.empty();
  for (const char c : word)
    plain = plain && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '_' || c == '.' || c == '/' || c == ':' || c == ',' || c == '=' ||
                      c == '+' || c == '-');
  if (plain) return word;
  std::string quoted = "'";
  for (const char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

std::string SuiteCommandLine(const SuiteFile& s) {
  std::string line = "nj-sdof-suite match --target " + ShellWord(s.target);
  std::string periods;
  for (double t : s.structure_periods) periods += (periods.empty() ? "" : ",") + OptionText(t);
  line += " --structure-periods " + periods + " --damping " + OptionText(s.damping);
  if (s.range) line += " --range " + OptionText(s.range->from) + ":" + OptionText(s.range->to);
  if (s.method) line += " --method " + std::string(ScalingMethodName(*s.method));
  if (s.target_pga) line += " --pga " + OptionText(*s.target_pga);
  if (s.lift) line += " --lift";
  if (s.rotd) line += " --rotd";
  if (s.components > 1) line += " --components " + std::to_string(s.components);
  if (s.principal_first) line += " --principal first";
  if (s.select > 0) line += " --select " + std::to_string(s.select);
  if (s.factor_low != 0.25 || s.factor_high != 4)
    line += " --factor-limits " + OptionText(s.factor_low) + ":" + OptionText(s.factor_high);
  if (s.dt) line += " --dt " + OptionText(*s.dt);
  if (s.units != AccelerationUnit::kUnknown)
    line += " --units " + std::string(AccelerationUnitName(s.units));
  if (s.scale != 1) line += " --scale " + OptionText(s.scale);
  std::string records;
  for (const SuiteFileRecord& r : s.records) {
    if (!r.ticked) continue;
    if (r.origin == SuiteOrigin::kArtificial) line += " --artificial " + ShellWord(r.path);
    if (r.origin == SuiteOrigin::kAdjusted) line += " --adjusted " + ShellWord(r.path);
    records += " " + ShellWord(r.path);
  }
  return line + records;
}

}  // namespace nj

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
  const SuiteOptions& o = s.options;
  const SuiteInputOptions& in = s.inputs;
  std::string line = "nj-sdof-suite match --target " + ShellWord(s.target);
  std::string periods;
  for (double t : o.structure_periods) periods += (periods.empty() ? "" : ",") + OptionText(t);
  line += " --structure-periods " + periods + " --damping " + OptionText(o.damping);
  if (o.range) line += " --range " + OptionText(o.range->from) + ":" + OptionText(o.range->to);
  if (o.method) line += " --method " + std::string(ScalingMethodName(*o.method));
  if (o.target_pga) line += " --pga " + OptionText(*o.target_pga);
  if (o.lift) line += " --lift";
  if (o.rotd) line += " --rotd";
  if (o.components > 1) line += " --components " + std::to_string(o.components);
  if (o.principal_first) line += " --principal first";
  if (o.select > 0) line += " --select " + std::to_string(o.select);
  if (o.factor_low != 0.25 || o.factor_high != 4)
    line += " --factor-limits " + OptionText(o.factor_low) + ":" + OptionText(o.factor_high);
  if (in.dt) line += " --dt " + OptionText(*in.dt);
  if (in.units != AccelerationUnit::kUnknown)
    line += " --units " + std::string(AccelerationUnitName(in.units));
  if (in.scale != 1) line += " --scale " + OptionText(in.scale);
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

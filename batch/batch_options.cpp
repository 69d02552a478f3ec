// Command-line options of the batch front end: "--name value" or "--name=value".
#include "batch/batch_options.h"

#include <string_view>

namespace nj {

std::string BatchUsage() {
  const auto starting = [](Field field) { return std::string(StartingText(field)); };
  return "Usage: nj-sdof-batch [options]\n"
         "Imports a ground-acceleration record and runs the Nigam-Jennings analysis, as the "
         "window's\n"
         "\"导入地震波\" and \"分析计算\" buttons do.\n"
         "\n"
         "  --period T       period T in seconds (default " +
         starting(Field::Edit1) +
         ")\n"
         "  --dt DT          time step in seconds (default " +
         starting(Field::Edit2) +
         ")\n"
         "  --damping XI     damping ratio (default " +
         starting(Field::Edit3) +
         ")\n"
         "  --scale F        amplification factor of the record (default " +
         starting(Field::Edit9) +
         ")\n"
         "  --record FILE    record file, one value per line (default GM1.TXT)\n"
         "  --open FILE      record file of any format the window opens (PEER .AT2, K-NET,\n"
         "                   ESM, COSMOS, CGS V2, plain columns); its time step, when it\n"
         "                   states one, replaces --dt. Not together with --record\n"
         "  --report FILE    write the response report as text; - for standard output\n"
         "  --chart FILE     write the chart after the analysis as a Windows bitmap\n"
         "  --series N       history of the chart: 1 ground acceleration, 2 displacement,\n"
         "                   3 velocity, 4 acceleration (default 1)\n"
         "  --help           show this text\n"
         "\n"
         "Numbers are read and written with the decimal separator of the user's locale.\n";
}

BatchOptions ParseBatchOptions(const std::vector<std::string>& args) {
  BatchOptions options;
  bool series_given = false;
  bool record_given = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i];
    std::optional<std::string> value;
    if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    if (name == "--help" || name == "-h") {
      if (value) throw BatchUsageError{"--help takes no value"};
      options.help = true;
      continue;
    }
    std::string* target = nullptr;
    if (name == "--period")
      target = &options.period;
    else if (name == "--dt")
      target = &options.dt;
    else if (name == "--damping")
      target = &options.damping;
    else if (name == "--scale")
      target = &options.scale;
    else if (name == "--record")
      target = &options.record;
    else if (name != "--report" && name != "--chart" && name != "--series" && name != "--open")
      throw BatchUsageError{"unknown option '" + name + "'"};
    if (!value) {
      if (i + 1 >= args.size()) throw BatchUsageError{"option " + name + " needs a value"};
      value = args[++i];
    }
    if (name == "--record") record_given = true;
    if (target) {
      *target = *value;
    } else if (name == "--open") {
      if (value->empty()) throw BatchUsageError{"--open needs a file name"};
      options.open = *value;
    } else if (name == "--report") {
      options.report = *value;
    } else if (name == "--chart") {
      options.chart = *value;
    } else {
      const std::string_view v = *value;
      if (v.size() != 1 || v[0] < '1' || v[0] > '4')
        throw BatchUsageError{"--series takes 1, 2, 3 or 4"};
      options.series = v[0] - '0';
      series_given = true;
    }
  }
  if (series_given && !options.chart) throw BatchUsageError{"--series needs --chart"};
  if (options.record.empty()) throw BatchUsageError{"--record needs a file name"};
  if (options.open && record_given) throw BatchUsageError{"--open and --record exclude each other"};
  return options;
}

}  // namespace nj

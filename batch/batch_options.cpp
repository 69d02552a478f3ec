// Command-line options of the batch front end, on the programs' shared parser.
#include "batch/batch_options.h"

#include "cli/help_text.h"
#include "cli/output_guard.h"

namespace nj {

// Builds the --help text from StartingText, the same source BatchOptions takes its defaults from,
// so a changed starting text shows up here by itself. The GM1.TXT and series defaults are written
// out by hand and must be kept in step with BatchOptions.
std::string BatchUsage() {
  using cli::OptionHelp;
  // The conversion to std::string lets + join the default with the literals around it.
  const auto starting = [](Field field) { return std::string(StartingText(field)); };
  return "Usage: nj-sdof-batch [options]\n"
         "Imports a ground-acceleration record and runs the Nigam-Jennings analysis, as the "
         "window's\n"
         "\"导入地震波\" and \"分析计算\" buttons do.\n"
         "\n" +
         OptionHelp("--period T", "period T in seconds (default " + starting(Field::Edit1) + ")") +
         OptionHelp("--dt DT", "time step in seconds (default " + starting(Field::Edit2) + ")") +
         OptionHelp("--damping XI", "damping ratio (default " + starting(Field::Edit3) + ")") +
         OptionHelp("--scale F",
                    "amplification factor of the record (default " + starting(Field::Edit9) + ")") +
         OptionHelp("--record FILE", "record file, one value per line (default GM1.TXT)") +
         OptionHelp("--open FILE",
                    "record file of any format the window opens (PEER .AT2, K-NET,\n"
                    "ESM, COSMOS, CGS V2, plain columns); its time step, when it\n"
                    "states one, replaces --dt. Not together with --record") +
         OptionHelp("--report FILE", "write the response report as text; - for standard output") +
         OptionHelp("--chart FILE", "write the chart after the analysis as a Windows bitmap") +
         OptionHelp("--series N",
                    "history of the chart: 1 ground acceleration, 2 displacement,\n"
                    "3 velocity, 4 acceleration (default 1)") +
         OptionHelp("--help", "show this text") +
         "\n"
         "Numbers are read and written with the decimal separator of the user's locale.\n";
}

// Works in two stages: the handlers store values while Parse walks the arguments, then the rules
// that involve several options are checked on the finished result, so the order of options on the
// command line does not matter. Number texts are stored unchecked.
BatchOptions ParseBatchOptions(const std::vector<std::string>& args) {
  BatchOptions options;
  // Both options have defaults, so their values alone cannot tell whether they were typed:
  // --series 1 without --chart is still an error.
  bool series_given = false;
  bool record_given = false;
  const auto text = [](std::string& target) {
    // Capturing target by reference binds to the BatchOptions member itself, not to the parameter,
    // so the handler stays valid after text returns.
    return [&target](const std::string& v) { target = v; };
  };
  cli::OptionParser parser;
  parser.Flag("--help,-h", [&] { options.help = true; })
      .Value("--period", text(options.period))
      .Value("--dt", text(options.dt))
      .Value("--damping", text(options.damping))
      .Value("--scale", text(options.scale))
      .Value("--record",
             [&](const std::string& v) {
               options.record = v;
               record_given = true;
             })
      .Value("--open",
             [&](const std::string& v) {
               // An empty name is refused here, inside Parse, whereas an empty --record is caught
               // after it.
               if (v.empty()) throw BatchUsageError{"--open needs a file name"};
               options.open = v;
             })
      .Value("--report", [&](const std::string& v) { options.report = v; })
      .Value("--chart", [&](const std::string& v) { options.chart = v; })
      .Value("--series", [&](const std::string& v) {
        // The length test refuses "12", which would otherwise pass on its first digit; the range
        // test refuses "0" and "5".
        if (v.size() != 1 || v[0] < '1' || v[0] > '4')
          throw BatchUsageError{"--series takes 1, 2, 3 or 4"};
        // Digit characters are consecutive, so '3' - '0' gives 3.
        options.series = v[0] - '0';
        series_given = true;
      });
  parser.Parse(args);
  if (series_given && !options.chart) throw BatchUsageError{"--series needs --chart"};
  if (options.record.empty()) throw BatchUsageError{"--record needs a file name"};
  if (options.open && record_given) throw BatchUsageError{"--open and --record exclude each other"};
  // Neither file may replace the record it is made from, nor the other file.
  const std::string& record = options.open ? *options.open : options.record;
  std::vector<std::pair<std::string, std::string>> outputs;
  // "-" means standard output, which is no file and so takes no part in the checks below.
  if (options.report && *options.report != "-") outputs.emplace_back("--report", *options.report);
  if (options.chart) outputs.emplace_back("--chart", *options.chart);
  for (const auto& [option, file] : outputs) cli::CheckOutputIsNoInput(option, file, {record});
  cli::CheckOutputsDiffer(outputs);
  return options;
}

}  // namespace nj

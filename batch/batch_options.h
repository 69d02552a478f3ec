// The options of nj-sdof-batch. The field texts default to the window's starting texts and are
// read later by the same locale-aware conversion as the window's fields.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/option_parser.h"
#include "presentation/commands.h"

namespace nj {

struct BatchOptions {
  std::string period{StartingText(Field::Edit1)};
  std::string dt{StartingText(Field::Edit2)};
  std::string damping{StartingText(Field::Edit3)};
  std::string scale{StartingText(Field::Edit9)};
  std::string record = kRecordFileName;
  // A record file opened as the window opens one (the record reader), in place of `record`.
  std::optional<std::string> open;
  std::optional<std::string> report;  // "-" for standard output
  std::optional<std::string> chart;
  std::int32_t series = 1;  // KI of the chart
  bool help = false;
};

// Parses argv[1..]; raises BatchUsageError with a one-line reason on a usage error.
using BatchUsageError = cli::UsageError;
BatchOptions ParseBatchOptions(const std::vector<std::string>& args);

// The text of --help; the defaults it names are the window's starting texts.
std::string BatchUsage();

}  // namespace nj

// Progress of long work on the error stream: "3/10 records, about 12 s left".
// - kInPlace (a terminal): one line redrawn in place ("\r", the text, clear to the end of the
//   line), wiped before any other text goes to the stream and at the end.
// - kLines (--progress when the error stream is a file or a pipe): whole lines
//   "<program>: 3/10 records, 40 %, about 12 s left", at most one per `every`.
// Nothing is shown before the work has taken `after`.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

#include "cli/text_output.h"

namespace nj::cli {

enum class ProgressStyle { kNone, kInPlace, kLines };

class ProgressLine {
 public:
  using Clock = std::chrono::steady_clock;

  ProgressLine(TextOutput& err, ProgressStyle style, std::string program, std::size_t total,
               std::string items, std::chrono::milliseconds after,
               std::chrono::milliseconds every = std::chrono::seconds(1));

  // `done` items finished, `fraction_of_next` (0 to 1) of the next one.
  void Show(std::size_t done, double fraction_of_next);
  // Wipes an in-place line; call before writing anything else to the stream, and at the end.
  void Clear();

 private:
  TextOutput& err_;
  ProgressStyle style_;
  std::string program_;
  std::size_t total_;
  std::string items_;
  std::chrono::milliseconds after_, every_;
  Clock::time_point start_ = Clock::now();
  Clock::time_point last_line_{};
  bool shown_ = false;
};

}  // namespace nj::cli

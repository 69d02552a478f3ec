// The progress line: share of the work done and the time left, extrapolated from the time so
// far.
#include "cli/progress_line.h"

#include <cmath>
#include <utility>

namespace nj::cli {

// The clock starts here, through the initialiser of start_, so construct this when the work
// begins. `err` is held by reference and must outlive the object.
ProgressLine::ProgressLine(TextOutput& err, ProgressStyle style, std::string program,
                           std::size_t total, std::string items, std::chrono::milliseconds after,
                           std::chrono::milliseconds every)
    : err_(err),
      style_(style),
      program_(std::move(program)),
      total_(total),
      items_(std::move(items)),
      after_(after),
      every_(every) {}

void ProgressLine::Show(std::size_t done, double fraction_of_next) {
  // A total of zero would otherwise be a divisor below.
  if (style_ == ProgressStyle::kNone || total_ == 0) return;
  const auto now = Clock::now();
  if (now - start_ < after_) return;
  // shown_ lets the first line through; in-place redraws are not limited by every_.
  if (style_ == ProgressStyle::kLines && shown_ && now - last_line_ < every_) return;
  const double elapsed = std::chrono::duration<double>(now - start_).count();
  const double done_share = (static_cast<double>(done) + fraction_of_next) / total_;
  std::string text = std::to_string(done) + "/" + std::to_string(total_) + " " + items_;
  if (style_ == ProgressStyle::kLines)
    text += ", " + std::to_string(static_cast<int>(std::floor(done_share * 100))) + " %";
  // With 2 of 10 items done and half of the next, the share is 0.25; after 10 s that leaves 10 *
  // 0.75 / 0.25 = 30 s. A share of 0 has no estimate and would divide by zero.
  if (done_share > 0)
    text += ", about " +
            std::to_string(static_cast<long>(std::ceil(elapsed * (1 - done_share) / done_share))) +
            " s left";
  if (style_ == ProgressStyle::kInPlace)
    err_.Put("\r" + text + "\x1b[K");
  else
    err_.Put(program_ + ": " + text + '\n');
  err_.Flush();
  shown_ = true;
  last_line_ = now;
}

void ProgressLine::Clear() {
  // Resetting shown_ below makes a second Clear write nothing until Show draws again.
  if (style_ != ProgressStyle::kInPlace || !shown_) return;
  err_.Put("\r\x1b[K");
  err_.Flush();
  shown_ = false;
}

}  // namespace nj::cli

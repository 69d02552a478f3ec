// The programs' edges: statuses, usage errors, help and checked output.
#include "cli/program_exit.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

#include "platform/error.h"
#include "platform/file_write.h"

namespace nj::cli {

void HoldClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    // F_GETFD fails on a closed descriptor; one that is open is left as it is.
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    // open returns the lowest free number, which is normally fd itself because the lower ones are
    // already filled. That descriptor must then stay open; only a different one is copied to fd
    // and closed.
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

int ShowUsageError(std::string_view program, const UsageError& error, std::string_view usage,
                   TextOutput& err) {
  std::string text(program);
  text += ": ";
  text += error.reason;
  text += "\n\n";
  text += usage;
  // The results of Put and Flush are ignored: the status is kExitUsage even when the message
  // cannot be shown.
  err.Put(text);
  err.Flush();
  return kExitUsage;
}

int ShowUsageError(std::string_view program, const UsageError& error, std::string_view usage,
                   std::ostream& err) {
  StreamOutput to(err);
  return ShowUsageError(program, error, usage, to);
}

void WriteChecked(TextOutput& out, std::string_view bytes) {
  if (!out.Put(bytes)) throw Error(kStreamWriteError);
}

void WriteChecked(std::ostream& out, std::string_view bytes) {
  // The adapter lives only for this call. Nothing is lost with it, because a failure is remembered
  // by the stream.
  StreamOutput to(out);
  WriteChecked(to, bytes);
}

void FlushChecked(TextOutput& out) {
  if (!out.Flush()) throw Error(kStreamWriteError);
}

void FlushChecked(std::ostream& out) {
  StreamOutput to(out);
  FlushChecked(to);
}

int ShowHelp(std::string_view text, TextOutput& out, TextOutput& err,
             std::string_view error_prefix) {
  try {
    WriteChecked(out, text);
    // A buffered stream can accept the text and refuse it only when flushed, so without this step
    // lost help could still return kExitDone.
    FlushChecked(out);
  } catch (const Error& e) {
    err.Put(std::string(error_prefix) + DisplayMessage(e) + '\n');
    err.Flush();
    return kExitFailed;
  }
  return kExitDone;
}

int ShowHelp(std::string_view text, std::ostream& out, std::ostream& err,
             std::string_view error_prefix) {
  StreamOutput to_out(out), to_err(err);
  return ShowHelp(text, to_out, to_err, error_prefix);
}

std::string NotEnoughMemory(std::string_view what) {
  return "not enough memory for " + std::string(what);
}

}  // namespace nj::cli

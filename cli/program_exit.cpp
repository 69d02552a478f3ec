// The programs' edges: statuses, usage errors, help and checked output.
#include "cli/program_exit.h"

#include <fcntl.h>
#include <unistd.h>

#include <ostream>

#include "platform/error.h"
#include "platform/file_write.h"

namespace nj::cli {

void HoldClosedStandardStreams() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    const int held = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
    if (held >= 0 && held != fd) {
      dup2(held, fd);
      close(held);
    }
  }
}

int ShowUsageError(std::string_view program, const UsageError& error, std::string_view usage,
                   std::ostream& err) {
  err << program << ": " << error.reason << "\n\n" << usage << std::flush;
  return kExitUsage;
}

void WriteChecked(std::ostream& out, std::string_view bytes) {
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw Error(kStreamWriteError);
}

void FlushChecked(std::ostream& out) {
  out.flush();
  if (!out) throw Error(kStreamWriteError);
}

int ShowHelp(std::string_view text, std::ostream& out, std::ostream& err,
             std::string_view error_prefix) {
  try {
    WriteChecked(out, text);
    FlushChecked(out);
  } catch (const Error& e) {
    err << error_prefix << DisplayMessage(e) << '\n' << std::flush;
    return kExitFailed;
  }
  return kExitDone;
}

std::string NotEnoughMemory(std::string_view what) {
  return "not enough memory for " + std::string(what);
}

}  // namespace nj::cli

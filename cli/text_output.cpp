// A program's text on a descriptor or a stream.
#include "cli/text_output.h"

#include <errno.h>
#include <unistd.h>

#include <ostream>

namespace nj::cli {

bool DescriptorOutput::Put(std::string_view bytes) {
  while (!failed_ && !bytes.empty()) {
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    // A signal arrived before any byte was written, so the same bytes are tried again.
    if (written < 0 && errno == EINTR) continue;
    // Zero counts as refused too: nothing would be removed from `bytes`, and the loop would not
    // end.
    if (written <= 0) {
      failed_ = true;
      break;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return !failed_;
}

bool StreamOutput::Put(std::string_view bytes) {
  stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(stream_);
}

bool StreamOutput::Flush() {
  stream_.flush();
  return static_cast<bool>(stream_);
}

}  // namespace nj::cli

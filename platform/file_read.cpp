// Whole-file reading: open without blocking, refuse what is not a regular file, allocate the
// reported size once (growing only for a file that grows or reports no size, as /proc does),
// read to the end.
#include "platform/file_read.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <limits>
#include <new>

#include "platform/error.h"
#include "platform/page_advice.h"

namespace nj {
namespace {

[[noreturn]] void RaiseCannotOpen(const std::string& path, std::string_view reason) {
  throw Error(FileErrorMessage(FileAction::kOpen, path, reason));
}

[[noreturn]] void RaiseCannotOpen(const std::string& path, int error) {
  throw Error(FileErrorMessage(FileAction::kOpen, path, error));
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The most bytes one object may hold (pointer differences must stay defined).
constexpr std::size_t kMostBytes = static_cast<std::size_t>(std::numeric_limits<ptrdiff_t>::max());

// Room for size bytes; a failure names the file's size.
std::unique_ptr<char[]> Allocate(const std::string& path, std::size_t size, std::size_t file_size) {
  char* p = size < kMostBytes ? new (std::nothrow) char[size] : nullptr;
  if (!p) throw Error(TooLargeMessage(path, file_size));
  AdviseHugePages(p, size);
  return std::unique_ptr<char[]>(p);
}

}  // namespace

std::string TooLargeMessage(const std::string& path, std::size_t size) {
  return "The file \"" + ShownPath(path) +
         "\" is too large for the memory available: " + std::to_string(size) + " bytes";
}

FileBytes ReadWholeFile(const std::string& path) {
  return *ReadWholeFileUpTo(path, std::numeric_limits<std::size_t>::max());
}

std::optional<FileBytes> ReadWholeFileUpTo(const std::string& path, std::size_t most_bytes) {
  // O_NONBLOCK: opening a FIFO without a writer must not wait for one.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) RaiseCannotOpen(path, errno);
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) RaiseCannotOpen(path, errno);
  if (S_ISDIR(st.st_mode)) RaiseCannotOpen(path, EISDIR);
  if (!S_ISREG(st.st_mode)) RaiseCannotOpen(path, "Not a regular file");
  ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);

  // The size reported is a hint: a file that grows meanwhile, or one that reports 0 (such as
  // those of /proc), is read to its end all the same. One byte more than the size shows the
  // end without a second allocation.
  const std::size_t reported = static_cast<std::size_t>(st.st_size);
  if (reported > most_bytes) return std::nullopt;
  if (reported >= kMostBytes) throw Error(TooLargeMessage(path, reported));
  std::size_t capacity = reported > 0 ? reported + 1 : 4096;
  FileBytes bytes;
  bytes.data = Allocate(path, capacity, reported);
  for (;;) {
    if (bytes.size == capacity) {
      const std::size_t grown = capacity < kMostBytes / 2 ? capacity * 2 : kMostBytes;
      std::unique_ptr<char[]> larger = Allocate(path, grown, bytes.size);
      std::memcpy(larger.get(), bytes.data.get(), bytes.size);
      bytes.data = std::move(larger);
      capacity = grown;
    }
    const ssize_t got = ::read(fd.get(), bytes.data.get() + bytes.size, capacity - bytes.size);
    if (got < 0) {
      if (errno == EINTR) continue;
      RaiseCannotOpen(path, errno);
    }
    if (got == 0) break;
    bytes.size += static_cast<std::size_t>(got);
    if (bytes.size > most_bytes) return std::nullopt;
  }
  return bytes;
}

}  // namespace nj

// Whole-file writing by a temporary file and an atomic rename (write, fsync, rename), so that
// the file of that name is either the old one or the complete new one, never a torn mix.
#include "platform/file_write.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/error.h"

namespace nj {
namespace {

// Linux's own limit on symbolic links followed in one path.
constexpr int kMaxLinkHops = 40;
// write(2) moves at most about 2 GiB at a time; larger texts go in chunks of this size.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error) {
  std::string shown = path;
  try {
    shown = std::filesystem::absolute(path).string();
  } catch (const std::filesystem::filesystem_error&) {
    // No working folder: show the path as given.
  }
  throw Error("Cannot create file \"" + shown + "\". " + std::strerror(error));
}

[[noreturn]] void ThrowWriteError() { throw Error("Stream write error"); }

// The file that a write to path lands in: symbolic links are followed so that the link itself
// survives and its target is replaced. Returns false with errno set on a loop.
bool ResolveLinks(const std::string& path, std::string& target) {
  target = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st;
    if (lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t len = readlink(target.c_str(), buf.data(), buf.size());
    if (len < 0) return true;  // vanished meanwhile: write to the name itself
    const std::string link(buf.data(), static_cast<std::size_t>(len));
    if (!link.empty() && link[0] == '/') {
      target = link;
    } else {
      const std::size_t slash = target.rfind('/');
      target = slash == std::string::npos ? link : target.substr(0, slash + 1) + link;
    }
  }
  errno = ELOOP;
  return false;
}

mode_t NewFileMode() {
  // umask() can only be read by setting it; the program is single-threaded here.
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

// Owns the temporary file until it has been renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(std::string name, int fd) : name_(std::move(name)), fd_(fd) {}
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile() {
    if (fd_ >= 0) close(fd_);
    if (!name_.empty()) unlink(name_.c_str());
  }
  int fd() const { return fd_; }
  const std::string& name() const { return name_; }
  // Closes the descriptor; false when the close reports a late write failure.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return close(fd) == 0;
  }
  void Keep() { name_.clear(); }

 private:
  std::string name_;
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes, detail::WriteChunkHook write_chunk) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write_chunk(fd, data, std::min(left, kMaxChunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;  // no progress: the device takes nothing more
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  int r;
  do r = fsync(fd);
  while (r != 0 && errno == EINTR);
  return r == 0;
}

// For a file we may write whose folder takes no temporary file, or (a sticky folder) lets no
// rename replace it: the file is emptied and rewritten in place, and a failure part-way leaves
// what was written.
void WriteInPlace(const std::string& path, const std::string& target, std::string_view bytes,
                  detail::WriteChunkHook write_chunk) {
  const int fd = open(target.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) ThrowCannotCreate(path, errno);
  const bool written = WriteAll(fd, bytes, write_chunk);
  if (close(fd) != 0 || !written) ThrowWriteError();
}

bool IsPermissionError(int error) { return error == EACCES || error == EPERM; }

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // best effort: the data itself is already safe
  close(fd);
}

}  // namespace

void detail::WriteWholeFileWith(const std::string& path, std::string_view bytes,
                                WriteChunkHook write_chunk) {
  if (path.empty()) ThrowCannotCreate(path, ENOENT);
  std::string target;
  if (!ResolveLinks(path, target)) ThrowCannotCreate(path, errno);
  if (target.back() == '/') ThrowCannotCreate(path, EISDIR);

  mode_t mode = NewFileMode();
  bool writable_file = false;
  struct stat st;
  if (stat(target.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) ThrowCannotCreate(path, EISDIR);
    // A file we may not write to is not replaced behind its owner's back.
    if (access(target.c_str(), W_OK) != 0) ThrowCannotCreate(path, errno);
    mode = st.st_mode & 07777;
    writable_file = S_ISREG(st.st_mode);
  }

  const std::size_t slash = target.rfind('/');
  const std::string folder =
      slash == std::string::npos ? std::string(".") : target.substr(0, slash == 0 ? 1 : slash);
  std::string pattern = folder + (folder.back() == '/' ? "" : "/") + ".nj-write-XXXXXX";
  const int fd = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    if (writable_file && IsPermissionError(error))
      return WriteInPlace(path, target, bytes, write_chunk);
    ThrowCannotCreate(path, error);
  }
  TemporaryFile temporary(pattern, fd);
  if (fchmod(temporary.fd(), mode) != 0) ThrowCannotCreate(path, errno);

  if (!WriteAll(temporary.fd(), bytes, write_chunk)) ThrowWriteError();
  if (!temporary.Close()) ThrowWriteError();
  if (rename(temporary.name().c_str(), target.c_str()) != 0) {
    const int error = errno;
    if (writable_file && IsPermissionError(error))
      return WriteInPlace(path, target, bytes, write_chunk);
    ThrowCannotCreate(path, error);
  }
  temporary.Keep();
  SyncFolder(folder);
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  detail::WriteWholeFileWith(path, bytes, [](int fd, const void* data, std::size_t size) {
    return write(fd, data, size);
  });
}

}  // namespace nj

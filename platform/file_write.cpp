// Safe file writing: a temporary file and an atomic rename (write, fsync, rename), so that the
// file of that name is either the old one or the complete new one; in place with the space
// reserved first where a rename is refused or would split hard links; directly into what is
// not a regular file.
#include "platform/file_write.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <linux/magic.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "platform/error.h"

namespace nj {
namespace {

// Linux's own limit on symbolic links followed in one path.
constexpr int kMaxLinkHops = 40;
// write(2) moves at most about 2 GiB at a time; larger texts go in chunks of this size.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;
// Small pieces are gathered up to this size before a system call.
constexpr std::size_t kBufferSize = std::size_t{1} << 16;
// A long file's writeback to the disk is started each time this much more has been sent, so
// that the disk works while the rest is made and the fsync at the end waits only for the tail.
constexpr std::uint64_t kWritebackStep = std::uint64_t{8} << 20;

[[noreturn]] void ThrowCannotCreate(const std::string& path, int error) {
  throw Error(FileErrorMessage(FileAction::kCreate, path, error));
}

[[noreturn]] void ThrowWriteError() { throw Error(kStreamWriteError); }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return path.substr(0, slash == 0 ? 1 : slash);
}

bool IsStickyWorldWritable(const struct stat& folder) {
  return (folder.st_mode & S_ISVTX) && (folder.st_mode & S_IWOTH);
}

struct Target {
  std::string path;
  bool open_file_link = false;  // a link of /proc standing for an open file
};

// The file that a write to path lands in: symbolic links are followed so that the link itself
// survives and its target is replaced. Returns false with errno set on a loop, or on a link
// that the kernel would refuse to follow (EACCES).
bool ResolveLinks(const std::string& path, Target& target) {
  target.path = path;
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st;
    if (lstat(target.path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    const std::string folder = FolderOf(target.path);
    struct statfs fs;
    if (statfs(folder.c_str(), &fs) == 0 && fs.f_type == PROC_SUPER_MAGIC) {
      // /proc/self/fd/1 and the like name open files, not paths: the kernel follows them.
      target.open_file_link = true;
      return true;
    }
    struct stat folder_st;
    if (stat(folder.c_str(), &folder_st) == 0 && IsStickyWorldWritable(folder_st) &&
        st.st_uid != folder_st.st_uid && st.st_uid != geteuid()) {
      errno = EACCES;
      return false;
    }
    std::vector<char> buf(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1);
    const ssize_t len = readlink(target.path.c_str(), buf.data(), buf.size());
    if (len < 0) return true;  // vanished meanwhile: write to the name itself
    const std::string link(buf.data(), static_cast<std::size_t>(len));
    if (!link.empty() && link[0] == '/') {
      target.path = link;
    } else {
      const std::size_t slash = target.path.rfind('/');
      target.path = slash == std::string::npos ? link : target.path.substr(0, slash + 1) + link;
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

bool IsPermissionError(int error) { return error == EACCES || error == EPERM; }

bool IsOutOfSpace(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Whether the sticky bit of the folder will refuse renaming over a file of another user.
bool StickyFolderRefusesRename(const std::string& folder, const struct stat& file) {
  struct stat st;
  if (stat(folder.c_str(), &st) != 0 || !(st.st_mode & S_ISVTX)) return false;
  const uid_t me = geteuid();
  return me != 0 && me != file.st_uid && me != st.st_uid;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);  // best effort: the data itself is already safe
  close(fd);
}

bool SyncFile(int fd) {
  int r;
  do r = fsync(fd);
  while (r != 0 && errno == EINTR);
  return r == 0;
}

// ---------------------------------------------------------------------------------------------
// Temporary files still to be removed when a signal ends the program. The handler reads the
// table, so it is changed only with those signals blocked.

constexpr int kCleanupSignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr int kTemporarySlots = 8;
struct TemporarySlot {
  volatile sig_atomic_t used;
  char name[PATH_MAX];
};
TemporarySlot g_temporaries[kTemporarySlots];

class SignalBlock {
 public:
  SignalBlock() {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : kCleanupSignals) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &old_);
  }
  ~SignalBlock() { sigprocmask(SIG_SETMASK, &old_, nullptr); }

 private:
  sigset_t old_;
};

void RememberTemporary(const std::string& name) {
  if (name.size() >= PATH_MAX) return;
  SignalBlock block;
  for (TemporarySlot& slot : g_temporaries) {
    if (slot.used) continue;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    slot.used = 1;
    return;
  }
}

void ForgetTemporary(const std::string& name) {
  SignalBlock block;
  for (TemporarySlot& slot : g_temporaries)
    if (slot.used && name == slot.name) {
      slot.used = 0;
      return;
    }
}

void RemoveTemporariesAndEnd(int signal_number) {
  for (TemporarySlot& slot : g_temporaries)
    if (slot.used) unlink(slot.name);
  struct sigaction action = {};
  action.sa_handler = SIG_DFL;
  sigaction(signal_number, &action, nullptr);
  raise(signal_number);
}

// Reads a whole file back into memory; false on failure.
bool ReadBack(const std::string& name, std::string& bytes) {
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st;
  bool ok = fstat(fd, &st) == 0;
  if (ok) {
    try {
      bytes.resize(static_cast<std::size_t>(st.st_size));
    } catch (const std::bad_alloc&) {
      ok = false;
    }
  }
  for (std::size_t done = 0; ok && done < bytes.size();) {
    const ssize_t n = read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      ok = false;
    else
      done += static_cast<std::size_t>(n);
  }
  close(fd);
  return ok;
}

}  // namespace

FileWriter::FileWriter(const std::string& path)
    : FileWriter(
          path, [](int fd, const void* data, std::size_t size) { return write(fd, data, size); }) {}

FileWriter::FileWriter(const std::string& path, detail::WriteChunkHook write_chunk)
    : path_(path), write_chunk_(write_chunk) {
  if (path.empty()) ThrowCannotCreate(path, ENOENT);
  Target target;
  if (!ResolveLinks(path, target)) ThrowCannotCreate(path, errno);
  if (target.open_file_link) {
    // Appending follows what was already written to that open file (standard output).
    OpenDirect(target.path, O_APPEND);
    return;
  }
  target_ = target.path;
  if (target_.back() == '/') ThrowCannotCreate(path, EISDIR);

  const std::string folder = FolderOf(target_);
  struct stat st;
  const bool exists = stat(target_.c_str(), &st) == 0;
  if (exists) {
    if (S_ISDIR(st.st_mode)) ThrowCannotCreate(path, EISDIR);
    if (!S_ISREG(st.st_mode)) {
      OpenDirect(target_, O_NOFOLLOW);
      return;
    }
    // A file we may not write to is not replaced behind its owner's back.
    if (faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0) ThrowCannotCreate(path, errno);
    // A rename would split the file from its other names, or be refused by the sticky bit.
    if (st.st_nlink > 1 || StickyFolderRefusesRename(folder, st)) {
      OpenInPlace();
      return;
    }
  }

  std::string pattern = folder + (folder.back() == '/' ? "" : "/") + ".nj-write-XXXXXX";
  fd_ = mkostemp(pattern.data(), O_CLOEXEC);
  if (fd_ < 0) {
    const int error = errno;
    if (exists && IsPermissionError(error)) {
      OpenInPlace();
      return;
    }
    ThrowCannotCreate(path, error);
  }
  temporary_ = pattern;
  RememberTemporary(temporary_);
  mode_t mode = NewFileMode();
  if (exists) {
    // The owner where we may set it (root, or our own file's group); never set-ID bits.
    // Otherwise a replaced file of another owner becomes ours, as a copy would.
    if (fchown(fd_, st.st_uid, st.st_gid) != 0) fchown(fd_, static_cast<uid_t>(-1), st.st_gid);
    mode = st.st_mode & 07777 & ~static_cast<mode_t>(S_ISUID | S_ISGID);
  }
  if (fchmod(fd_, mode) != 0) ThrowCannotCreate(path, errno);
}

FileWriter::~FileWriter() {
  if (fd_ >= 0) close(fd_);
  if (!temporary_.empty()) {
    unlink(temporary_.c_str());
    ForgetTemporary(temporary_);
  }
}

void FileWriter::OpenInPlace() {
  // The old contents are not touched until Commit, which has every byte.
  fd_ = open(target_.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY);
  if (fd_ < 0) ThrowCannotCreate(path_, errno);
  struct stat st;
  if (fstat(fd_, &st) != 0) ThrowCannotCreate(path_, errno);
  if (!S_ISREG(st.st_mode)) ThrowCannotCreate(path_, EINVAL);  // swapped meanwhile
  fcntl(fd_, F_SETFL, fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
  mode_ = Mode::kInPlace;
}

void FileWriter::OpenDirect(const std::string& name, int flags) {
  fd_ = open(name.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | flags);
  if (fd_ < 0) ThrowCannotCreate(path_, errno);
  struct stat st;
  if (fstat(fd_, &st) != 0) ThrowCannotCreate(path_, errno);
  if (S_ISDIR(st.st_mode)) ThrowCannotCreate(path_, EISDIR);
  mode_ = Mode::kDirect;
}

void FileWriter::Fail() {
  failed_ = true;
  ThrowWriteError();
}

void FileWriter::SendAll(std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    const ssize_t n = write_chunk_(fd_, data, std::min(left, kMaxChunk));
    if (n < 0) {
      if (errno == EINTR) continue;
      Fail();
    }
    if (n == 0) Fail();  // no progress: the device takes nothing more
    data += n;
    left -= static_cast<std::size_t>(n);
    sent_ += static_cast<std::uint64_t>(n);
  }
  if (mode_ == Mode::kReplace && sent_ - writeback_ >= kWritebackStep) StartWriteback();
}

// Starts writing what was sent so far to the disk without waiting for it (best effort: the
// fsync of Commit is what makes the file safe).
void FileWriter::StartWriteback() {
  sync_file_range(fd_, static_cast<off_t>(writeback_), static_cast<off_t>(sent_ - writeback_),
                  SYNC_FILE_RANGE_WRITE);
  writeback_ = sent_;
}

void FileWriter::Flush() {
  if (pending_.empty()) return;
  SendAll(pending_);
  pending_.clear();
}

void FileWriter::Write(std::string_view bytes) {
  if (failed_ || committed_) Fail();
  if (mode_ == Mode::kInPlace) {
    pending_.append(bytes);
    return;
  }
  if (pending_.size() + bytes.size() <= kBufferSize) {
    pending_.append(bytes);
    return;
  }
  Flush();
  if (bytes.size() >= kBufferSize)
    SendAll(bytes);
  else
    pending_.append(bytes);
}

void FileWriter::CommitInPlace() {
  // Reserve every byte first: a full disk or a file-size limit is met before the old contents
  // are touched. The size is kept, so that what the file holds stays as it was until written.
  const off_t size = static_cast<off_t>(pending_.size());
  if (size > 0) {
    int r;
    do r = fallocate(fd_, FALLOC_FL_KEEP_SIZE, 0, size) == 0 ? 0 : errno;
    while (r == EINTR);
    if (r == EOPNOTSUPP || r == ENOSYS) r = posix_fallocate(fd_, 0, size);
    if (r != 0) {
      failed_ = true;
      if (IsOutOfSpace(r)) ThrowWriteError();
      ThrowCannotCreate(path_, r);
    }
  }
  if (lseek(fd_, 0, SEEK_SET) != 0) Fail();
  SendAll(pending_);
  if (ftruncate(fd_, size) != 0 || !SyncFile(fd_)) Fail();
  pending_.clear();
}

void FileWriter::Commit() {
  if (failed_ || committed_) Fail();
  switch (mode_) {
    case Mode::kDirect:
      Flush();
      // A device, FIFO or terminal has nothing to sync.
      if (!SyncFile(fd_) && errno != EINVAL && errno != EROFS && errno != ENOTSUP) Fail();
      break;
    case Mode::kInPlace:
      CommitInPlace();
      break;
    case Mode::kReplace: {
      Flush();
      if (!SyncFile(fd_)) Fail();
      const int fd = fd_;
      fd_ = -1;
      if (close(fd) != 0) Fail();
      if (rename(temporary_.c_str(), target_.c_str()) == 0) {
        ForgetTemporary(temporary_);
        temporary_.clear();
        SyncFolder(FolderOf(target_));
        break;
      }
      const int error = errno;
      struct stat st;
      const bool writable_file = stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
      // The rename refused (a sticky folder): the bytes come back into memory and the
      // temporary copy's space is released before the file is rewritten in place.
      if (!writable_file || !IsPermissionError(error) || !ReadBack(temporary_, pending_)) {
        failed_ = true;
        ThrowCannotCreate(path_, error);
      }
      unlink(temporary_.c_str());
      ForgetTemporary(temporary_);
      temporary_.clear();
      OpenInPlace();
      CommitInPlace();
      break;
    }
  }
  if (fd_ >= 0) {
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0) Fail();
  }
  committed_ = true;
}

void detail::WriteWholeFileWith(const std::string& path, std::string_view bytes,
                                WriteChunkHook write_chunk) {
  FileWriter writer(path, write_chunk);
  writer.Write(bytes);
  writer.Commit();
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
  FileWriter writer(path);
  writer.Write(bytes);
  writer.Commit();
}

void PrepareSignalsForFileWriting() {
  signal(SIGXFSZ, SIG_IGN);
  for (const int s : kCleanupSignals) {
    struct sigaction old;
    if (sigaction(s, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;  // nohup
    struct sigaction action = {};
    action.sa_handler = RemoveTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    sigaction(s, &action, nullptr);
  }
}

}  // namespace nj

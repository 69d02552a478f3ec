// Writing a file safely, whole or as a stream of pieces.
//
// A regular file is written as a new temporary file in the same folder, which is renamed over
// the target only when everything is written and flushed (Commit), so a failure never destroys
// the file that was there, and a writer destroyed without Commit leaves the old file and no
// temporary. Exceptions, where a rename would be wrong or is refused:
// - an existing file with other hard links, or a file we may write in a folder that takes no
//   temporary file or refuses the rename (a sticky folder of another user): the bytes are held
//   in memory until Commit, which reserves the whole size on the disk first and only then
//   overwrites the old contents and sets the final length. A full disk is found before the old
//   file is touched.
// - an existing target that is not a regular file (a device such as /dev/null, a FIFO, a
//   terminal) and the links of /proc that stand for open files (/dev/stdout, /dev/fd/N): written
//   into directly, as any program writing a file would, never replaced.
// Symbolic links are followed by the rule the kernel applies to protect sticky world-writable
// folders such as /tmp: a link there is followed only when its owner is the folder's owner or
// the user writing. The file a link leads to is replaced and the link is kept. A new file gets
// the usual mode (0666 less the umask); a replaced file keeps its mode, without the set-user-ID
// and set-group-ID bits, and its owner and group where the writer may set them.
// Errors: Cannot create file "<absolute path>". <system reason>   when the file cannot be made;
//         Stream write error                                     when writing fails part-way.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nj {

// The message of a write that the system refused part-way (a full disk, the file-size limit).
inline constexpr const char* kStreamWriteError = "Stream write error";

namespace detail {
// The system call that writes one chunk, replaceable so that tests can make a write fail
// part-way. It behaves like write(2): returns the bytes written, or -1 with errno set.
using WriteChunkHook = ssize_t (*)(int fd, const void* data, std::size_t size);
}  // namespace detail

class FileWriter {
 public:
  // Opens the target; raises "Cannot create file ..." when it cannot be written.
  explicit FileWriter(const std::string& path);
  FileWriter(const std::string& path, detail::WriteChunkHook write_chunk);
  // Without Commit: the temporary file is removed and an existing file is left as it was
  // (a device or FIFO keeps what was already sent to it).
  ~FileWriter();
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  // Appends bytes; raises "Stream write error" when the system refuses them. After an error
  // the writer only raises it again.
  void Write(std::string_view bytes);
  // Puts the complete file in place. Raises "Stream write error" or "Cannot create file ...".
  void Commit();

 private:
  enum class Mode { kReplace, kInPlace, kDirect };

  void OpenInPlace();
  void OpenDirect(const std::string& name, int flags);
  void Flush();
  void SendAll(std::string_view bytes);
  void StartWriteback();
  void CommitInPlace();
  [[noreturn]] void Fail();

  std::string path_;    // as given, for messages
  std::string target_;  // the file written, links resolved
  detail::WriteChunkHook write_chunk_;
  Mode mode_ = Mode::kReplace;
  int fd_ = -1;
  std::string temporary_;        // the temporary file's name while it exists
  std::string pending_;          // bytes not yet sent; in place, the whole file
  std::uint64_t sent_ = 0;       // bytes sent to the temporary file
  std::uint64_t writeback_ = 0;  // bytes of it whose writeback has been started
  bool failed_ = false;
  bool committed_ = false;
};

// The whole file in one piece, through a FileWriter.
void WriteWholeFile(const std::string& path, std::string_view bytes);

// For a program's start: SIGXFSZ (the file-size limit) is ignored, so that a write beyond the
// limit fails with "Stream write error" instead of killing the program; SIGINT, SIGTERM and
// SIGHUP remove the temporary files of unfinished writes before ending the program as usual.
void PrepareSignalsForFileWriting();

namespace detail {
void WriteWholeFileWith(const std::string& path, std::string_view bytes,
                        WriteChunkHook write_chunk);
}  // namespace detail

}  // namespace nj

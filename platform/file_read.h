// Reading a whole file into memory in one piece, as the record import reads "GM1.TXT".
// Only a regular file is read: a FIFO, a device (/dev/zero), a socket or a folder is refused
// before anything is read, and opening never blocks. The size is checked before reading, and
// a file that does not fit in the memory available is refused with its size.
// Errors: Cannot open file "<absolute path>". <system text>     when it cannot be opened or read
//                                                              ("Is a directory",
//                                                              "Not a regular file");
//         The file "<absolute path>" is too large for the memory available: <N> bytes
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace nj {

// A file's bytes, held without the zero-filling that a std::string would do first.
struct FileBytes {
  std::unique_ptr<char[]> data;
  std::size_t size = 0;
  std::string_view View() const { return std::string_view(data.get(), size); }
};

FileBytes ReadWholeFile(const std::string& path);

// The same, but a file of more than `most_bytes` bytes is not read: nothing is returned for
// it (the size is checked before reading, and again as the file is read, should it grow).
std::optional<FileBytes> ReadWholeFileUpTo(const std::string& path, std::size_t most_bytes);

// The message of a file that does not fit in the memory available.
std::string TooLargeMessage(const std::string& path, std::size_t size);

}  // namespace nj

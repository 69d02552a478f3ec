// Writing a whole file in one piece, safely: the bytes go to a new temporary file in the same
// folder, which is renamed over the target only when everything is written and flushed, so a
// failure never destroys the file that was there. The one exception is a file we may write in a
// folder that takes no temporary file: it is emptied and rewritten in place, as it would be
// without the temporary, and a failure part-way leaves what was written.
// Errors: Cannot create file "<absolute path>". <system reason>   when the file cannot be made;
//         Stream write error                                     when writing fails part-way.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace nj {

// A symbolic link is followed: the file it points to is replaced and the link is kept. A new
// file gets the usual mode (0666 less the umask); a replaced file keeps its mode. An existing
// file that is read-only for us, or a folder of that name, cannot be created.
void WriteWholeFile(const std::string& path, std::string_view bytes);

namespace detail {

// The same with the system call that writes one chunk replaced, so that tests can make the
// write fail part-way. The hook behaves like write(2): returns the bytes written, or -1 with
// errno set.
using WriteChunkHook = ssize_t (*)(int fd, const void* data, std::size_t size);
void WriteWholeFileWith(const std::string& path, std::string_view bytes,
                        WriteChunkHook write_chunk);

}  // namespace detail
}  // namespace nj

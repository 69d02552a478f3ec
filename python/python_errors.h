// The engines' errors as Python exceptions, each with the text the programs print for it
// (DisplayMessage of the message):
//   a file that cannot be opened or read              OSError
//   a record file refused for its content             njsdof.RecordFileError, a subclass of both
//                                                     OSError and ValueError, with .path
//   any other refusal of the input (nj::Error)        ValueError
#pragma once

#include <pybind11/pybind11.h>

#include <string>

namespace nj::python {

// Creates njsdof.RecordFileError and registers the translation of the engines' errors.
void RegisterErrors(pybind11::module_& module);

// Raises OSError with this message as the programs show it.
[[noreturn]] void RaiseOSError(const std::string& message);

// A ValueError for a number of threads above 9999 (the programs' --jobs takes 1 to 9999), so
// that the memory the threads would take is not blamed on the periods.
void CheckThreads(int threads);

// The path of a str, bytes or path-like argument as the file system's bytes (os.fsencode); a
// ValueError naming `argument` when it holds a NUL character, which would end it early.
std::string FilePathOf(pybind11::handle path_like, const char* argument);

}  // namespace nj::python

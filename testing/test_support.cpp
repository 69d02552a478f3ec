// Test support: temporary folders, files, error messages and scoped settings.
#include "testing/test_support.h"

#include <errno.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/error.h"
#include "platform/format_settings.h"

namespace nj::test {

namespace fs = std::filesystem;

namespace {

// Gives the owner every right on `folder` and on the folders below it, so that a test that
// locked one does not leave it behind.
void UnlockTree(const fs::path& folder) {
  std::error_code ignored;
  // The rights come first, since a locked folder could not be listed by the loop below.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (fs::directory_iterator it(folder, ignored), end; it != end; it.increment(ignored)) {
    // Symbolic links are not followed, so folders outside the tree keep their permissions.
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) UnlockTree(it->path());
  }
}

}  // namespace

ScopedTempDir::ScopedTempDir() {
  std::string pattern = (fs::temp_directory_path() / "nj-test-XXXXXX").string();
  // mkdtemp creates the folder and replaces the X's in place, so pattern holds the real name
  // afterwards.
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
  path_ = pattern;
}

// Unlocking must precede removal, which cannot empty a folder it has no rights on. File system
// errors are dropped, as a throwing destructor would end the program.
ScopedTempDir::~ScopedTempDir() {
  UnlockTree(path_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

std::string ScopedTempDir::File(std::string_view name) const { return (path_ / name).string(); }

std::string ScopedTempDir::Write(std::string_view name, std::string_view bytes) const {
  const std::string file = File(name);
  WriteFile(file, bytes);
  return file;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  // A final line break adds no empty line: "a\n\nb\n" gives "a", "" and "b".
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<double> ExampleRecord() {
  // Reading stops at the first text that is not a number; a file that cannot be opened gives an
  // empty record.
  std::ifstream in(NJ_SOURCE_DIR "/examples/GM1.TXT");
  std::vector<double> a;
  double v;
  while (in >> v) a.push_back(v);
  return a;
}

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Widens each byte with a zero byte, which is right for ASCII only: "A" becomes FE FF 00 41
// big-endian, FF FE 41 00 little-endian.
std::string Utf16WithMark(std::string_view ascii, bool big_endian) {
  std::string out = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : ascii) {
    if (big_endian) out += '\0';
    out += c;
    if (!big_endian) out += '\0';
  }
  return out;
}

// Only Error is caught; an exception of another type passes through to the caller.
std::string ErrorMessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

// The old separator is saved before the new one is set, so nested scopes restore properly when
// they end in reverse order.
ScopedDecimalSeparator::ScopedDecimalSeparator(std::string_view separator)
    : previous_(DecimalSeparator()) {
  SetDecimalSeparator(separator);
}

ScopedDecimalSeparator::~ScopedDecimalSeparator() { SetDecimalSeparator(previous_); }

ScopedNarrowCodeset::ScopedNarrowCodeset(std::string_view codeset) : previous_(NarrowCodeset()) {
  SetNarrowCodeset(codeset);
}

ScopedNarrowCodeset::~ScopedNarrowCodeset() { SetNarrowCodeset(previous_); }

ScopedWorkingDirectory::ScopedWorkingDirectory(const fs::path& folder)
    : previous_(fs::current_path()) {
  fs::current_path(folder);
}

// The working directory belongs to the whole process, so it is put back even when the test fails
// by an exception.
ScopedWorkingDirectory::~ScopedWorkingDirectory() {
  std::error_code ignored;
  fs::current_path(previous_, ignored);
}

// Takes the ten value bytes of an x87 long double, leaving out the padding, and prints them most
// significant first: 1.0 gives 3fff8000000000000000.
std::string LongDoubleBits(long double value) {
  unsigned char bytes[10];
  std::memcpy(bytes, &value, 10);
  char text[21];
  for (int i = 0; i < 10; ++i) std::snprintf(text + 2 * i, 3, "%02x", bytes[9 - i]);
  return text;
}

}  // namespace nj::test

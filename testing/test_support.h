// Test support shared by every layer's tests: a scoped temporary folder, whole-file reading and
// writing, an "expect this error message" assertion, UTF-16 fixtures, and scoped setters of the
// process-wide format settings and of the working folder that put the previous value back.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nj::test {

// A new, empty folder made by mkdtemp under the system's temporary folder ($TMPDIR, else
// /tmp), removed with everything in it (locked subfolders too) when the object goes.
class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The path of `name` in the folder, as a string.
  std::string File(std::string_view name) const;
  // Writes `bytes` to the file `name` in the folder and returns its path.
  std::string Write(std::string_view name, std::string_view bytes) const;

 private:
  std::filesystem::path path_;
};

// The whole content of a file; empty when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);
// Replaces the file's content with `bytes`.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// The bytes of an ASCII text in UTF-16 of the given byte order, behind its byte-order mark.
std::string Utf16WithMark(std::string_view ascii, bool big_endian);

// The samples of the project's example record examples/GM1.TXT (2000 values, one a line, in
// the order of the file).
std::vector<double> ExampleRecord();

// The lines of a text, without their line breaks; the last line's break makes no empty line.
std::vector<std::string> Lines(const std::string& text);

// The message of the nj::Error that `action` raises, or "(no error)" when it raises none.
std::string ErrorMessageOf(const std::function<void()>& action);

// Expects `statement` to raise nj::Error with exactly `message`.
#define EXPECT_ERROR_MESSAGE(statement, message) \
  EXPECT_EQ(::nj::test::ErrorMessageOf([&] { statement; }), message)

// Sets DecimalSeparator for the object's lifetime.
class ScopedDecimalSeparator {
 public:
  explicit ScopedDecimalSeparator(std::string_view separator);
  ~ScopedDecimalSeparator();
  ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
  ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

 private:
  std::string previous_;
};

// Sets NarrowCodeset for the object's lifetime.
class ScopedNarrowCodeset {
 public:
  explicit ScopedNarrowCodeset(std::string_view codeset);
  ~ScopedNarrowCodeset();
  ScopedNarrowCodeset(const ScopedNarrowCodeset&) = delete;
  ScopedNarrowCodeset& operator=(const ScopedNarrowCodeset&) = delete;

 private:
  std::string previous_;
};

// Makes `folder` the working folder for the object's lifetime.
class ScopedWorkingDirectory {
 public:
  explicit ScopedWorkingDirectory(const std::filesystem::path& folder);
  ~ScopedWorkingDirectory();
  ScopedWorkingDirectory(const ScopedWorkingDirectory&) = delete;
  ScopedWorkingDirectory& operator=(const ScopedWorkingDirectory&) = delete;

 private:
  std::filesystem::path previous_;
};

// The 80 bits of an extended-precision value as 20 hexadecimal digits, sign and exponent
// first: equal texts are equal values bit for bit (zeros of both signs and NaNs told apart).
std::string LongDoubleBits(long double value);

// Whether the tests run under AddressSanitizer, which keeps a heap of its own and reserves
// more address space than a test that limits it allows.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
inline constexpr bool kAddressSanitizer = __has_feature(address_sanitizer);
#else
inline constexpr bool kAddressSanitizer = false;
#endif

}  // namespace nj::test

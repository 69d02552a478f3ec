// Where a program's text goes: standard output or error written straight to the descriptor, a
// C++ stream, or a string. A program that writes through a descriptor never builds a stream,
// and so never builds the C++ locale with its thirty facets, which costs a program that
// computes one small record a good share of its time.
//
// Like a stream, an output that has refused bytes once stays failed: every later Put and Flush
// returns false and writes nothing.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace nj::cli {

class TextOutput {
 public:
  // Writes `bytes` on; false when they were refused.
  virtual bool Put(std::string_view bytes) = 0;
  // Hands on whatever is held; false when refused.
  virtual bool Flush() = 0;

 protected:
  ~TextOutput() = default;
};

// A file descriptor, written by write(2) at every Put (nothing is held, so Flush has nothing to
// do), the whole of the bytes through interrupted and partial writes.
class DescriptorOutput final : public TextOutput {
 public:
  explicit DescriptorOutput(int fd) : fd_(fd) {}
  bool Put(std::string_view bytes) override;
  bool Flush() override { return !failed_; }

 private:
  int fd_;
  bool failed_ = false;
};

// A C++ stream, for a program whose text already goes through one.
class StreamOutput final : public TextOutput {
 public:
  explicit StreamOutput(std::ostream& stream) : stream_(stream) {}
  bool Put(std::string_view bytes) override;
  bool Flush() override;

 private:
  std::ostream& stream_;
};

// The text kept in a string.
class StringOutput final : public TextOutput {
 public:
  bool Put(std::string_view bytes) override {
    text_ += bytes;
    return true;
  }
  bool Flush() override { return true; }
  const std::string& str() const { return text_; }

 private:
  std::string text_;
};

}  // namespace nj::cli

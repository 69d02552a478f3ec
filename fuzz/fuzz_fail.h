// A fuzz target's finding: what failed, said on standard error, and the input kept by the
// fuzzer (which takes the abort for a crash).
#pragma once

#include <cstdio>
#include <cstdlib>

namespace nj::fuzz {

[[noreturn]] inline void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace nj::fuzz

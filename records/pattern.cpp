// The reader's pattern options: Latin-1 bytes, errors in a pattern not logged (every pattern
// is a constant of the program and tested).
#include "records/pattern.h"

namespace nj::record {

RE2::Options PatternOptions() {
  RE2::Options options;
  options.set_encoding(RE2::Options::EncodingLatin1);
  options.set_log_errors(false);
  return options;
}

}  // namespace nj::record

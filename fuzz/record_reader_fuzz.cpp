// Fuzz target: the record reader on a file's content in memory. The first byte picks the file
// name (whose extension breaks ties between formats) and the options; the rest is the file.
// An nj::Error is a refusal the program shows, not a fault. A record read must hold at least
// one sample, every sample and the time step finite, the time step positive; scaling it must
// store no INF or NaN.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/error.h"
#include "platform/sample_scale.h"
#include "records/record_reader.h"

namespace {

const char* const kNames[] = {"GM1.TXT", "record.AT2", "record.csv", "record.V2"};

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  nj::RecordReadOptions options;
  options.column = (data[0] >> 2) & 3;
  options.require_dt = (data[0] >> 4) & 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const nj::Record record = nj::ReadRecordBytes(bytes, kNames[data[0] & 3], options);
    if (record.samples.empty()) Fail("a record without samples");
    for (const long double s : record.samples)
      if (!std::isfinite(s)) Fail("a sample that is not finite");
    if (record.dt && !(std::isfinite(*record.dt) && *record.dt > 0)) Fail("a bad time step");
    if (options.require_dt && !record.dt) Fail("no time step although one was required");
    for (const double s : nj::ScaleSamples(record.samples, 1000.0))
      if (!std::isfinite(s)) Fail("a scaled sample that is not finite");
  } catch (const nj::Error&) {
    // A refusal with its message.
  }
  return 0;
}

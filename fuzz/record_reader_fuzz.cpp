// Fuzz target: the record reader on a file's content in memory. The first byte picks the file
// name (whose extension breaks ties between formats) and the options; the rest is the file.
// An nj::Error is a refusal the program shows, not a fault. A record read must hold at least
// one sample, every sample and the time step finite, the time step within the range a record
// may state; scaling it must store no INF or NaN. A plain record of one value a line is read
// again here line by line with strtold, which its samples must equal (the reader's one-pass
// fast reading against the C library's full one).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_fail.h"
#include "platform/error.h"
#include "platform/sample_scale.h"
#include "records/record_reader.h"

namespace {

const char* const kNames[] = {"GM1.TXT", "record.AT2", "record.csv", "record.V2"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  nj::RecordReadOptions options;
  options.column = (data[0] >> 2) & 3;
  options.require_dt = (data[0] >> 4) & 1;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const nj::Record record = nj::ReadRecordBytes(bytes, kNames[data[0] & 3], options);
    if (record.samples.empty()) nj::fuzz::Fail("a record without samples");
    for (const long double s : record.samples)
      if (!std::isfinite(s)) nj::fuzz::Fail("a sample that is not finite");
    if (record.dt && !(*record.dt >= 1e-6 && *record.dt <= 10)) nj::fuzz::Fail("a bad time step");
    if (record.format == "Plain text" && record.notes.empty() && !record.dt &&
        bytes.substr(0, 2) != "\xFF\xFE" && bytes.substr(0, 2) != "\xFE\xFF") {
      // One value a line: every line but blank and "#" ones holds one number, between blanks,
      // tabs, commas and semicolons.
      std::vector<long double> again;
      std::size_t start = bytes.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0;
      while (start < bytes.size()) {
        std::size_t stop = bytes.find_first_of("\r\n", start);
        if (stop == std::string_view::npos) stop = bytes.size();
        std::string_view line = bytes.substr(start, stop - start);
        start = stop + 1;
        while (!line.empty() && std::strchr(" \t,;", line.front())) line.remove_prefix(1);
        while (!line.empty() && std::strchr(" \t,;", line.back())) line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        again.push_back(std::strtold(std::string(line).c_str(), nullptr));
      }
      if (again != record.samples) nj::fuzz::Fail("a plain sample differs from strtold's reading");
    }
    if (options.require_dt && !record.dt) nj::fuzz::Fail("no time step although one was required");
    for (const double s : nj::ScaleSamples(record.samples, 1000.0))
      if (!std::isfinite(s)) nj::fuzz::Fail("a scaled sample that is not finite");
  } catch (const nj::Error&) {
    // A refusal with its message.
  }
  return 0;
}

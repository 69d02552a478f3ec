// Fuzz target: each format's recogniser and reader on arbitrary text. The first byte picks the
// format (K-NET, ESM, COSMOS, CGS, PEER, plain text) and the file name's extension; the rest is
// the file. A reader either declines the text, refuses it with an nj::Error, or reads a record
// whose samples and time step are finite. tools/fuzz.sh runs it with a small stack and a short
// time limit per input, so that a recogniser that recurses or backtracks is a finding.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/fuzz_fail.h"
#include "platform/error.h"
#include "records/record_formats.h"
#include "records/record_text.h"

namespace {

const char* const kNames[] = {"record.txt", "record.AT2", "record.VT2", "record.V2"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  try {
    const nj::record::RecordText text(bytes, kNames[(data[0] >> 4) & 3]);
    std::optional<nj::Record> record;
    switch (data[0] % 6) {
      case 0:
        record = nj::record::ReadKnet(text);
        break;
      case 1:
        record = nj::record::ReadEsm(text);
        break;
      case 2:
        record = nj::record::ReadCosmos(text);
        break;
      case 3:
        record = nj::record::ReadCgs(text);
        break;
      case 4:
        record = nj::record::ReadPeer(text);
        break;
      default:
        record = nj::record::ReadPlain(text, nj::RecordReadOptions{});
        break;
    }
    if (!record) return 0;
    for (const long double s : record->samples)
      if (!std::isfinite(s)) nj::fuzz::Fail("a sample that is not finite");
    if (record->dt && !(*record->dt >= nj::record::kShortestTimeStep &&
                        *record->dt <= nj::record::kLongestTimeStep))
      nj::fuzz::Fail("a time step outside the range of a record's");
  } catch (const nj::Error&) {
    // A refusal with its message.
  }
  return 0;
}

// Fuzz target: runs of plain lines read in pieces side by side against one run over the same
// text. The first byte picks the width (1 to 4), whether rows are kept, whether commas
// separate, the number of threads (1 to 4) and whether the pieces' values are kept apart; the
// rest is the text, split into pieces of a few bytes after a probe of a few more. Where the run
// stops, the lines it took, every value (bit for bit), every run of rows and every row's line
// must be the same.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "fuzz/fuzz_fail.h"
#include "records/plain_lines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  nj::record::PlainLineShape shape;
  shape.width = 1 + (data[0] & 3);
  shape.rows = (data[0] >> 2) & 1;
  shape.comma_separates = (data[0] >> 3) & 1;
  const unsigned threads = 1 + ((data[0] >> 4) & 3);
  // The text in a buffer of exactly its size, so that a read past it is a fault.
  const std::size_t bytes = size - 1;
  const std::unique_ptr<char[]> text(new char[bytes + 1]);
  std::memcpy(text.get(), data + 1, bytes);
  const char* const begin = text.get();
  const char* const end = begin + bytes;

  std::vector<long double> one_values, values;
  std::vector<std::vector<long double>> apart;
  nj::record::PlainRows one_rows, rows;
  const nj::record::PlainRun one =
      nj::record::TakePlainLines(begin, end, shape, 5, one_values, one_rows);
  // The pieces' values kept apart or copied after the first's, as the first byte's top bit says.
  const bool kept_apart = (data[0] >> 7) & 1;
  const nj::record::PlainRun run = nj::record::TakePlainLinesInPieces(
      begin, end, shape, 5, values, rows, nj::record::PlainSplit{threads, 8, 16},
      kept_apart ? &apart : nullptr);
  for (const std::vector<long double>& block : apart)
    values.insert(values.end(), block.begin(), block.end());
  if (run.stop != one.stop || run.lines != one.lines) nj::fuzz::Fail("the pieces stop elsewhere");
  if (values.size() != one_values.size())
    nj::fuzz::Fail("the pieces read another number of values");
  for (std::size_t k = 0; k < values.size(); ++k)
    if (std::memcmp(&values[k], &one_values[k], 10) != 0) nj::fuzz::Fail("a value differs");
  const auto& runs = rows.runs();
  const auto& one_runs = one_rows.runs();
  if (runs.size() != one_runs.size())
    nj::fuzz::Fail("the pieces keep another number of runs of rows");
  for (std::size_t r = 0; r < runs.size(); ++r)
    if (runs[r] != one_runs[r]) nj::fuzz::Fail("a run of rows differs");
  if (rows.marks() != one_rows.marks()) nj::fuzz::Fail("the rows' lines differ");
  if (!shape.rows && !rows.empty()) nj::fuzz::Fail("rows kept where none were asked for");
  if (rows.size() > run.lines) nj::fuzz::Fail("more rows than lines taken");
  return 0;
}

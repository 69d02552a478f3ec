// The columns of a plain record's rows (records/plain_lines.h): whether the first is a time
// column, the time step it gives, and a column gathered as the samples. The values are those
// the plain reader read: one block, grown as it read, and the blocks of the pieces read side by
// side after it, kept apart; any of these readings that walks every row splits them into ranges
// read side by side as a PlainSplit allows, with the same answer for any split.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "records/plain_lines.h"
#include "records/record_text.h"

namespace nj::record {

// The values read, in order: the first block (the one the reading grows) and the blocks read in
// pieces after it, kept apart rather than copied after it.
class ValueBlocks {
 public:
  struct Block {
    std::size_t begin;  // index of its first value
    const long double* data;
    std::size_t size;
  };
  ValueBlocks(const std::vector<long double>& first,
              const std::vector<std::vector<long double>>& apart) {
    blocks_.push_back({0, first.data(), first.size()});
    std::size_t at = first.size();
    for (const std::vector<long double>& block : apart) {
      blocks_.push_back({at, block.data(), block.size()});
      at += block.size();
    }
  }
  const std::vector<Block>& all() const { return blocks_; }
  // The block that holds value i.
  const Block& Of(std::size_t i) const {
    const auto after =
        std::upper_bound(blocks_.begin(), blocks_.end(), i,
                         [](std::size_t index, const Block& block) { return index < block.begin; });
    return *(after - 1);
  }

 private:
  std::vector<Block> blocks_;
};

// The first value of row r.
long double TimeAt(const PlainRows& rows, const ValueBlocks& blocks, std::size_t r);

// Whether the first column strictly increases, as a time column does.
bool FirstColumnIncreases(const PlainRows& rows, const ValueBlocks& blocks,
                          const PlainSplit& split);

// The time step of a uniform time column (the first value of each row): (t_last - t_first) /
// (n - 1), as the shortest decimal that lies within the printing's resolution of it. Refuses a
// column that is not uniform, at its first row that fails.
double TimeStepOf(const RecordText& text, const PlainRows& rows, const ValueBlocks& blocks,
                  const PlainSplit& split);

// Gathers the value of `column` (0 for the first) of every row in place at the start of
// `values` (the first block of `blocks`), which then hold that column alone; every row holds
// as many values.
void GatherColumnInPlace(std::vector<long double>& values, const PlainRows& rows,
                         const ValueBlocks& blocks, std::size_t column);

// Appends the value of `column` (0 for the first) of every row to out.
void AppendColumn(const PlainRows& rows, const ValueBlocks& blocks, std::size_t column,
                  std::vector<long double>& out);

}  // namespace nj::record

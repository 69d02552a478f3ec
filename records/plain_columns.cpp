// The columns of a plain record's rows: whether the first is a time column, its time step,
// and a column gathered as the samples, over the values read in one block or in pieces.
#include "records/plain_columns.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>
#include <utility>

#include "platform/checked_float.h"
#include "platform/float_text.h"
#include "platform/page_advice.h"

namespace nj::record {
namespace {

// Whether every row r in [1, n) passes: all_pass(begin, end) checks the rows [begin, end) (it
// only reads). The rows split into ranges checked side by side as `split` allows when there are
// many; the answer is the same for any split.
template <typename AllPass>
bool EveryRow(std::size_t n, const PlainSplit& split, const AllPass& all_pass) {
  // Ranges of at least as many rows as a piece of text has bytes / 8.
  const std::size_t least_rows = std::max<std::size_t>(split.least_bytes / 8, 1);
  const std::size_t pieces =
      std::min<std::size_t>(split.threads, std::max<std::size_t>(n / least_rows, 1));
  // A column that is not a time column shows it in its first rows.
  const std::size_t first = std::min<std::size_t>(n, 64);
  if (n > 1 && !all_pass(1, first)) return false;
  if (pieces < 2) return all_pass(first, n);
  std::vector<char> all(pieces, 0);
  std::vector<std::thread> threads;
  std::size_t started = 1;
  const auto bound = [&](std::size_t k) { return first + (n - first) * k / pieces; };
  try {
    for (; started < pieces; ++started)
      threads.emplace_back(
          [&, started] { all[started] = all_pass(bound(started), bound(started + 1)); });
  } catch (...) {
    // The system refused a thread: the ranges from here on are read by this one.
  }
  all[0] = all_pass(bound(0), bound(1));
  for (std::size_t k = started; k < pieces; ++k) all[k] = all_pass(bound(k), bound(k + 1));
  for (std::thread& thread : threads) thread.join();
  return std::all_of(all.begin(), all.end(), [](char a) { return a != 0; });
}

// Calls f(r, value) for the rows r in [begin, end), in order, with (a reference to) the row's
// value in `column` (0 for the first): run by run and block by block, a tight loop over each
// stretch of rows that one run holds within one block (a row's values never straddle blocks: pieces
// split at lines).
template <typename F>
void ForEachRow(const PlainRows& rows, const ValueBlocks& blocks, std::size_t begin,
                std::size_t end, std::size_t column, const F& f) {
  if (begin >= end) return;
  const std::vector<PlainRowRun>& runs = rows.runs();
  const std::vector<ValueBlocks::Block>& all = blocks.all();
  // The run and block of the first row are looked up; those of the rows after follow in order.
  std::size_t j = static_cast<std::size_t>(&rows.RunOf(begin) - runs.data());
  std::size_t b = static_cast<std::size_t>(&blocks.Of(rows.FirstOf(begin) + column) - all.data());
  std::size_t r = begin;
  while (r < end) {
    const PlainRowRun& run = runs[j];
    const std::size_t width = run.width;
    const std::size_t first = run.first + (r - run.row) * width + column;
    while (first >= all[b].begin + all[b].size) ++b;
    const ValueBlocks::Block& block = all[b];
    // Rows of this run from r on whose value lies in this block.
    const std::size_t in_block = (block.begin + block.size - first + width - 1) / width;
    const std::size_t run_end = std::size_t{run.row} + run.lines;
    const std::size_t stop = std::min({end, run_end, r + in_block});
    const long double* value = block.data + (first - block.begin);
    for (; r < stop; ++r, value += width) f(r, *value);
    if (r == run_end) ++j;
  }
}

// The printing of a time column: the most places after the separator among the rows' first
// values ("0" may stand for "0.000"), at most 30.
int TimeDecimals(const PlainRows& rows) {
  int decimals = 0;
  for (const PlainRowRun& run : rows.runs())
    decimals = std::max(decimals, std::min(run.decimals, 30));
  return decimals;
}

// Refuses, at the first row that fails, a time column that is not uniform: a time away from its
// uniform place by more than the printing's resolution, or a step away from the mean step by
// more than half of it. Returns where no row fails.
void RefuseNotUniform(const RecordText& text, const PlainRows& rows, const ValueBlocks& blocks,
                      int decimals, long double t0, long double step) {
  const std::size_t n = rows.size();
  const long double resolution = std::pow(10.0L, -decimals);
  for (std::size_t k = 1; k < n; ++k) {
    const long double t = TimeAt(rows, blocks, k);
    const long double expected = t0 + step * static_cast<long double>(k);
    if (std::fabs(t - expected) > resolution + 1e-9L * std::fabs(t))
      RefuseAt(text, rows.LineOf(k),
               "the time column is not uniform: " + FormatFixed(t, std::min(decimals, 17)) +
                   " where " + FormatFixed(expected, std::min(decimals, 17)) +
                   " was due for a step of " + FormatFixed(step, std::min(decimals + 3, 17)));
  }
  // Each step agrees with the mean step to within half a unit of the printing, as the steps of
  // times printed rounded from a multiple of half a unit do (and 1E-9 of the time, far below
  // any step, for the binary representation): a missing or doubled row shows here even where
  // the times stay close to the uniform ones.
  for (std::size_t k = 1; k < n; ++k) {
    const long double before = TimeAt(rows, blocks, k - 1);
    const long double t = TimeAt(rows, blocks, k);
    if (std::fabs((t - before) - step) > resolution / 2 + 1e-9L * std::fabs(t))
      RefuseAt(text, rows.LineOf(k),
               "the time column is not uniform: the step from " +
                   FormatFixed(before, std::min(decimals, 17)) + " to " +
                   FormatFixed(t, std::min(decimals, 17)) + " is " +
                   FormatFixed(t - before, std::min(decimals, 17)) + " where the mean step is " +
                   FormatFixed(step, std::min(decimals + 3, 17)));
  }
}

// The shortest decimal (of up to 21 digits) within `tolerance` of `step`, rounded once to 64
// bits.
double ShortestStepWithin(long double step, long double tolerance) {
  for (int digits = 1; digits <= 21; ++digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Lg", digits, step);
    long double candidate;
    if (TryTextToFloat(buf, ".", candidate) &&
        (std::fabs(candidate - step) <= tolerance || digits == 21))
      return StoreDouble(candidate);
  }
  return StoreDouble(step);
}

}  // namespace

// The first value of row r.
long double TimeAt(const PlainRows& rows, const ValueBlocks& blocks, std::size_t r) {
  const std::size_t i = rows.FirstOf(r);
  const ValueBlocks::Block& block = blocks.Of(i);
  return block.data[i - block.begin];
}

// The time step of a uniform time column (the first value of each row): (t_last - t_first) /
// (n - 1), as the shortest decimal that lies within the printing's resolution of it. Refuses a
// column that is not uniform.
double TimeStepOf(const RecordText& text, const PlainRows& rows, const ValueBlocks& blocks,
                  const PlainSplit& split) {
  const std::size_t n = rows.size();
  const int decimals = TimeDecimals(rows);
  const long double resolution = std::pow(10.0L, -decimals);
  const long double t0 = TimeAt(rows, blocks, 0);
  const long double span = TimeAt(rows, blocks, n - 1) - t0;
  const long double step = span / static_cast<long double>(n - 1);
  // Both checks of RefuseNotUniform in one pass, without a branch a row: only a column that
  // fails one is walked again, check by check, for the message of the first failure.
  const bool uniform = EveryRow(n, split, [&](std::size_t begin, std::size_t end) {
    long double before = TimeAt(rows, blocks, begin - 1);
    bool all = true;
    ForEachRow(rows, blocks, begin, end, 0, [&](std::size_t k, long double t) {
      const long double expected = t0 + step * static_cast<long double>(k);
      const long double near = 1e-9L * std::fabs(t);
      all &= !(std::fabs(t - expected) > resolution + near) &
             !(std::fabs((t - before) - step) > resolution / 2 + near);
      before = t;
    });
    return all;
  });
  if (!uniform) RefuseNotUniform(text, rows, blocks, decimals, t0, step);
  return ShortestStepWithin(step, resolution / static_cast<long double>(n - 1));
}

// Whether the first column strictly increases, as a time column does.
bool FirstColumnIncreases(const PlainRows& rows, const ValueBlocks& blocks,
                          const PlainSplit& split) {
  return EveryRow(rows.size(), split, [&](std::size_t begin, std::size_t end) {
    long double before = TimeAt(rows, blocks, begin - 1);
    bool all = true;
    ForEachRow(rows, blocks, begin, end, 0, [&](std::size_t, long double t) {
      all &= t > before;
      before = t;
    });
    return all;
  });
}

// Gathers the value of `column` (0 for the first) of every row in place at the start of the
// values (row r's value lies at r * k + column >= r, every line holding k values), which then
// hold that column alone. The rows of the pieces kept apart are gathered from there, after the
// first block's own rows, into room the vector has (its values are not moved: the blocks point
// into it). A large room beyond the column goes back to the system (a small one stays: its
// pages may be huge ones that the next record reuses).
void GatherColumnInPlace(std::vector<long double>& values, const PlainRows& rows,
                         const ValueBlocks& blocks, std::size_t column) {
  const std::size_t n = rows.size();
  std::vector<long double> elsewhere;  // where the vector has not the room
  if (values.capacity() >= n) {
    if (values.size() < n) values.resize(n);
  } else {
    elsewhere.resize(n);
  }
  long double* const out = elsewhere.empty() ? values.data() : elsewhere.data();
  // Copied as 16 bytes rather than loaded and stored as a number (slow for 80-bit values).
  ForEachRow(rows, blocks, 0, n, column, [out](std::size_t r, const long double& value) {
    std::memcpy(out + r, &value, sizeof(long double));
  });
  if (!elsewhere.empty()) values = std::move(elsewhere);
  values.resize(n);
  constexpr std::size_t kLeastReleased = std::size_t{8} << 20;
  if (const std::size_t room = (values.capacity() - n) * sizeof(long double);
      room >= kLeastReleased)
    ReleasePages(values.data() + n, room);
}

// Appends the value of `column` (0 for the first) of every row to out.
void AppendColumn(const PlainRows& rows, const ValueBlocks& blocks, std::size_t column,
                  std::vector<long double>& out) {
  ForEachRow(rows, blocks, 0, rows.size(), column,
             [&out](std::size_t, long double value) { out.push_back(value); });
}

}  // namespace nj::record

// The text of the records the writers make: numbers that every reader reads back to the same
// double, and the lines of a long record made on the cores and sent on in order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "platform/shortest_number.h"  // AppendRoundTripNumber, the records' numbers

namespace nj {

// Where a writer's text goes, in order: a string, or a file being written.
using TextSink = std::function<void(std::string_view)>;

// Sends on the lines of items [0, count) that `lines(out, from, to)` appends to `out`. A long
// record's lines are made in pieces side by side on the cores (each piece a multiple of
// `granule` items, so that a piece starts a line), a round of pieces at a time, and sent on in
// order while the next round is made: the same bytes for any number of cores. An exception of
// `lines` is raised again once the round's threads are joined.
void EmitLines(const TextSink& sink, std::size_t count, std::size_t granule,
               const std::function<void(std::string&, std::size_t, std::size_t)>& lines);

}  // namespace nj

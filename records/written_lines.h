// The text of the records the writers make: numbers that every reader reads back to the same
// double, and the lines of a long record made on the cores and sent on in order.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace nj {

// Appends the shortest text that reads back to exactly `value` both by a correctly rounding
// reader (the analysis programs', std::from_chars) and by our record reader, which reads a text
// at extended precision and rounds that to double: a shortest text close to the midpoint
// between two doubles can round to the other one that second way, and is then written with 17
// significant digits instead (which lie within a twentieth of a unit of the last place of the
// value). Always with "." whatever the format settings. `value` is finite.
void AppendRoundTripNumber(std::string& out, double value);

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

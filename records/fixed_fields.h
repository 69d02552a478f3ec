// The values of a record's data block written in Fortran fixed-width fields: a stated edit
// descriptor ("(8F10.5)") gives the fields a line and their width, and the fields are sliced by
// width (numbers that fill their field run together).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "records/record_text.h"

namespace nj::record {

// A Fortran edit descriptor of a data block: "(8F10.5)", "(1E15.6)", "(10I8)", "8f10.6".
struct FortranFormat {
  int per_line = 1;
  int width = 0;
};
std::optional<FortranFormat> ParseFortranFormat(std::string_view text);

// Reads `count` values from fixed-width fields, `format.per_line` to a line, starting at line
// `begin` (numbers that fill their field run together there, so fields are sliced by width).
// Returns the index of the line after the last one read. Refuses a blank or invalid field,
// and a file that ends before `count` values.
std::size_t ReadFixedValues(const RecordText& text, std::size_t begin, const FortranFormat& format,
                            std::size_t count, std::vector<long double>& out);

}  // namespace nj::record

// The values of a record's data block written free-form: tokens separated by blanks and tabs,
// each a number written with "." (records/record_text.h), as many a line as there are.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "records/record_text.h"

namespace nj::record {

// Whether the line holds at least one token and every token is a number written with ".".
bool IsNumberLine(std::string_view line);

// Refuses at line i when it holds numbers: more values follow than the `count` stated.
void RefuseExtraValues(const RecordText& text, std::size_t i, std::size_t count);

// Calls f(token) for each token of the line, tokens separated by blanks and tabs.
template <typename F>
void ForEachToken(std::string_view line, F&& f) {
  std::size_t i = 0;
  const std::size_t n = line.size();
  while (i < n) {
    while (i < n && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < n && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) f(line.substr(start, i - start));
  }
}

// Reserves room for n samples (advised for huge pages: filling them faults far less).
void ReserveSamples(std::vector<long double>& samples, std::size_t n);

// Reads every token from line `begin` to the end of the text as a number written with ".",
// appending to out.
void ReadFreeValues(const RecordText& text, std::size_t begin, std::vector<long double>& out);

}  // namespace nj::record

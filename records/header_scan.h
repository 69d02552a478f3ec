// Hand-written scanners for the header lines that every record of a format holds, in place of
// regular expressions that would have to be compiled for every file read. Each scanner finds
// exactly what the RE2 expression in its comment finds (leftmost match, greedy repeats; \s is
// one of blank, tab, LF, FF and CR; \b an ASCII word boundary; (?i) ASCII letters in either
// case), in time linear in the line and without recursion.
#pragma once

#include <optional>
#include <string_view>

namespace nj::record {

// (?i)^\s*(\d+)\s+(\S+)\s+NPTS\s*,\s*DT\b    an NGA-West1 count line, "7165  0.0050  NPTS, DT"
struct West1CountLine {
  std::string_view npts;
  std::string_view dt;
};
std::optional<West1CountLine> MatchWest1CountLine(std::string_view line);

// (?i)\bNPTS\s*=\s*(\d+)    the count of "NPTS=  4000, DT= .01000 SEC"
std::optional<std::string_view> FindNptsValue(std::string_view line);

// (?i)\bDT\s*=\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[EeDd][-+]?\d+)?)    the time step of the same line
std::optional<std::string_view> FindDtValue(std::string_view line);

// UNITS\s+OF\s+([^\s,;]+)    the unit of "ACCELERATION TIME SERIES IN UNITS OF G" (the line in
// capitals)
std::optional<std::string_view> FindUnitsOf(std::string_view line);

// (?i)^\s*\d+\s+points\s+of\s+accel    how a CGS channel line begins: its full pattern is worth
// compiling only for a line that begins so.
bool BeginsLikeCgsAccelLine(std::string_view line);

}  // namespace nj::record

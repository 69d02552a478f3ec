// Values of options, read the same way by every program: numbers with the project's own number
// reader (platform/float_text.h) and "." as the decimal separator whatever the locale, each
// rounded once to a double; lists separated by a character; whole numbers in a range. Each
// raises cli::UsageError naming the option and echoing the text it refused (escaped).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "records/record.h"
#include "records/time_step_range.h"

namespace nj::cli {

// A finite number: "--scale takes a number, not 'x'".
double Number(std::string_view text, std::string_view option);

// The time steps a program takes, in seconds: a record's (records/time_step_range.h).
using record::kLongestTimeStep;
using record::kShortestTimeStep;

// A time step from kShortestTimeStep to kLongestTimeStep:
// "--dt takes a time step from 1e-06 to 10 s, not '0'".
double TimeStep(std::string_view text, std::string_view option);

// Parts of `text` between `separator`s; an empty text is one empty part.
std::vector<std::string_view> Split(std::string_view text, char separator);

// Numbers separated by commas, each read by Number.
std::vector<double> NumberList(std::string_view text, std::string_view option);

// A whole number of decimal digits from `least` to `most`:
// "--jobs takes a whole number from 1 to 9999, not '0'".
long WholeNumber(std::string_view text, std::string_view option, long least, long most);

// A unit of acceleration by any name ParseAccelerationUnit (records/acceleration_unit.h) takes:
// "--units takes g, m/s2, cm/s2 (gal) or mm/s2, not 'ft/s2'".
AccelerationUnit UnitOption(std::string_view text, std::string_view option);

}  // namespace nj::cli

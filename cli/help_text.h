// The layout of the programs' --help texts: one row per option, the option and its argument
// from column 3, its description from column 20, further lines of the description indented to
// it:
//   --periods P      peer (default: ...), a list
//                    T1,T2,... in seconds
#pragma once

#include <string>
#include <string_view>

namespace nj::cli {

inline constexpr std::size_t kHelpDescriptionColumn = 19;  // counted from 0

// One option's rows; `description` may hold several lines separated by '\n'. An option text
// too long for its column puts the description on the next row.
std::string OptionHelp(std::string_view option, std::string_view description);

}  // namespace nj::cli

// The rows of an option in a --help text.
#include "cli/help_text.h"

namespace nj::cli {

std::string OptionHelp(std::string_view option, std::string_view description) {
  std::string rows = "  ";
  rows += option;
  // The + 1 keeps at least one space after the option: 18 characters, the two leading spaces
  // included, still share the row with the description, while 19 push it to the next row.
  if (rows.size() + 1 > kHelpDescriptionColumn)
    rows += "\n" + std::string(kHelpDescriptionColumn, ' ');
  else
    rows.append(kHelpDescriptionColumn - rows.size(), ' ');
  for (;;) {
    const std::size_t end = description.find('\n');
    rows += description.substr(0, end);
    rows += '\n';
    if (end == std::string_view::npos) return rows;
    description.remove_prefix(end + 1);
    rows.append(kHelpDescriptionColumn, ' ');
  }
}

}  // namespace nj::cli

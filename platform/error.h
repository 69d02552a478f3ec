// The one error type of the system. Its message is exactly what the user reads in the error
// box (before the full-stop rule of DisplayMessage is applied).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace nj {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The text an error box shows for a message: a full stop is appended when the code of the
// message's last character is above that of '.' (U+002E), so a message already ending in '.',
// a blank or a hyphen is shown unchanged. Messages are UTF-8; any non-ASCII last character
// has a code above U+002E.
std::string DisplayMessage(std::string_view message);

}  // namespace nj

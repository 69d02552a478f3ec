// The one error type of the system. Its message is exactly what the user reads in the error
// box (before the full-stop rule of DisplayMessage is applied).
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nj {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
};

// The text an error box (and nj-sdof-batch on standard error) shows for a message.
// - The quoted text, from the message's first quotation mark (' or ") to its last one of the
//   same kind, such as a record's line or a file's path, is shown whole when it has at most
//   kMostQuotedCharacters characters; a longer one shows its first kQuotedHead and last
//   kQuotedTail characters around the mark " [... N characters ...] ". A message without
//   quotation marks is shortened the same way as a whole.
// - Control characters other than a tab are shown escaped, as \xHH (C0 and DEL) or \uHHHH
//   (C1), so that a terminal or the box shows them as text.
// - A full stop is appended when the code of the last character is above that of '.'
//   (U+002E), so a message already ending in '.', a blank or a hyphen is shown unchanged.
//   Messages are UTF-8; any non-ASCII last character has a code above U+002E.
inline constexpr std::size_t kMostQuotedCharacters = 300;
inline constexpr std::size_t kQuotedHead = 200;
inline constexpr std::size_t kQuotedTail = 60;
std::string DisplayMessage(std::string_view message);

}  // namespace nj

// The one error type of the system. Its message is exactly what the user reads in the error
// box (before the full-stop rule of DisplayMessage is applied).
#pragma once

#include <cstddef>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nj {

// A NUL in the message (a file's line, a text typed in) is kept as the escape "\x00" that
// DisplayMessage shows for it: what() is read up to its first NUL, which would cut the message.
std::string WithoutNul(const std::string& message);

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(WithoutNul(message)) {}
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

// A text as DisplayMessage shows a quoted text: shortened the same way when it is long, its
// control characters escaped. For echoing what a user typed inside a message of one's own.
std::string ShownText(std::string_view text);

// The text shown for an error, by the window's error box and the batch program alike: the
// DisplayMessage of the innermost non-empty message of a chain of nested exceptions.
std::string DisplayMessage(const std::exception& error);

// The system's text for an errno value ("No such file or directory").
std::string SystemErrorText(int error);

// The absolute form of a path as messages show it (links not resolved); the path as given when
// there is no working folder.
std::string ShownPath(const std::string& path);

enum class FileAction { kOpen, kCreate };

// The message of a file that cannot be opened or created, with ShownPath of the path:
//   Cannot open file "<absolute path>". <reason>
//   Cannot create file "<absolute path>". <reason>
// where the reason is the system's text for an errno value, or a text of our own.
std::string FileErrorMessage(FileAction action, const std::string& path, std::string_view reason);
std::string FileErrorMessage(FileAction action, const std::string& path, int error);

}  // namespace nj

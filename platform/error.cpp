// The text an error box shows: the quoted text of a message shortened and made printable, then
// the full-stop rule; the messages of files that cannot be used.
#include "platform/error.h"

#include <string.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace nj {

std::string WithoutNul(const std::string& message) {
  if (message.find('\0') == std::string::npos) return message;
  std::string out;
  out.reserve(message.size() + 8);
  for (char c : message) {
    if (c == '\0')
      out += "\\x00";
    else
      out += c;
  }
  return out;
}

namespace {

// The length in bytes of the UTF-8 character starting at s[i] (1 for a stray byte).
std::size_t CharacterLength(std::string_view s, std::size_t i) {
  const unsigned char c = static_cast<unsigned char>(s[i]);
  std::size_t length = c < 0xC0 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
  for (std::size_t k = 1; k < length; ++k)
    if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  return length;
}

// The characters of s, each control character (other than a tab) written as \xHH or \uHHHH.
void AppendPrintable(std::string& out, std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t length = CharacterLength(s, i);
    const unsigned char c = static_cast<unsigned char>(s[i]);
    char escape[8];
    if ((c < 0x20 && c != '\t') || c == 0x7F) {
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    } else if (length == 2 && c == 0xC2 && static_cast<unsigned char>(s[i + 1]) < 0xA0) {
      std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned char>(s[i + 1]));
      out += escape;
    } else {
      out.append(s.substr(i, length));
    }
    i += length;
  }
}

// The quoted text as shown: whole when short, else its head and its tail around a mark that
// says how much was left out.
void AppendQuoted(std::string& out, std::string_view quoted) {
  std::size_t characters = 0;
  for (std::size_t i = 0; i < quoted.size(); i += CharacterLength(quoted, i)) ++characters;
  if (characters <= kMostQuotedCharacters) {
    AppendPrintable(out, quoted);
    return;
  }
  std::size_t head_end = 0;
  for (std::size_t n = 0; n < kQuotedHead; ++n) head_end += CharacterLength(quoted, head_end);
  std::size_t tail_begin = head_end;
  for (std::size_t n = 0; n < characters - kQuotedHead - kQuotedTail; ++n)
    tail_begin += CharacterLength(quoted, tail_begin);
  AppendPrintable(out, quoted.substr(0, head_end));
  out += " [... " + std::to_string(characters - kQuotedHead - kQuotedTail) + " characters ...] ";
  AppendPrintable(out, quoted.substr(tail_begin));
}

std::string InnermostMessage(const std::exception& error) {
  try {
    std::rethrow_if_nested(error);
  } catch (const std::exception& inner) {
    std::string message = InnermostMessage(inner);
    if (!message.empty()) return message;
  } catch (...) {
  }
  return error.what();
}

}  // namespace

std::string DisplayMessage(std::string_view message) {
  std::string shown;
  // The quoted text runs from the first quotation mark to the last one of the same kind.
  const std::size_t open = message.find_first_of("'\"");
  const std::size_t close =
      open == std::string_view::npos ? open : message.find_last_of(message[open]);
  if (open == std::string_view::npos || close == open) {
    AppendQuoted(shown, message);
  } else {
    AppendPrintable(shown, message.substr(0, open + 1));
    AppendQuoted(shown, message.substr(open + 1, close - open - 1));
    AppendPrintable(shown, message.substr(close));
  }
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > static_cast<unsigned char>('.'))
    shown += '.';
  return shown;
}

std::string ShownText(std::string_view text) {
  std::string shown;
  AppendQuoted(shown, text);
  return shown;
}

std::string DisplayMessage(const std::exception& error) {
  return DisplayMessage(InnermostMessage(error));
}

std::string SystemErrorText(int error) {
  char buf[256];
  // The GNU strerror_r returns the text, which need not be in buf.
  return strerror_r(error, buf, sizeof buf);
}

std::string ShownPath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.string();
}

std::string FileErrorMessage(FileAction action, const std::string& path, std::string_view reason) {
  const char* verb = action == FileAction::kOpen ? "open" : "create";
  std::string message = std::string("Cannot ") + verb + " file \"" + ShownPath(path) + "\". ";
  message += reason;
  return message;
}

std::string FileErrorMessage(FileAction action, const std::string& path, int error) {
  return FileErrorMessage(action, path, SystemErrorText(error));
}

}  // namespace nj

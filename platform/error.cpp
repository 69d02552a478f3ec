// The full-stop rule of the error box.
#include "platform/error.h"

namespace nj {

std::string DisplayMessage(std::string_view message) {
  std::string shown(message);
  if (!shown.empty() && static_cast<unsigned char>(shown.back()) > static_cast<unsigned char>('.'))
    shown += '.';
  return shown;
}

}  // namespace nj

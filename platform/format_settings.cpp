// Format settings read from the user's locale through a private locale object, leaving the
// process's global C locale untouched.
#include "platform/format_settings.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>

namespace nj {
namespace {

struct Settings {
  std::string decimal_separator = ".";
  std::string narrow_codeset = "UTF-8";
};

Settings& Current() {
  static Settings settings;
  return settings;
}

bool IsUtf8Name(std::string_view name) {
  std::string lower;
  for (char c : name)
    if (c != '-' && c != '_')
      lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower == "utf8";
}

}  // namespace

const std::string& DecimalSeparator() { return Current().decimal_separator; }

void SetDecimalSeparator(std::string_view separator) {
  // The separator is one character: keep the first UTF-8 sequence (at most 4 bytes).
  std::size_t length = separator.empty() ? 0 : 1;
  while (length < separator.size() && length < 4 &&
         (static_cast<unsigned char>(separator[length]) & 0xC0) == 0x80)
    ++length;
  Current().decimal_separator =
      length == 0 ? std::string(".") : std::string(separator.substr(0, length));
}

const std::string& NarrowCodeset() { return Current().narrow_codeset; }

void SetNarrowCodeset(std::string_view codeset) {
  Current().narrow_codeset = IsUtf8Name(codeset) ? std::string("UTF-8") : std::string(codeset);
}

bool NarrowCodesetIsUtf8() { return Current().narrow_codeset == "UTF-8"; }

void LoadFormatSettingsFromEnvironment() {
  locale_t user = newlocale(LC_NUMERIC_MASK | LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (user == static_cast<locale_t>(0)) {
    // One of the categories names a locale that is not installed; try them one by one.
    user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (user == static_cast<locale_t>(0))
      user = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    locale_t with_ctype = newlocale(LC_CTYPE_MASK, "", user);
    if (with_ctype != static_cast<locale_t>(0)) user = with_ctype;
  }
  if (user == static_cast<locale_t>(0)) {
    SetDecimalSeparator(".");
    SetNarrowCodeset("ANSI_X3.4-1968");
    return;
  }
  const char* radix = nl_langinfo_l(RADIXCHAR, user);
  const char* codeset = nl_langinfo_l(CODESET, user);
  SetDecimalSeparator(radix && *radix ? radix : ".");
  SetNarrowCodeset(codeset && *codeset ? codeset : "ANSI_X3.4-1968");
  freelocale(user);
}

}  // namespace nj

// Process-wide format settings, taken from the user's regional settings (the environment's
// locale) at start and again whenever the application is told that they changed. The program
// never chooses them itself; tests set them directly.
//
// - DecimalSeparator: the separator of number texts, read and written (LC_NUMERIC): one
//   character, held as UTF-8.
// - NarrowCodeset: the user's narrow ("ANSI") character set (LC_CTYPE codeset, as iconv names
//   it). "UTF-8" stands for code page 65001.
//
// The C library's own global locale is never consulted by our number conversions, so a
// toolkit that calls setlocale() cannot change how numbers are read or written.
#pragma once

#include <string>
#include <string_view>

namespace nj {

const std::string& DecimalSeparator();
void SetDecimalSeparator(std::string_view separator);

const std::string& NarrowCodeset();
void SetNarrowCodeset(std::string_view codeset);
bool NarrowCodesetIsUtf8();

// Reads both settings from the user's locale (LC_ALL, LC_NUMERIC, LC_CTYPE, LANG, as the C
// library resolves them). An unknown locale falls back to "C": "." and ASCII.
void LoadFormatSettingsFromEnvironment();

}  // namespace nj

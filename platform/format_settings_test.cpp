/*
 * Feeds the setters awkward values and runs the loader under several LC_ALL values, then compares
 * what the getters return. The settings and the environment belong to the whole process, so each
 * test holds scoped objects while it changes them.
 */
#include "platform/format_settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "testing/test_support.h"

namespace nj {
namespace {

TEST(FormatSettingsTest, TheSeparatorIsOneCharacter) {
  const test::ScopedDecimalSeparator restore(".");
  const struct {
    const char* given;
    const char* kept;
  } cases[] = {
      {",", ","},
      {",.", ","},
      {"\xD9\xAB"
       "x",
       "\xD9\xAB"},  // U+066B and a letter: the first character only
      {"\xF0\x9F\x98\x80\x80", "\xF0\x9F\x98\x80"},
      {"", "."},
  };
  for (const auto& c : cases) {
    // For ",." the length stays 1, as '.' is no continuation byte; the fifth byte of the four-byte
    // case is dropped by the limit of 4.
    SetDecimalSeparator(c.given);
    EXPECT_EQ(DecimalSeparator(), c.kept) << c.given;
  }
}

TEST(FormatSettingsTest, EveryNameOfUtf8IsUtf8) {
  const test::ScopedNarrowCodeset restore("UTF-8");
  for (const char* name : {"UTF-8", "utf8", "utf-8", "UTF_8", "Utf8"}) {
    SetNarrowCodeset(name);
    EXPECT_EQ(NarrowCodeset(), "UTF-8") << name;
    EXPECT_TRUE(NarrowCodesetIsUtf8()) << name;
  }
  for (const char* name : {"ISO-8859-1", "UTF-16", "ANSI_X3.4-1968"}) {
    SetNarrowCodeset(name);
    EXPECT_EQ(NarrowCodeset(), name);
    EXPECT_FALSE(NarrowCodesetIsUtf8()) << name;
  }
}

// Sets an environment variable for the object's lifetime.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    // Copied before setenv, which may invalidate the pointer getenv returned. A variable that was
    // set but empty stays distinct from one that was absent.
    if (const char* old = getenv(name)) previous_ = old;
    setenv(name, value, 1);
  }
  ~ScopedEnvironment() {
    if (previous_)
      setenv(name_, previous_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> previous_;
};

// The C.UTF-8 and C locales are in every glibc; a locale that is not installed reads as "C".
TEST(FormatSettingsTest, SettingsComeFromTheUsersLocale) {
  // No case expects these two values, so in the first case a setting the loader left alone shows
  // up.
  const test::ScopedDecimalSeparator separator("#");
  const test::ScopedNarrowCodeset codeset("ISO-8859-1");
  const struct {
    const char* locale;
    const char* separator;
    const char* codeset;
  } cases[] = {
      {"C.UTF-8", ".", "UTF-8"},
      {"C", ".", "ANSI_X3.4-1968"},
      {"xx_NOWHERE.ISO-8859-15", ".", "ANSI_X3.4-1968"},
  };
  for (const auto& c : cases) {
    // LC_ALL outranks LC_NUMERIC, LC_CTYPE and LANG, so the machine's own locale cannot affect the
    // result.
    const ScopedEnvironment all("LC_ALL", c.locale);
    LoadFormatSettingsFromEnvironment();
    EXPECT_EQ(DecimalSeparator(), c.separator) << c.locale;
    EXPECT_EQ(NarrowCodeset(), c.codeset) << c.locale;
  }
}

}  // namespace
}  // namespace nj

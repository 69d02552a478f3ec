#include "records/record_text.h"

#include <gtest/gtest.h>

#include "platform/format_settings.h"
#include "testing/test_support.h"

namespace nj::record {
namespace {

// A header's text is kept when it is strict UTF-8 (or ASCII in another code page); anything
// else is read in the narrow code page, where what does not decode becomes U+FFFD.
TEST(HeaderTextTest, KeptWhenStrictUtf8ElseDecoded) {
  const test::ScopedNarrowCodeset codeset("UTF-8");
  EXPECT_EQ(HeaderText("  Station \xE5\x9C\xB0 \t"), "Station \xE5\x9C\xB0");
  // An overlong "/" and an encoded surrogate are not UTF-8.
  EXPECT_EQ(HeaderText("a\xC0\xAF"), "a\xEF\xBF\xBD\xEF\xBF\xBD");
  EXPECT_EQ(HeaderText("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
  SetNarrowCodeset("ISO-8859-1");
  EXPECT_EQ(HeaderText("Station"), "Station");
  EXPECT_EQ(HeaderText("Sta\xE9"), "Sta\xC3\xA9");
}

}  // namespace
}  // namespace nj::record

/*
 * Checks the narrow code page conversions against code pages picked by name. The functions take no
 * code page argument and work with the one in force, so each test first selects its own with
 * SetNarrowCodeset.
 */
#include "platform/text_codec.h"

#include <gtest/gtest.h>

#include "platform/format_settings.h"
#include "testing/test_support.h"

namespace nj {
namespace {

class TextCodecTest : public ::testing::Test {
 protected:
  test::ScopedNarrowCodeset codeset_{"UTF-8"};
};

TEST_F(TextCodecTest, Utf8CodePagePassesTextAndReplacesInvalidBytes) {
  SetNarrowCodeset("UTF-8");
  EXPECT_EQ(EncodeNarrow("1,5 \xE4\xB8\xAD"), "1,5 \xE4\xB8\xAD");
  // FF can never start a sequence and the final C3 lacks its continuation byte, so each becomes
  // one U+FFFD. The literal is split because the hex escape would otherwise take in the letter b.
  EXPECT_EQ(DecodeNarrow("a\xFF"
                         "b\xC3"),
            "a\xEF\xBF\xBD"
            "b\xEF\xBF\xBD");
}

TEST_F(TextCodecTest, LatinCodePageConvertsAndReplacesUnmappable) {
  SetNarrowCodeset("ISO-8859-1");
  EXPECT_EQ(EncodeNarrow("0\xC2\xB7"
                         "5"),
            "0\xB7"
            "5");  // U+00B7 fits Latin-1
  EXPECT_EQ(EncodeNarrow("0\xD9\xAB"
                         "5"),
            "0?5");  // U+066B does not
  EXPECT_EQ(DecodeNarrow("\xE9"), "\xC3\xA9");
}

TEST_F(TextCodecTest, AsciiCodePageReplacesHighBytesWhenDecoding) {
  SetNarrowCodeset("ANSI_X3.4-1968");
  EXPECT_EQ(DecodeNarrow("1.5\xE9"), "1.5\xEF\xBF\xBD");
}

// Asked again whenever the code page changes.
TEST_F(TextCodecTest, WhetherTheCodePageKeepsAscii) {
  // ISO-8859-1 returns after IBM037 so that an answer kept from the previous code page would fail.
  const struct {
    const char* codeset;
    bool keeps;
  } cases[] = {{"UTF-8", true},      {"ISO-8859-1", true}, {"IBM037", false},
               {"ISO-8859-1", true}, {"UTF-7", false},     {"ANSI_X3.4-1968", true}};
  for (const auto& c : cases) {
    SetNarrowCodeset(c.codeset);
    EXPECT_EQ(NarrowCodesetKeepsAscii(), c.keeps) << c.codeset;
  }
}

}  // namespace
}  // namespace nj

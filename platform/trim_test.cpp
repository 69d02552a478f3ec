/*
 * Runs Trim over a table of texts, from empty and all-blank ones to a CR or LF, which must stay in
 * place.
 */
#include "platform/trim.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(Trim, BlanksAndTabsAtBothEnds) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", ""},          {" \t ", ""},      {"a", "a"},
      {" a b\t", "a b"}, {"\t\ta\t ", "a"}, {"a\r", "a\r"},  // only blanks and tabs
      {"\na ", "\na"}};
  for (const auto& [text, trimmed] : cases) EXPECT_EQ(Trim(text), trimmed) << text;
}

}  // namespace
}  // namespace nj

/*
 * Appends three lines, one of them empty, and checks their text, their total length and reuse
 * after Clear.
 */
#include "platform/line_list.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(LineListTest, KeepsLinesInOrderIncludingEmptyOnes) {
  LineList list;
  list.Append("first");
  list.Append("");
  list.Append("  third  ");
  ASSERT_EQ(list.Count(), 3u);
  EXPECT_EQ(list[0], "first");
  EXPECT_EQ(list[1], "");
  EXPECT_EQ(list[2], "  third  ");
  // 5 + 0 + 9: the spaces count.
  EXPECT_EQ(list.CharacterCount(), 14u);
  list.Clear();
  EXPECT_TRUE(list.Empty());
  list.Append("again");
  EXPECT_EQ(list[0], "again");
}

}  // namespace
}  // namespace nj

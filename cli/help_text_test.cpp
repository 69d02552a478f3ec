/*
 * Compares whole results of OptionHelp with exact strings, for a short option, a description of
 * two lines and an option too long for its column.
 */
#include "cli/help_text.h"

#include <gtest/gtest.h>

namespace nj::cli {
namespace {

TEST(HelpTextTest, DescriptionsStartInTheirColumn) {
  EXPECT_EQ(OptionHelp("--dt SECONDS", "time step"), "  --dt SECONDS     time step\n");
  EXPECT_EQ(OptionHelp("--rotd", "one\ntwo"),
            "  --rotd           one\n"
            "                   two\n");
  EXPECT_EQ(OptionHelp("--a-very-long-opt X", "text"),
            "  --a-very-long-opt X\n"
            "                   text\n");
}

}  // namespace
}  // namespace nj::cli

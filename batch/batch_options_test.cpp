/*
 * Checks option parsing and the help text in-process, without running an import or an analysis.
 * Defaults are compared with StartingText rather than with literal numbers, so the tests follow a
 * change of the window's texts. Accepted command lines are checked field by field, refused ones
 * only by the type of exception raised.
 */
#include "batch/batch_options.h"

#include <gtest/gtest.h>

namespace nj {
namespace {

TEST(BatchOptionsTest, DefaultsAreTheWindowsStartingTexts) {
  const BatchOptions o = ParseBatchOptions({});
  EXPECT_EQ(o.period, StartingText(Field::Edit1));
  EXPECT_EQ(o.dt, StartingText(Field::Edit2));
  EXPECT_EQ(o.damping, StartingText(Field::Edit3));
  EXPECT_EQ(o.scale, StartingText(Field::Edit9));
  EXPECT_EQ(o.record, "GM1.TXT");
  EXPECT_FALSE(o.report);
  EXPECT_FALSE(o.chart);
  EXPECT_EQ(o.series, 1);
}

TEST(BatchOptionsTest, UsageNamesTheStartingTextsAsDefaults) {
  const std::string usage = BatchUsage();
  for (const Field field : {Field::Edit1, Field::Edit2, Field::Edit3, Field::Edit9}) {
    // The closing bracket and line end are part of the search, so a default that is merely a
    // prefix of the printed one does not match.
    const std::string named = "(default " + std::string(StartingText(field)) + ")\n";
    EXPECT_NE(usage.find(named), std::string::npos) << named;
  }
}

TEST(BatchOptionsTest, TakesValuesInBothForms) {
  // Mixes "--name value" with "--name=value", and includes "-" as a value, which must not be taken
  // for an option.
  const BatchOptions o =
      ParseBatchOptions({"--period", " 2,5 ", "--dt=0.01", "--damping", "abc", "--scale=1",
                         "--record", "r.txt", "--report", "-", "--chart", "c.bmp", "--series=3"});
  EXPECT_EQ(o.period, " 2,5 ");  // texts are kept as typed; the conversion judges them later
  EXPECT_EQ(o.dt, "0.01");
  EXPECT_EQ(o.damping, "abc");
  EXPECT_EQ(o.scale, "1");
  EXPECT_EQ(o.record, "r.txt");
  EXPECT_EQ(o.report, "-");
  EXPECT_EQ(o.chart, "c.bmp");
  EXPECT_EQ(o.series, 3);
  EXPECT_FALSE(o.open);
  // Parsed separately because --open cannot be combined with the --record above.
  EXPECT_EQ(ParseBatchOptions({"--open", "RSN1.AT2"}).open, "RSN1.AT2");
}

TEST(BatchOptionsTest, UsageErrors) {
  // The out-of-range --series rows carry a --chart so that the rule that --series needs --chart
  // cannot be what raises the error. The last row types the default record name, which still
  // counts as giving --record.
  const std::vector<std::vector<std::string>> bad = {{"--period"},
                                                     {"--bogus"},
                                                     {"file.txt"},
                                                     {"--chart", "c.bmp", "--series", "5"},
                                                     {"--chart", "c.bmp", "--series", "0"},
                                                     {"--series", "2"},
                                                     {"--help=yes"},
                                                     {"--record", ""},
                                                     {"--record="},
                                                     {"--open", ""},
                                                     {"--open", "a.at2", "--record", "b.txt"},
                                                     {"--record=GM1.TXT", "--open=a.at2"}};
  for (const auto& args : bad) {
    EXPECT_THROW(ParseBatchOptions(args), BatchUsageError) << args[0];
  }
}

}  // namespace
}  // namespace nj

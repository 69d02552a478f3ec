/*
 * Checks the reading of one number and the splitting of a list, each first with '.' and then with
 * ',' as the decimal separator, since the same text can read differently under the two.
 */
#include "presentation/field_numbers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/test_support.h"

namespace nj {
namespace {

TEST(FieldNumbers, ANumberAsTheWindowReadsItsFields) {
  const test::ScopedDecimalSeparator dot(".");
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"0.02", 0.02},
      {"  0.02 ", 0.02},
      {"-1E-3", -0.001},
      {".5", 0.5},
      {"1e308", 1e308},
      {"1e309", std::nullopt},  // fits the extended format, not a double
      {"", std::nullopt},
      {"abc", std::nullopt},
      {"0,02", std::nullopt},
      {"\t0.02", std::nullopt},  // the fields take blanks only
      {"0.02 0.05", std::nullopt}};
  for (const auto& [text, value] : cases) EXPECT_EQ(ReadFieldNumber(text), value) << text;
  // Set while the first guard is still alive, so from here "0,02" and "0.02" change places: the
  // one now reads, the other no longer does.
  const test::ScopedDecimalSeparator comma(",");
  EXPECT_EQ(ReadFieldNumber("0,02"), 0.02);
  EXPECT_EQ(ReadFieldNumber("0.02"), std::nullopt);
}

std::vector<std::string> Items(const char* text) {
  std::vector<std::string> items;
  for (std::string_view item : FieldListItems(text)) items.emplace_back(item);
  return items;
}

TEST(FieldNumbers, ListItemsBetweenBlanksTabsSemicolonsAndCommas) {
  const test::ScopedDecimalSeparator dot(".");
  using Texts = std::vector<std::string>;
  EXPECT_EQ(Items("0.02 0.05;0.1,0.2\t0.3"), (Texts{"0.02", "0.05", "0.1", "0.2", "0.3"}));
  EXPECT_EQ(Items("  0.02 ,; \t 0.05  "), (Texts{"0.02", "0.05"}));
  EXPECT_EQ(Items(" ;, \t"), Texts{});
  EXPECT_EQ(Items(""), Texts{});
  EXPECT_EQ(Items("x"), Texts{"x"});
  const test::ScopedDecimalSeparator comma(",");
  // The commas now stay inside the numbers while blank, ';' and tab still split, giving four
  // items; with '.' in force the same text would give seven.
  EXPECT_EQ(Items("0,02 0,05;0,1\t2"), (Texts{"0,02", "0,05", "0,1", "2"}));
}

}  // namespace
}  // namespace nj

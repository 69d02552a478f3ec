#include "cli/period_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/option_parser.h"

namespace nj::cli {
namespace {

std::string ReasonOf(const std::string& text) {
  try {
    Periods(text);
  } catch (const UsageError& e) {
    return e.reason;
  }
  return "(accepted)";
}

// The texts every program refuses, at each limit: the shortest period (1e-10 s taken, just
// below it refused), a negative period, N of more than six digits, the order of FROM and TO,
// and a text with two parts.
TEST(PeriodListTest, LimitsAndReasons) {
  const struct {
    const char* text;
    const char* reason;
  } cases[] = {
      {"0,1e-10,0.5", "(accepted)"},
      {"0.1:1:999999", "(accepted)"},
      {"0.1,9.9999999999999e-11",
       "--periods: a period must be 0 or at least 1e-10 s, not "
       "'9.9999999999999e-11'"},
      {"1e-300:1:5", "--periods: a period must be 0 or at least 1e-10 s, not '1e-300'"},
      {"0.1,-1", "--periods: a period cannot be negative"},
      {"0.1:1:1000000", "--periods FROM:TO:N takes a whole number N, not '1000000'"},
      {"0.1:1:x", "--periods FROM:TO:N takes a whole number N, not 'x'"},
      {"0.1:1:-3", "--periods FROM:TO:N takes a whole number N, not '-3'"},
      {"1:0.1:5",
       "--periods FROM:TO:N needs 0 < FROM <= TO and N >= 1 (N = 1 only when FROM = TO), not "
       "'1:0.1:5'"},
      {"0.1:1:0",
       "--periods FROM:TO:N needs 0 < FROM <= TO and N >= 1 (N = 1 only when FROM = TO), not "
       "'0.1:1:0'"},
      {"0.1:1", "--periods takes peer, a list or FROM:TO:N"},
      {"0.1,,2", "--periods takes a number, not ''"},
      {"PEER", "--periods takes a number, not 'PEER'"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReasonOf(c.text), c.reason) << c.text;
}

// The values: PEER's 111 from 0.01 to 20 s, a list as strtod reads it, and log spacing whose
// ends are exactly FROM and TO and whose middle is 10^((log 0.1 + log 10) / 2) = 1.
TEST(PeriodListTest, Values) {
  const std::vector<double> peer = Periods("peer");
  ASSERT_EQ(peer.size(), 111u);
  EXPECT_EQ(peer.front(), 0.01);
  EXPECT_EQ(peer.back(), 20);
  EXPECT_EQ(Periods("0,0.05,0.3"),
            (std::vector<double>{0, std::strtod("0.05", nullptr), std::strtod("0.3", nullptr)}));
  const std::vector<double> log = Periods("0.1:10:3");
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0], 0.1);
  EXPECT_EQ(log[2], 10);
  EXPECT_NEAR(log[1], 1, 1e-15);
}

}  // namespace
}  // namespace nj::cli

#include "platform/checked_float.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>

#include "testing/test_support.h"

namespace nj {
namespace {

constexpr Ext kNaN = std::numeric_limits<Ext>::quiet_NaN();
constexpr Ext kInfinity = std::numeric_limits<Ext>::infinity();
// Half a unit in the last place above the largest double: the tie rounds to even, which is
// away from DBL_MAX (its mantissa is odd), so it overflows; one extended step below it does not.
const Ext kDoubleTie = static_cast<Ext>(DBL_MAX) + std::ldexp(Ext{1}, 970);
const Ext kFloatTie = static_cast<Ext>(FLT_MAX) + std::ldexp(Ext{1}, 103);

struct FailureCase {
  const char* name;
  std::function<void()> action;
  const char* message;
};

TEST(CheckedFloatTest, EveryFailureRaisesItsMessage) {
  const FailureCase cases[] = {
      {"1 / 0", [] { Divide(1, 0); }, kDivisionByZeroMessage},
      {"-1 / -0", [] { Divide(-1, -0.0L); }, kDivisionByZeroMessage},
      {"inf / 0", [] { Divide(kInfinity, 0); }, kDivisionByZeroMessage},
      {"0 / 0", [] { Divide(0, 0); }, kInvalidOperationMessage},
      {"NaN / 0", [] { Divide(kNaN, 0); }, kInvalidOperationMessage},
      {"sqrt(-1)", [] { SquareRoot(-1); }, kInvalidOperationMessage},
      {"sqrt(-smallest)", [] { SquareRoot(-LDBL_TRUE_MIN); }, kInvalidOperationMessage},
      {"sqrt(NaN)", [] { SquareRoot(kNaN); }, kInvalidOperationMessage},
      {"double of 1e309", [] { StoreDouble(1e309L); }, kOverflowMessage},
      {"double of -1e309", [] { StoreDouble(-1e309L); }, kOverflowMessage},
      {"double of the tie above DBL_MAX", [] { StoreDouble(kDoubleTie); }, kOverflowMessage},
      {"double of inf", [] { StoreDouble(-kInfinity); }, kOverflowMessage},
      {"double of NaN", [] { StoreDouble(kNaN); }, kInvalidOperationMessage},
      {"float of 3.5e38", [] { StoreFloat(3.5e38L); }, kOverflowMessage},
      {"float of the tie above FLT_MAX", [] { StoreFloat(-kFloatTie); }, kOverflowMessage},
      {"float of NaN", [] { StoreFloat(kNaN); }, kInvalidOperationMessage},
  };
  for (const FailureCase& c : cases) EXPECT_ERROR_MESSAGE(c.action(), c.message) << c.name;
}

// The edges where no error is raised: underflow is silent, the largest finite values store.
TEST(CheckedFloatTest, EdgesThatStoreWithoutError) {
  EXPECT_EQ(StoreDouble(std::nextafter(kDoubleTie, Ext{0})), DBL_MAX);
  EXPECT_EQ(StoreFloat(std::nextafter(kFloatTie, Ext{0})), FLT_MAX);
  EXPECT_EQ(StoreDouble(1e-4000L), 0.0);
  EXPECT_EQ(StoreDouble(std::ldexp(Ext{1}, -1074)), 0x1p-1074);  // the smallest subnormal
  EXPECT_EQ(StoreFloat(1e-50L), 0.0f);
  EXPECT_TRUE(std::signbit(SquareRoot(-0.0L)));  // -0 is not below 0
  EXPECT_EQ(Divide(0, kInfinity), 0.0L);
  // One rounding, on store: 1/3 in extended, then to double.
  EXPECT_EQ(StoreDouble(Divide(1, 3)), 0x1.5555555555555p-2);
  EXPECT_EQ(StoreFloat(SquareRoot(2)), 0x1.6a09e6p+0f);
}

}  // namespace
}  // namespace nj

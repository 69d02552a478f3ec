// The raising half of checked floating point, kept out of line so that the inline checks stay
// a single compare.
#include "platform/checked_float.h"

#include "platform/error.h"

namespace nj {

void RaiseDivisionByZero() { throw Error(kDivisionByZeroMessage); }
void RaiseInvalidOperation() { throw Error(kInvalidOperationMessage); }
void RaiseOverflow() { throw Error(kOverflowMessage); }

void RaiseNonFinite(Ext value) {
  if (std::isnan(value)) RaiseInvalidOperation();
  RaiseOverflow();
}

}  // namespace nj

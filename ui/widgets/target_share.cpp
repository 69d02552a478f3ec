// The shared target: one pointer and a signal.
#include "ui/widgets/target_share.h"

namespace nj {

void TargetShare::Choose(std::shared_ptr<const TargetSpectrum> target) {
  if (!target || target == target_) return;
  target_ = std::move(target);
  emit Chosen(target_);
}

}  // namespace nj

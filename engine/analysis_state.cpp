// The program-lifetime analysis state.
#include "engine/analysis_state.h"

namespace nj {

AnalysisState& TheAnalysisState() {
  static AnalysisState state;
  return state;
}

}  // namespace nj

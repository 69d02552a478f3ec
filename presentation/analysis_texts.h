// The main window's field texts a window following its record is computed from: dt, damping
// and amplification factor, as typed (each window reads them itself).
#pragma once

#include <string>

namespace nj {

struct AnalysisTexts {
  std::string dt;       // time step, s
  std::string damping;  // damping ratio
  std::string scale;    // amplification factor of the record

  bool operator==(const AnalysisTexts&) const = default;
};

}  // namespace nj

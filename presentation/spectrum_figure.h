// The title an exported spectrum figure carries, and the file name a save dialog proposes
// from it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "presentation/spectrum_quantity.h"

namespace nj {

// "<record file name> — PSA 拟谱加速度 pseudo-spectral acceleration, ξ = 0.05, 0.02"; the
// tripartite view is "三联谱 Tripartite PSV, SD, PSA". `record_path` as given.
std::string FigureTitle(std::string_view record_path, SpectrumQuantity quantity, bool tripartite,
                        const std::vector<double>& dampings);

// A file name without suffix, from the same parts, safe on every file system:
// "GM1_PSA_xi0.05", "RSN1_NORTHR_SYL360_tripartite_xi0.05_0.02". ASCII characters other than
// letters, digits, '.', '-' and '_' become '_'; other characters (UTF-8) stay.
std::string FigureFileName(std::string_view record_path, SpectrumQuantity quantity, bool tripartite,
                           const std::vector<double>& dampings);

}  // namespace nj

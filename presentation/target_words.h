// A target as the code itself words it, for the calculation book and the windows (UTF-8):
//   GB 50011   "8度 (0.20g) 多遇地震, II 类场地, 第二组, αmax 0.16, Tg 0.40 s,
//               time-history PGA 70 cm/s²"
//   ASCE 7     "design spectrum, SDS 1 g, SD1 0.6 g, T0 0.12 s, TS 0.6 s, TL 8 s"
//   EN 1998-1  "Type 1 elastic spectrum, ground type C, ag 0.1 g (γI 1), S 1.15, TB 0.2 s,
//               TC 0.6 s, TD 2 s"
//   file       "target file <path>, <n> points"
// and the code with its edition ("GB 50011-2010 (2016 年版)", "ASCE 7-16", "EN 1998-1:2004").
#pragma once

#include <string>

#include "design/target_spectrum.h"

namespace nj {

std::string CodeEdition(const TargetSpectrum& target);
std::string TargetInCodeWords(const TargetSpectrum& target);

}  // namespace nj

// The diagonal grid of a tripartite plot: on log-log axes of the period T (s) and the
// pseudo-spectral velocity PSV, the lines of constant spectral displacement SD (PSV = ω·SD,
// falling at 45°) and of constant pseudo-spectral acceleration PSA (PSV = PSA / ω, rising at
// 45°), with ω = 2π / T. The units follow PSV's: SD in PSV's unit times s, PSA in PSV's unit
// per s.
#pragma once

#include <string>
#include <vector>

namespace nj {

enum class DiagonalFamily { kSD, kPSA };

struct DiagonalLine {
  DiagonalFamily family;
  double value;             // SD or PSA along the line
  double t0, v0, t1, v1;    // the part inside the view: (T, PSV) at both ends, t0 < t1
  std::string label;        // the value as text, empty when the line carries no label
  double label_t, label_v;  // where the label is centred, on the line inside the view
};

// Lines at 1, 2, ..., 9 times the powers of ten that cross the view T in [t_min, t_max] and
// PSV in [v_min, v_max] (all > 0, min < max), clipped to it. When the view spans three
// decades or fewer along the diagonals, the lines at 1, 2 and 5 are labelled; up to six, those
// at 1; beyond that only the lines at 1 are drawn, each labelled. SD labels sit near the upper
// (left) end of their line, PSA labels near the upper (right) end of theirs.
std::vector<DiagonalLine> TripartiteGrid(double t_min, double t_max, double v_min, double v_max);

// The PSV of a point of constant SD or PSA at period T.
double PsvOfDiagonal(DiagonalFamily family, double value, double period);

}  // namespace nj

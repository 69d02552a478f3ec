// EN 1998-1 §3.2.2.2, the horizontal elastic response spectrum Se(T) in g:
//   0 <= T <= TB    ag S [1 + (T / TB) (2.5 eta - 1)]
//   TB <= T <= TC   2.5 ag S eta
//   TC <= T <= TD   2.5 ag S eta TC / T
//   TD <= T <= 4 s  2.5 ag S eta TC TD / T^2
// eta = sqrt(10 / (5 + xi)) >= 0.55 with xi the damping in percent; ag = importance * agR.
// S, TB, TC, TD from the recommended tables for spectrum type 1 or 2 and ground type A-E
// (national annexes may change them). Periods above 4 s have no value.
#pragma once

namespace nj {

class TargetSettings;

inline constexpr double kEc8LongestPeriod = 4.0;

enum class Ec8Ground { kA, kB, kC, kD, kE };

struct Ec8Target {
  int type = 1;  // 1 or 2
  Ec8Ground ground = Ec8Ground::kA;
  double ag = 0;          // reference peak ground acceleration agR on ground A, g
  double importance = 1;  // gamma_I

  double S() const;
  double TB() const;
  double TC() const;
  double TD() const;
  // The design ground acceleration times the soil factor, ag * importance * S, in g.
  double GroundPga() const;
  // Se(T) at damping ratio zeta (a fraction); 0 <= period <= 4.
  double Se(double period, double zeta) const;
};

// Reads type=, ground=, ag= (required) and importance= (default 1).
Ec8Target ReadEc8(TargetSettings& settings);

}  // namespace nj

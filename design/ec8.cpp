// EN 1998-1 horizontal elastic spectrum, evaluated at extended precision and rounded once.
#include "design/ec8.h"

#include <array>
#include <cmath>
#include <string_view>

#include "design/target_text.h"

namespace nj {

namespace {

// One table cell: the soil factor s, a pure number, and the corner periods tb, tc and td in
// seconds. Each cell keeps tb < tc < td, the order in which Se tests its branches.
struct Ec8Row {
  double s, tb, tc, td;
};

// EN 1998-1 Tables 3.2 (type 1) and 3.3 (type 2), recommended values; rows ground A-E.
constexpr Ec8Row kTable[2][5] = {{{1.00, 0.15, 0.40, 2.0},
                                  {1.20, 0.15, 0.50, 2.0},
                                  {1.15, 0.20, 0.60, 2.0},
                                  {1.35, 0.20, 0.80, 2.0},
                                  {1.40, 0.15, 0.50, 2.0}},
                                 {{1.00, 0.05, 0.25, 1.2},
                                  {1.35, 0.05, 0.25, 1.2},
                                  {1.50, 0.10, 0.25, 1.2},
                                  {1.80, 0.10, 0.30, 1.2},
                                  {1.60, 0.05, 0.25, 1.2}}};

// The type counts from 1 and the ground from 0, so type 2 on ground C is kTable[1][2] with S 1.50.
// Neither index is checked here: type must be 1 or 2.
const Ec8Row& Row(const Ec8Target& t) { return kTable[t.type - 1][static_cast<int>(t.ground)]; }

}  // namespace

double Ec8Target::S() const { return Row(*this).s; }
double Ec8Target::TB() const { return Row(*this).tb; }
double Ec8Target::TC() const { return Row(*this).tc; }
double Ec8Target::TD() const { return Row(*this).td; }

// Widening ag first carries the whole product in long double. With ag 0.2, importance 1.2 and type
// 1 on ground B (S 1.2) it gives 0.288 g.
double Ec8Target::GroundPga() const {
  return static_cast<double>(static_cast<long double>(ag) * importance * S());
}

double Ec8Target::Se(double period, double zeta) const {
  const Ec8Row& r = Row(*this);
  // The damping fraction becomes percent here: 0.05 gives sqrt(10 / 10) = 1. The floor of 0.55
  // takes over above about 28 %.
  long double eta = std::sqrt(10 / (5 + 100 * static_cast<long double>(zeta)));
  if (eta < 0.55L) eta = 0.55L;
  const long double ags = static_cast<long double>(ag) * importance * r.s;
  const long double t = period, tb = r.tb, tc = r.tc, td = r.td;
  long double se;
  if (t <= tb) {
    // At T = 0 the bracket is 1 at any damping, so the curve starts at GroundPga(); at TB it
    // reaches 2.5 eta and meets the plateau without a jump.
    se = ags * (1 + (t / tb) * (2.5L * eta - 1));
  } else if (t <= tc) {
    se = 2.5L * ags * eta;
  } else if (t <= td) {
    se = 2.5L * ags * eta * tc / t;
  } else {
    se = 2.5L * ags * eta * tc * td / (t * t);
  }
  return static_cast<double>(se);
}

Ec8Target ReadEc8(TargetSettings& settings) {
  constexpr std::array<std::string_view, 2> kTypes = {"1", "2"};
  constexpr std::array<std::string_view, 5> kGrounds = {"A", "B", "C", "D", "E"};
  constexpr std::string_view kG = "a positive number in g";
  constexpr std::string_view kFactor = "a positive number";
  Ec8Target target;
  target.type =
      static_cast<int>(settings.Choice("type", settings.Require("type", "1|2"), kTypes)) + 1;
  // Row indexes by this value, so kGrounds, Ec8Ground and the table columns must share one order.
  target.ground = static_cast<Ec8Ground>(
      settings.Choice("ground", settings.Require("ground", "A|B|C|D|E"), kGrounds));
  // ag of at most 100 g and an importance factor of at most 10 (the code's are 0.8 to 1.4):
  // their product, times S and the plateau's 2.5, stays within the range of numbers.
  target.ag = settings.PositiveNumber("ag", settings.Require("ag", kG), kG, 100);
  if (const std::string* importance = settings.Find("importance", kFactor))
    target.importance = settings.PositiveNumber("importance", *importance, kFactor, 10);
  settings.RejectUnused("ec8", "type, ground, ag and importance");
  return target;
}

}  // namespace nj

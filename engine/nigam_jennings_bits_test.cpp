// The analysis's exact arithmetic, pinned bit for bit.
//
// The results are defined as the exact value of a stated arithmetic: every formula evaluated
// with 80-bit extended intermediates in the written order and rounded once on store, the cosine
// and sine held at 32 bits, the constant 6.28318. A change that keeps four decimals but moves
// a last bit (running values held in double, the cosine and sine at full width, 2*pi, another
// order of operations) passes every test that compares figures; these compare bits:
// - against a deliberately plain evaluation of the same steps written here, over seeded
//   random records and parameters, every coefficient and every element of every history;
// - against the golden histories of the sample record (tests/data/engine), made by
//   tests/make_golden_histories.cpp.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/analysis_state.h"
#include "engine/ground_motion_import.h"
#include "engine/nigam_jennings.h"
#include "testing/test_support.h"

namespace nj {
namespace {

using L = long double;

// --- The plain evaluation --------------------------------------------------------------------
//
// One variable per stored value, at its stored width; every operand widened to long double
// where it enters a formula, so that every operation of the formula is extended; the formula's
// result rounded by the assignment. Nothing is shared with the solver but the names.

struct Plain {
  double Omega, Damping, dt, Omega2, XiOmega, OmegaD, OmegaDdt, ExpTerm;
  float CosTerm, SinTerm;
  double A11, A12, A21, A22;
  double SinBracket, CosBracket, SinInt, CosInt, SinIntPrev, CosIntPrev, SinIntCur, CosIntCur;
  double B11, B12, B21, B22;
  std::vector<double> Time, Disp, Vel, Acc;
  double CurDisp, CurVel, CurAcc, PrevDisp, PrevVel, GMCur, GMPrev;
  double PeakAcc, PeakVel, PeakDisp;
};

Plain PlainAnalysis(const std::vector<double>& GM, int Nstep, const char* period_text,
                    const char* damping_text, const char* dt_text) {
  Plain p{};
  p.Time.assign(Nstep + 2, 0.0);
  p.Disp.assign(Nstep + 2, 0.0);
  p.Vel.assign(Nstep + 2, 0.0);
  p.Acc.assign(Nstep + 2, 0.0);

  const double T = std::strtold(period_text, nullptr);
  p.Omega = L(6.28318L) / L(T);
  p.Damping = std::strtold(damping_text, nullptr);
  p.dt = std::strtold(dt_text, nullptr);
  p.Omega2 = L(p.Omega) * L(p.Omega);
  p.XiOmega = L(p.Damping) * L(p.Omega);
  p.OmegaD = sqrtl(L(1) - L(p.Damping) * L(p.Damping)) * L(p.Omega);
  p.OmegaDdt = L(p.OmegaD) * L(p.dt);
  p.ExpTerm = expl((-L(p.XiOmega)) * L(p.dt));
  p.CosTerm = cosl(L(p.OmegaDdt));
  p.SinTerm = sinl(L(p.OmegaDdt));

  p.A11 = ((L(p.XiOmega) * L(p.SinTerm)) / L(p.OmegaD) + L(p.CosTerm)) * L(p.ExpTerm);
  p.A12 = (L(p.ExpTerm) * L(p.SinTerm)) / L(p.OmegaD);
  p.A21 = ((-L(p.ExpTerm)) * L(p.Omega2) * L(p.SinTerm)) / L(p.OmegaD);
  p.A22 = (L(p.CosTerm) - (L(p.XiOmega) * L(p.SinTerm)) / L(p.OmegaD)) * L(p.ExpTerm);

  p.SinBracket = (-L(p.XiOmega)) * L(p.SinTerm) - L(p.OmegaD) * L(p.CosTerm);
  p.CosBracket = (-L(p.XiOmega)) * L(p.CosTerm) + L(p.OmegaD) * L(p.SinTerm);
  p.SinInt = (L(p.ExpTerm) * L(p.SinBracket) + L(p.OmegaD)) / L(p.Omega2);
  p.CosInt = (L(p.ExpTerm) * L(p.CosBracket) + L(p.XiOmega)) / L(p.Omega2);
  p.SinIntPrev = ((L(p.ExpTerm) * L(p.dt)) * L(p.SinBracket) + L(p.XiOmega) * L(p.SinInt) +
                  L(p.OmegaD) * L(p.CosInt)) /
                 L(p.Omega2);
  p.CosIntPrev = ((L(p.ExpTerm) * L(p.dt)) * L(p.CosBracket) + L(p.XiOmega) * L(p.CosInt) -
                  L(p.OmegaD) * L(p.SinInt)) /
                 L(p.Omega2);
  p.SinIntCur = L(p.dt) * L(p.SinInt) - L(p.SinIntPrev);
  p.CosIntCur = L(p.dt) * L(p.CosInt) - L(p.CosIntPrev);

  p.B11 = (-L(p.SinIntPrev)) / L(p.OmegaDdt);
  p.B12 = (-L(p.SinIntCur)) / L(p.OmegaDdt);
  p.B21 = (L(p.XiOmega) * L(p.SinIntPrev) - L(p.OmegaD) * L(p.CosIntPrev)) / L(p.OmegaDdt);
  p.B22 = (L(p.XiOmega) * L(p.SinIntCur) - L(p.OmegaD) * L(p.CosIntCur)) / L(p.OmegaDdt);

  p.Acc[1] = ((L(2) * L(p.XiOmega)) * L(GM[1])) * L(p.dt);
  p.Vel[1] = (-L(GM[1])) * L(p.dt);
  p.Disp[1] = 0;

  p.CurDisp = 0;
  p.CurVel = 0;
  p.PeakAcc = 0;
  p.PeakVel = 0;
  p.PeakDisp = 0;
  for (int i = 2; i <= Nstep; ++i) {
    p.Time[i] = L(i) * L(p.dt);
    p.PrevVel = p.CurVel;
    p.PrevDisp = p.CurDisp;
    p.GMCur = GM[i];
    p.GMPrev = GM[i - 1];
    p.CurDisp = ((L(p.A12) * L(p.PrevVel) + L(p.A11) * L(p.PrevDisp)) + L(p.B12) * L(p.GMCur)) +
                L(p.B11) * L(p.GMPrev);
    p.CurVel = ((L(p.A22) * L(p.PrevVel) + L(p.A21) * L(p.PrevDisp)) + L(p.B22) * L(p.GMCur)) +
               L(p.B21) * L(p.GMPrev);
    p.CurAcc = (L(-2) * L(p.XiOmega) * L(p.CurVel)) - L(p.Omega2) * L(p.CurDisp);
    p.Acc[i] = p.CurAcc;
    p.Vel[i] = p.CurVel;
    p.Disp[i] = p.CurDisp;
    if (std::fabs(p.CurAcc) >= p.PeakAcc) p.PeakAcc = std::fabs(p.CurAcc);
    if (std::fabs(p.CurVel) >= p.PeakVel) p.PeakVel = std::fabs(p.CurVel);
    if (std::fabs(p.CurDisp) >= p.PeakDisp) p.PeakDisp = std::fabs(p.CurDisp);
  }
  return p;
}

// --- Comparing bits --------------------------------------------------------------------------

std::string Hex(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%a", value);
  return text;
}

// Appends "name: expected X, got Y" when the two differ in any bit (the sign of a zero too).
void CompareBits(std::vector<std::string>& differences, const std::string& name, double expected,
                 double actual) {
  if (std::bit_cast<std::uint64_t>(expected) != std::bit_cast<std::uint64_t>(actual))
    differences.push_back(name + ": expected " + Hex(expected) + ", got " + Hex(actual));
}

// The fields of the state that the analysis assigns, beside the plain evaluation's.
struct ScalarField {
  const char* name;
  double AnalysisState::*state;
  double Plain::*plain;
};

const ScalarField kScalars[] = {
    {"Omega", &AnalysisState::Omega, &Plain::Omega},
    {"Damping", &AnalysisState::Damping, &Plain::Damping},
    {"dt", &AnalysisState::dt, &Plain::dt},
    {"Omega2", &AnalysisState::Omega2, &Plain::Omega2},
    {"XiOmega", &AnalysisState::XiOmega, &Plain::XiOmega},
    {"OmegaD", &AnalysisState::OmegaD, &Plain::OmegaD},
    {"OmegaDdt", &AnalysisState::OmegaDdt, &Plain::OmegaDdt},
    {"ExpTerm", &AnalysisState::ExpTerm, &Plain::ExpTerm},
    {"A11", &AnalysisState::A11, &Plain::A11},
    {"A12", &AnalysisState::A12, &Plain::A12},
    {"A21", &AnalysisState::A21, &Plain::A21},
    {"A22", &AnalysisState::A22, &Plain::A22},
    {"SinBracket", &AnalysisState::SinBracket, &Plain::SinBracket},
    {"CosBracket", &AnalysisState::CosBracket, &Plain::CosBracket},
    {"SinInt", &AnalysisState::SinInt, &Plain::SinInt},
    {"CosInt", &AnalysisState::CosInt, &Plain::CosInt},
    {"SinIntPrev", &AnalysisState::SinIntPrev, &Plain::SinIntPrev},
    {"CosIntPrev", &AnalysisState::CosIntPrev, &Plain::CosIntPrev},
    {"SinIntCur", &AnalysisState::SinIntCur, &Plain::SinIntCur},
    {"CosIntCur", &AnalysisState::CosIntCur, &Plain::CosIntCur},
    {"B11", &AnalysisState::B11, &Plain::B11},
    {"B12", &AnalysisState::B12, &Plain::B12},
    {"B21", &AnalysisState::B21, &Plain::B21},
    {"B22", &AnalysisState::B22, &Plain::B22},
    {"CurDisp", &AnalysisState::CurDisp, &Plain::CurDisp},
    {"CurVel", &AnalysisState::CurVel, &Plain::CurVel},
    {"CurAcc", &AnalysisState::CurAcc, &Plain::CurAcc},
    {"PrevDisp", &AnalysisState::PrevDisp, &Plain::PrevDisp},
    {"PrevVel", &AnalysisState::PrevVel, &Plain::PrevVel},
    {"GMCur", &AnalysisState::GMCur, &Plain::GMCur},
    {"GMPrev", &AnalysisState::GMPrev, &Plain::GMPrev},
    {"PeakAcc", &AnalysisState::PeakAcc, &Plain::PeakAcc},
    {"PeakVel", &AnalysisState::PeakVel, &Plain::PeakVel},
    {"PeakDisp", &AnalysisState::PeakDisp, &Plain::PeakDisp},
};

struct SeriesField {
  const char* name;
  Series AnalysisState::*state;
  std::vector<double> Plain::*plain;
};

const SeriesField kSeries[] = {
    {"Time", &AnalysisState::Time, &Plain::Time},
    {"Disp", &AnalysisState::Disp, &Plain::Disp},
    {"Vel", &AnalysisState::Vel, &Plain::Vel},
    {"Acc", &AnalysisState::Acc, &Plain::Acc},
};

// Every difference between the analysis's state and the plain evaluation; the first few of
// each series are listed, then their count.
std::vector<std::string> Differences(const AnalysisState& state, const Plain& plain) {
  std::vector<std::string> differences;
  for (const ScalarField& f : kScalars)
    CompareBits(differences, f.name, plain.*f.plain, state.*f.state);
  CompareBits(differences, "CosTerm", plain.CosTerm, state.CosTerm);
  CompareBits(differences, "SinTerm", plain.SinTerm, state.SinTerm);
  for (const SeriesField& f : kSeries) {
    const Series& actual = state.*f.state;
    const std::vector<double>& expected = plain.*f.plain;
    if (actual.Length() != static_cast<std::int32_t>(expected.size())) {
      differences.push_back(std::string(f.name) + ": length " + std::to_string(actual.Length()));
      continue;
    }
    std::vector<std::string> elements;
    for (std::int32_t i = 0; i < actual.Length(); ++i)
      CompareBits(elements, std::string(f.name) + "[" + std::to_string(i) + "]", expected[i],
                  actual[i]);
    for (std::size_t k = 0; k < elements.size() && k < 3; ++k) differences.push_back(elements[k]);
    if (elements.size() > 3)
      differences.push_back(std::string(f.name) + ": " + std::to_string(elements.size()) +
                            " elements differ");
  }
  return differences;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// --- Random cases ----------------------------------------------------------------------------

// Draws from one seeded 64-bit generator through our own mappings, so that the cases are the
// same with every standard library.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : bits_(seed) {}
  std::uint64_t Below(std::uint64_t n) { return bits_() % n; }
  // Uniform in [0, 1), 53 random bits.
  double Unit() { return static_cast<double>(bits_() >> 11) * 0x1p-53; }
  // A decimal text of a number in [low, high) with `decimals` decimals.
  std::string DecimalText(double low, double high, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, low + (high - low) * Unit());
    return text;
  }

 private:
  std::mt19937_64 bits_;
};

struct Case {
  std::string period, damping, dt;
  std::vector<double> gm;  // 1-based, Nstep + 2 elements
  int nstep = 0;
};

// A record of a shape found in practice or at its edges: full-precision noise, a decaying
// oscillation, a few spikes in silence, quantised values with repeats and signed zeros.
Case RandomCase(Draw& draw) {
  Case c;
  c.period = draw.DecimalText(0.02, 6.0, 1 + static_cast<int>(draw.Below(6)));
  // Mostly the usual 0 to 20 %, sometimes near critical, sometimes slightly negative.
  const std::uint64_t kind = draw.Below(10);
  c.damping = kind < 7   ? draw.DecimalText(0.0, 0.2, 1 + static_cast<int>(draw.Below(4)))
              : kind < 9 ? draw.DecimalText(0.2, 0.999, 3)
                         : draw.DecimalText(-0.002, 0.0, 5);
  c.dt = draw.DecimalText(0.001, 0.05, 3 + static_cast<int>(draw.Below(3)));
  c.nstep =
      draw.Below(8) == 0 ? static_cast<int>(draw.Below(3)) : 2 + static_cast<int>(draw.Below(2500));
  c.gm.assign(c.nstep + 2, 0.0);
  const double scale = std::ldexp(1.0, static_cast<int>(draw.Below(30)) - 10);
  const std::uint64_t shape = draw.Below(4);
  for (int i = 1; i <= std::max(c.nstep, 1); ++i) {
    double v = 0;
    switch (shape) {
      case 0:
        v = scale * (2 * draw.Unit() - 1);
        break;
      case 1:
        v = scale * std::exp(-0.002 * i) * std::sin(0.07 * i + draw.Unit());
        break;
      case 2:
        v = draw.Below(50) == 0 ? scale * (2 * draw.Unit() - 1) : 0.0;
        break;
      default:
        v = std::round((2 * draw.Unit() - 1) * 20) / 8 * scale;
        if (v == 0 && draw.Below(2) == 0) v = -0.0;
        break;
    }
    c.gm[i] = v;
  }
  return c;
}

class AnalysisBitsTest : public ::testing::Test {
 protected:
  test::ScopedDecimalSeparator separator_{"."};
};

TEST_F(AnalysisBitsTest, EveryStoredValueIsThePlainEvaluationsToTheBit) {
  constexpr std::uint64_t kSeed = 20260615;
  constexpr int kCases = 300;
  Draw draw(kSeed);
  for (int n = 0; n < kCases; ++n) {
    const Case c = RandomCase(draw);
    SCOPED_TRACE("case " + std::to_string(n) + ": T=" + c.period + " damping=" + c.damping +
                 " dt=" + c.dt + " Nstep=" + std::to_string(c.nstep));
    AnalysisState state;
    state.Nstep = c.nstep;
    state.GM.Resize(c.nstep + 2);
    for (int i = 0; i < c.nstep + 2; ++i) state.GM[i] = c.gm[i];

    RunAnalysis(state, c.period, c.damping, c.dt);
    const Plain plain =
        PlainAnalysis(c.gm, c.nstep, c.period.c_str(), c.damping.c_str(), c.dt.c_str());
    const std::vector<std::string> differences = Differences(state, plain);
    ASSERT_TRUE(differences.empty()) << Joined(differences);
  }
}

// --- The sample record's golden histories ----------------------------------------------------

const std::string kGoldenPath = std::string(NJ_TEST_DATA) + "/engine/gm1_histories.txt";
const std::string kSampleRecordPath = std::string(NJ_TEST_DATA) + "/../../examples/GM1.TXT";

struct Golden {
  std::map<std::string, double> scalars;
  // Per row: i, then GM, Time, Disp, Vel, Acc.
  std::vector<std::vector<double>> rows;
};

// Reads the golden file: "#" comment lines, "name value" lines, and "i GM Time Disp Vel Acc"
// rows, every value a hexadecimal float.
Golden ReadGolden(const std::string& path) {
  Golden golden;
  std::ifstream file(path);
  std::string line;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string first;
    fields >> first;
    std::vector<double> values;
    std::string token;
    while (fields >> token) values.push_back(std::strtod(token.c_str(), nullptr));
    if (first[0] >= '0' && first[0] <= '9') {
      values.insert(values.begin(), std::strtod(first.c_str(), nullptr));
      golden.rows.push_back(values);
    } else if (values.size() == 1) {
      golden.scalars[first] = values[0];
    }
  }
  return golden;
}

TEST_F(AnalysisBitsTest, SampleRecordMatchesItsGoldenHistories) {
  const Golden golden = ReadGolden(kGoldenPath);
  ASSERT_EQ(golden.rows.size(), 2000u) << kGoldenPath;

  AnalysisState state;
  ImportGroundMotion(state, "0.02", "1000", kSampleRecordPath);
  ASSERT_EQ(state.Nstep, 2000);
  RunAnalysis(state, "1.9264", "0.05", "0.02");

  std::vector<std::string> differences;
  for (const ScalarField& f : kScalars) {
    const auto found = golden.scalars.find(f.name);
    if (found == golden.scalars.end()) {
      differences.push_back(std::string(f.name) + ": not in the golden file");
      continue;
    }
    CompareBits(differences, f.name, found->second, state.*f.state);
  }
  for (const char* name : {"CosTerm", "SinTerm"}) {
    const auto found = golden.scalars.find(name);
    ASSERT_NE(found, golden.scalars.end()) << name;
    CompareBits(differences, name, found->second,
                std::string(name) == "CosTerm" ? state.CosTerm : state.SinTerm);
  }
  int differing_rows = 0;
  for (const std::vector<double>& row : golden.rows) {
    ASSERT_EQ(row.size(), 6u);
    const auto i = static_cast<std::int32_t>(row[0]);
    std::vector<std::string> cells;
    CompareBits(cells, "GM[" + std::to_string(i) + "]", row[1], state.GM[i]);
    CompareBits(cells, "Time[" + std::to_string(i) + "]", row[2], state.Time[i]);
    CompareBits(cells, "Disp[" + std::to_string(i) + "]", row[3], state.Disp[i]);
    CompareBits(cells, "Vel[" + std::to_string(i) + "]", row[4], state.Vel[i]);
    CompareBits(cells, "Acc[" + std::to_string(i) + "]", row[5], state.Acc[i]);
    if (!cells.empty() && ++differing_rows <= 3)
      differences.insert(differences.end(), cells.begin(), cells.end());
  }
  if (differing_rows > 3)
    differences.push_back(std::to_string(differing_rows) + " of 2000 steps differ");
  EXPECT_TRUE(differences.empty()) << Joined(differences);
}

}  // namespace
}  // namespace nj

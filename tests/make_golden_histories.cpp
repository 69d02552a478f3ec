// make_golden_histories RECORD OUT: imports RECORD (examples/GM1.TXT) and analyses it at the
// window's starting texts, as the two buttons do, and writes the coefficients, the peaks and
// every step's GM, Time, Disp, Vel and Acc as exact hexadecimal floats to OUT
// (tests/data/engine/gm1_histories.txt), for engine/nigam_jennings_bits_test.cpp.
//
// Remake the file only for an intended change of the results, and say why in the commit:
//   build/engine/make_golden_histories examples/GM1.TXT tests/data/engine/gm1_histories.txt
#include <cstdio>
#include <exception>

#include "engine/analysis_state.h"
#include "engine/ground_motion_import.h"
#include "engine/nigam_jennings.h"
#include "platform/format_settings.h"

namespace {

// Inputs are kept as texts because import and analysis take them in that form; the same texts are
// printed in the output's heading.
constexpr const char* kPeriod = "1.9264";
constexpr const char* kTimeStep = "0.02";
constexpr const char* kDamping = "0.05";
constexpr const char* kScale = "1000";

// Pairs an output name with a pointer to a double member, so that one loop can print them all
// through state.*field.
struct Named {
  const char* name;
  double nj::AnalysisState::*field;
};

// The order here is the order of lines in the output, so moving an entry changes the file even
// when the results are the same.
constexpr Named kScalars[] = {
    {"Omega", &nj::AnalysisState::Omega},
    {"Damping", &nj::AnalysisState::Damping},
    {"dt", &nj::AnalysisState::dt},
    {"Omega2", &nj::AnalysisState::Omega2},
    {"XiOmega", &nj::AnalysisState::XiOmega},
    {"OmegaD", &nj::AnalysisState::OmegaD},
    {"OmegaDdt", &nj::AnalysisState::OmegaDdt},
    {"ExpTerm", &nj::AnalysisState::ExpTerm},
    {"A11", &nj::AnalysisState::A11},
    {"A12", &nj::AnalysisState::A12},
    {"A21", &nj::AnalysisState::A21},
    {"A22", &nj::AnalysisState::A22},
    {"SinBracket", &nj::AnalysisState::SinBracket},
    {"CosBracket", &nj::AnalysisState::CosBracket},
    {"SinInt", &nj::AnalysisState::SinInt},
    {"CosInt", &nj::AnalysisState::CosInt},
    {"SinIntPrev", &nj::AnalysisState::SinIntPrev},
    {"CosIntPrev", &nj::AnalysisState::CosIntPrev},
    {"SinIntCur", &nj::AnalysisState::SinIntCur},
    {"CosIntCur", &nj::AnalysisState::CosIntCur},
    {"B11", &nj::AnalysisState::B11},
    {"B12", &nj::AnalysisState::B12},
    {"B21", &nj::AnalysisState::B21},
    {"B22", &nj::AnalysisState::B22},
    {"CurDisp", &nj::AnalysisState::CurDisp},
    {"CurVel", &nj::AnalysisState::CurVel},
    {"CurAcc", &nj::AnalysisState::CurAcc},
    {"PrevDisp", &nj::AnalysisState::PrevDisp},
    {"PrevVel", &nj::AnalysisState::PrevVel},
    {"GMCur", &nj::AnalysisState::GMCur},
    {"GMPrev", &nj::AnalysisState::GMPrev},
    {"PeakAcc", &nj::AnalysisState::PeakAcc},
    {"PeakVel", &nj::AnalysisState::PeakVel},
    {"PeakDisp", &nj::AnalysisState::PeakDisp},
};

}  // namespace

// Returns 2 for wrong usage, 1 when import, analysis or writing fails, and 0 otherwise.
int main(int argc, char* argv[]) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_golden_histories RECORD OUT\n");
    return 2;
  }
  // The separator is a process-wide setting, and the texts above are written with a point, so it
  // is fixed before they are used.
  nj::SetDecimalSeparator(".");
  nj::AnalysisState state;
  try {
    // Import comes first because the analysis works on the same state. Both take kTimeStep, which
    // keeps their steps equal.
    nj::ImportGroundMotion(state, kTimeStep, kScale, argv[1]);
    nj::RunAnalysis(state, kPeriod, kDamping, kTimeStep);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_golden_histories: %s\n", error.what());
    return 1;
  }
  // Mode "w" empties the file at once, so it is opened after the calculation has succeeded; a
  // refused record leaves an existing OUT as it was.
  std::FILE* out = std::fopen(argv[2], "w");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  std::fprintf(out,
               "# The sample record examples/GM1.TXT imported and analysed at T %s, dt %s, "
               "damping %s,\n# amplification %s. Every value is an exact hexadecimal float. "
               "Made by tests/make_golden_histories.cpp.\n",
               kPeriod, kTimeStep, kDamping, kScale);
  // %a writes a double without decimal rounding, so reading it back gives the same value: 0.5
  // prints as 0x1p-1.
  for (const Named& n : kScalars) std::fprintf(out, "%s %a\n", n.name, state.*n.field);
  // These two stand outside the table and are cast because %a expects a double.
  std::fprintf(out, "CosTerm %a\nSinTerm %a\n", static_cast<double>(state.CosTerm),
               static_cast<double>(state.SinTerm));
  std::fprintf(out, "# i GM Time Disp Vel Acc\n");
  // Steps count from 1 up to and including Nstep; element 0 of the series is not written. With
  // Nstep at 0 the file ends after the column heading.
  for (std::int32_t i = 1; i <= state.Nstep; ++i)
    std::fprintf(out, "%d %a %a %a %a %a\n", i, state.GM[i], state.Time[i], state.Disp[i],
                 state.Vel[i], state.Acc[i]);
  // Output is buffered, so a full disk may show up no earlier than this close; ignoring its result
  // could pass off a cut file as complete.
  if (std::fclose(out) != 0) {
    std::perror(argv[2]);
    return 1;
  }
  return 0;
}

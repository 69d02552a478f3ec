// The one record of analysis data shared by the commands: parameters, the five histories, the
// solver's coefficients and running state, the peaks and the record statistics. One instance
// lives for the whole program (TheAnalysisState), starts zeroed and is read and written in
// place by the commands in the order the user runs them; nothing keeps its fields consistent
// beyond what the commands establish.
//
// Units: A is the unit of the record's numbers times the dimensionless ScaleFactor.
// Velocities are in A*s, displacements in A*s^2, times and the time step in seconds.
#pragma once

#include <cstdint>

#include "engine/series.h"

namespace nj {

struct AnalysisState {
  double Omega = 0;                           // 1/s, circular frequency 6.28318 / T
  double Omega2 = 0;                          // 1/s^2
  double XiOmega = 0;                         // 1/s, Damping * Omega
  double Damping = 0;                         // damping ratio
  double OmegaD = 0;                          // 1/s, damped circular frequency
  double OmegaDdt = 0;                        // rad
  double dt = 0;                              // s, written by both the import and the analysis
  double ExpTerm = 0;                         // decay over one step
  float CosTerm = 0;                          // cos(OmegaDdt), held at single precision
  float SinTerm = 0;                          // sin(OmegaDdt), held at single precision
  double A11 = 0, A12 = 0, A21 = 0, A22 = 0;  // transition coefficients of one step
  double SinBracket = 0, CosBracket = 0, SinInt = 0, CosInt = 0;
  double SinIntPrev = 0, CosIntPrev = 0, SinIntCur = 0, CosIntCur = 0;
  double B11 = 0, B12 = 0, B21 = 0, B22 = 0;  // load coefficients of one step
  Series Acc;                                 // A, absolute acceleration response
  Series Vel;                                 // A*s, relative velocity response
  Series Disp;                                // A*s^2, relative displacement response
  Series GM;    // A, scaled ground acceleration; element i from line i of the record
  Series Time;  // s
  double CurDisp = 0;
  double PeakAcc = 0;
  double PeakVel = 0;
  double PeakDisp = 0;
  double PrevVel = 0;
  double PrevDisp = 0;
  double GMCur = 0;
  double GMPrev = 0;
  double CurVel = 0;
  double CurAcc = 0;
  std::int32_t Nstep = 0;  // samples of the last import (lines of the record)
  double ScaleFactor = 0;
  double GMMax = 0;     // largest of 0 and the scaled samples
  double GMMin = 0;     // smallest of 0 and the scaled samples
  double Duration = 0;  // s, Nstep * dt at the time of the import

  // Releases the five series (program end).
  void ReleaseSeries() {
    Acc.Release();
    Vel.Release();
    Disp.Release();
    GM.Release();
    Time.Release();
  }
};

// The program's single instance.
AnalysisState& TheAnalysisState();

}  // namespace nj

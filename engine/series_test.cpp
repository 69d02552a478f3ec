#include "engine/series.h"

#include <gtest/gtest.h>

#include "engine/analysis_state.h"

namespace nj {
namespace {

TEST(SeriesTest, ResizeKeepsElementsAndZeroFillsNewOnes) {
  Series s;
  EXPECT_EQ(s.Length(), 0);
  s.Resize(5);
  for (int i = 0; i < 5; ++i) s[i] = i + 1;
  s.Resize(8);
  ASSERT_EQ(s.Length(), 8);
  const double grown[] = {1, 2, 3, 4, 5, 0, 0, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s[i], grown[i]) << i;
  s.Resize(3);
  ASSERT_EQ(s.Length(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(s[i], i + 1) << i;
  s.Resize(3);
  EXPECT_EQ(s[2], 3);
  // Growing again within the storage it already has still sets the added elements to 0.
  s.Resize(6);
  const double regrown[] = {1, 2, 3, 0, 0, 0};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s[i], regrown[i]) << i;
  s.Resize(-1);
  EXPECT_EQ(s.Length(), 0);
  s.Resize(2);
  EXPECT_EQ(s[0], 0);
  EXPECT_EQ(s[1], 0);
  s.Release();
  EXPECT_EQ(s.Length(), 0);
}

TEST(SeriesTest, CopiesAreIndependent) {
  Series a;
  a.Resize(3);
  a[1] = 7;
  Series b = a;
  b[1] = 8;
  EXPECT_EQ(a[1], 7);
  Series c = std::move(b);
  EXPECT_EQ(c[1], 8);
  EXPECT_EQ(c.Length(), 3);
  a = c;
  EXPECT_EQ(a[1], 8);
}

TEST(AnalysisStateTest, StartsZeroed) {
  const AnalysisState state;
  EXPECT_EQ(state.Nstep, 0);
  EXPECT_EQ(state.GM.Length(), 0);
  EXPECT_EQ(state.Disp.Length(), 0);
  EXPECT_EQ(state.Vel.Length(), 0);
  EXPECT_EQ(state.Acc.Length(), 0);
  EXPECT_EQ(state.Time.Length(), 0);
  const double fields[] = {state.Omega,   state.Omega2,   state.XiOmega,  state.Damping,
                           state.OmegaD,  state.OmegaDdt, state.dt,       state.ExpTerm,
                           state.CosTerm, state.SinTerm,  state.A11,      state.B22,
                           state.PeakAcc, state.PeakVel,  state.PeakDisp, state.ScaleFactor,
                           state.GMMax,   state.GMMin,    state.Duration, state.CurDisp};
  for (double f : fields) EXPECT_EQ(f, 0.0);
}

}  // namespace
}  // namespace nj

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

// A series of megabytes takes its storage from the system: growing into it, and copying it,
// keep the elements and zero the added ones as for a short one.
TEST(SeriesTest, LongSeriesKeepElementsAndZeroFillNewOnes) {
  Series s;
  s.Resize(1000);
  for (int i = 0; i < 1000; ++i) s[i] = i + 0.5;
  s.Resize(1000003);  // 8 MB
  ASSERT_EQ(s.Length(), 1000003);
  int wrong = 0;
  for (int i = 0; i < 1000; ++i) wrong += s[i] != i + 0.5;
  for (int i = 1000; i < 1000003; ++i) wrong += s[i] != 0.0;
  EXPECT_EQ(wrong, 0);
  for (int i = 0; i < 1000003; ++i) s[i] = -i;
  s.Resize(10);
  s.Resize(2000000);  // beyond the storage it has: a new block
  for (int i = 0; i < 10; ++i) wrong += s[i] != -i;
  for (int i = 10; i < 2000000; ++i) wrong += s[i] != 0.0;
  EXPECT_EQ(wrong, 0);
  s[1999999] = 9;
  const Series copy = s;
  EXPECT_EQ(copy.Length(), 2000000);
  EXPECT_EQ(copy[9], -9);
  EXPECT_EQ(copy[1999999], 9);
  EXPECT_EQ(copy[1000], 0);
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

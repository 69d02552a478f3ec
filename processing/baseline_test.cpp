#include "processing/baseline.h"

#include <gtest/gtest.h>

#include <cmath>

#include "measures/peak_motion.h"
#include "processing/scipy_reference_test.h"
#include "testing/test_support.h"

namespace nj::processing {
namespace {

using namespace test_reference;

// Each baseline against NumPy's least squares (numpy.linalg.lstsq; disp6-rest in the null
// space of its constraints, scipy.linalg.null_space), on a record with an offset and a drift.
// Both fits are backward stable on columns of condition about 1e4, so the corrected records
// agree to some 1e-12 of the peak.
TEST(Baseline, AgreesWithNumpyLeastSquares) {
  test::ScopedTempDir dir;
  const double dt = 0.01;
  const std::vector<double> a = Synthetic(2500, dt);
  WriteValues(dir.File("in.txt"), a);
  const char* kinds[] = {"mean", "poly:0", "poly:1", "poly:2", "poly:3", "disp6", "disp6-rest"};
  std::string cases;
  for (const char* kind : kinds)
    cases += std::string("baseline ") + kind + " 0.01 " + dir.File("in.txt") + " " +
             dir.File(std::string(kind) + ".txt") + "\n";
  ASSERT_TRUE(RunReference(dir, cases));
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    std::vector<double> ours = a;
    const std::optional<Baseline> baseline = ParseBaseline(kind);
    ASSERT_TRUE(baseline);
    EXPECT_EQ(BaselineName(*baseline), kind);
    EXPECT_FALSE(ApplyBaseline(ours, dt, *baseline).empty());
    const std::vector<double> expected = ReadValues(dir.File(std::string(kind) + ".txt"));
    ASSERT_EQ(expected.size(), ours.size());
    double worst = 0, change = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      worst = std::fmax(worst, std::fabs(ours[i] - expected[i]));
      change = std::fmax(change, std::fabs(a[i] - expected[i]));
    }
    EXPECT_LE(worst, 1e-10 * Peak(a));
    EXPECT_GT(change, 1e-6);  // the baseline did change the record
  }
}

// disp6-rest leaves a record that ends at rest; disp6 alone does not.
TEST(Baseline, Disp6RestEndsAtRest) {
  const double dt = 0.01;
  std::vector<double> a = Synthetic(4000, dt);
  const GroundVelocityDisplacement raw = IntegrateFromRest(a, dt);
  std::vector<double> free = a;
  ApplyBaseline(a, dt, {BaselineKind::kDisp6Rest});
  ApplyBaseline(free, dt, {BaselineKind::kDisp6});
  const GroundVelocityDisplacement rest = IntegrateFromRest(a, dt),
                                   loose = IntegrateFromRest(free, dt);
  const double pgv = Peak(raw.velocity), pgd = Peak(raw.displacement);
  EXPECT_LE(std::fabs(rest.velocity.back()), 1e-11 * pgv);
  EXPECT_LE(std::fabs(rest.displacement.back()), 1e-11 * pgd);
  EXPECT_GT(std::fabs(loose.velocity.back()), 1e-4 * pgv);
}

// Hand-worked: a record linear in t is taken away whole by poly:1 (and poly:3); a = 6t, whose
// displacement is t³ exactly, by disp6; a constant by mean.
TEST(Baseline, HandWorkedRecords) {
  const double dt = 0.02;
  std::vector<double> linear(101), cubic(101), constant(101, -4.25);
  for (std::size_t i = 0; i < linear.size(); ++i) {
    linear[i] = 3 + 2 * (i * dt);
    cubic[i] = 6 * (i * dt);
  }
  for (Baseline b :
       {Baseline{BaselineKind::kPolynomial, 1}, Baseline{BaselineKind::kPolynomial, 3}}) {
    std::vector<double> x = linear;
    ApplyBaseline(x, dt, b);
    EXPECT_LE(Peak(x), 1e-13) << BaselineName(b);
  }
  ApplyBaseline(cubic, dt, {BaselineKind::kDisp6});
  EXPECT_LE(Peak(cubic), 1e-11);
  ApplyBaseline(constant, dt, {BaselineKind::kMean});
  EXPECT_EQ(Peak(constant), 0);
}

TEST(Baseline, NamesAndRefusals) {
  for (const char* bad : {"poly:4", "poly:", "disp7", "Mean", ""})
    EXPECT_FALSE(ParseBaseline(bad)) << bad;
  EXPECT_EQ(ParseBaseline("none")->kind, BaselineKind::kNone);
  std::vector<double> few = {1, 2, 3, 4};
  EXPECT_ERROR_MESSAGE(ApplyBaseline(few, 0.01, {BaselineKind::kDisp6}),
                       "The disp6 baseline needs at least 6 samples; the record has 4");
  EXPECT_EQ(test::ErrorMessageOf([&] {
              ApplyBaseline(few, 0.01, {BaselineKind::kPolynomial, 3});
            }),
            "(no error)");
  std::vector<double> two = {1, 2};
  EXPECT_ERROR_MESSAGE(ApplyBaseline(two, 0.01, {BaselineKind::kPolynomial, 3}),
                       "The poly:3 baseline needs at least 4 samples; the record has 2");
}

}  // namespace
}  // namespace nj::processing

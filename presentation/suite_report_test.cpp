#include "presentation/suite_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace nj {
namespace {

// A suite of one record whose factor and PGA both fill their columns: each figure keeps a blank
// before it, and the figures of the report are rounded (the exact ones are in --csv).
TEST(SuiteReport, ColumnsAreSeparatedAndFiguresRounded) {
  const TargetSpectrum target = TargetSpectrum::Parse("asce7,sds=1,sd1=0.6,tl=8");
  SuiteOptions options;
  options.structure_periods = {1.0};
  SuiteResult r;
  r.method = ScalingMethod::kMse;
  r.grid.periods = {0.10530604948981545, 1.0};
  r.grid.target = {1.0, 0.6};
  r.grid.principal = {1};
  r.grid.range = {0.10530604948981545, 1.0};
  SuiteMember m;
  m.name = "SYN2.AT2";
  m.records = {0};
  m.factor = m.own_factor = 0.87870123;
  m.pga_g = 0.081234567;
  m.mse = 123456.789;
  m.effective_duration = 12345678.9;
  m.ratios = {1.0000001};
  m.psa_g = {0.6, 0.7};
  m.chosen = true;
  r.members = {m};
  r.chosen = {0};
  r.mean = {0.52, 0.61};
  r.mean_ratios = {0.61 / 0.6};
  r.mean_pga_g = m.factor * m.pga_g;
  SuiteReportInputs in;
  in.target = &target;
  in.result = &r;
  in.options = &options;
  in.units = {"g"};
  const std::string report = SuiteReport(in);
  EXPECT_NE(report.find("\n   yes    0.8787 0.08123       0.07138 1.235e+05  1.235e+07         1  "
                        "SYN2.AT2\n"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("  lowest mean/target over the grid 0.52 at 0.1053 s\n"), std::string::npos)
      << report;
  EXPECT_NE(report.find("spaced evenly in log T from 0.1053 to 1 s"), std::string::npos) << report;
}

}  // namespace
}  // namespace nj

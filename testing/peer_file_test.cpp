#include "testing/peer_file.h"

#include <gtest/gtest.h>

#include "testing/test_support.h"

namespace nj::test {
namespace {

// The text written out by hand, as the database prints it: five fields of 15 a line, the last
// line shorter; the time step without its leading 0.
TEST(PeerFileTest, TextIsTheDatabasesLayout) {
  EXPECT_EQ(PeerFileText({0.1, -0.25, 0.05, 1e-3, 2, -3.5e-5, 0}, 0.02, "Test record"),
            "PEER NGA STRONG MOTION DATABASE RECORD\n"
            "Test record\n"
            "ACCELERATION TIME SERIES IN UNITS OF G\n"
            "NPTS=      7, DT=   .0200 SEC\n"
            "  1.0000000E-01 -2.5000000E-01  5.0000000E-02  1.0000000E-03  2.0000000E+00\n"
            " -3.5000000E-05  0.0000000E+00\n");
  EXPECT_EQ(PeerFileText({1, 2, 3, 4, 5}, 0.005, "Benchmark record"),
            "PEER NGA STRONG MOTION DATABASE RECORD\n"
            "Benchmark record\n"
            "ACCELERATION TIME SERIES IN UNITS OF G\n"
            "NPTS=      5, DT=   .0050 SEC\n"
            "  1.0000000E+00  2.0000000E+00  3.0000000E+00  4.0000000E+00  5.0000000E+00\n");
}

TEST(PeerFileTest, WrittenFileHoldsTheText) {
  const ScopedTempDir dir;
  const std::vector<double> samples = {0.5, -0.5};
  WritePeerFile(dir.path() / "r.AT2", samples, 0.01);
  EXPECT_EQ(ReadFile(dir.path() / "r.AT2"), PeerFileText(samples, 0.01, "Test record"));
  EXPECT_THROW(WritePeerFile(dir.path() / "missing" / "r.AT2", samples, 0.01), std::runtime_error);
}

}  // namespace
}  // namespace nj::test

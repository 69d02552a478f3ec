/*
 * Compares complete CSV texts with literals, so a change in column order, quoting, number form or
 * line ending shows up as a failure.
 */
#include "presentation/measures_csv.h"

#include <gtest/gtest.h>

#include <string>

namespace nj {
namespace {

// Each cell has a different value, so two swapped columns cannot go unnoticed.
TEST(MeasuresCsv, RowWithEveryCellAndShortestNumbers) {
  GroundMotionMeasures m;
  m.pga = 0.35;
  m.time_pga = 4.02;
  m.pgv = 0.1;
  m.pgd = 1e-05;
  m.arias = 1.25;
  m.d5_75 = 7.5;
  m.d5_95 = 12.125;
  m.bracketed = 20;
  m.effective = 21.5;
  m.cav = 3;
  m.cav5 = 2.75;
  m.si = 0.3;
  m.asi = 0.2;
  std::string out(kMeasuresCsvHeader);
  AppendMeasuresCsvRow(out, "RSN1.AT2", "g", 0.005, 12345, m);
  EXPECT_EQ(out,
            "record,unit,dt,npts,PGA,time_PGA,PGV,PGD,arias,D5_75,D5_95,bracketed,effective,CAV,"
            "CAV5,SI,ASI\n"
            "RSN1.AT2,g,0.005,12345,0.35,4.02,0.1,1e-05,1.25,7.5,12.125,20,21.5,3,2.75,0.3,0.2\n");
}

// What is not available is an empty cell; a name with a comma or a quote is quoted.
TEST(MeasuresCsv, EmptyCellsAndQuotedName) {
  // Members left alone show both defaults: some measures start as a plain 0 and print "0", others
  // start absent and leave their cell empty.
  GroundMotionMeasures m;
  m.pga = 2;
  m.cav = 1;
  std::string out;
  AppendMeasuresCsvRow(out, "a,\"b\".txt", "", 0.02, 1, m);
  EXPECT_EQ(out, "\"a,\"\"b\"\".txt\",,0.02,1,2,0,0,0,,,,,0,1,,,\n");
}

TEST(MeasuresCsv, FourierRows) {
  FourierAmplitudeSpectrum f;
  f.frequency = {0, 12.5, 25};
  // A third has no short decimal form, so it needs all sixteen digits to read back to the same
  // double.
  f.amplitude = {0.1, 1.0 / 3, 0};
  std::string out(kFourierCsvHeader);
  AppendFourierCsvRows(out, "x.txt", "cm/s^2*2", f);
  EXPECT_EQ(out,
            "record,unit,frequency,FAS\n"
            "x.txt,cm/s^2*2,0,0.1\n"
            "x.txt,cm/s^2*2,12.5,0.3333333333333333\n"
            "x.txt,cm/s^2*2,25,0\n");
}

}  // namespace
}  // namespace nj

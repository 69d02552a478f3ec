/*
 * Checks the hand-written header scanners against RE2 by running both on the same line and
 * demanding the same result. One test feeds a fixed list of header lines and near misses, the
 * other lines put together at random from fragments. Both build the compiled expressions once and
 * pass each line to a shared comparison, which looks at whether there is a match, at the captured
 * text and at its place in the line. A change to a scanner's grammar therefore has to be made in
 * the matching expression here too.
 */
#include "records/header_scan.h"

#include <gtest/gtest.h>
#include <re2/re2.h>

#include <random>
#include <string>
#include <vector>

#include "records/pattern.h"

namespace nj::record {
namespace {

// The expressions each scanner stands for, matched by RE2 as the oracle.
struct Oracle {
  // Two groups are captured, the count and the step, in the order in which the comparison reads
  // them into a and b.
  RE2 west1{R"((?i)^\s*(\d+)\s+(\S+)\s+NPTS\s*,\s*DT\b)", PatternOptions()};
  RE2 npts{R"((?i)\bNPTS\s*=\s*(\d+))", PatternOptions()};
  RE2 dt{R"((?i)\bDT\s*=\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[EeDd][-+]?\d+)?))", PatternOptions()};
  // No (?i) here, unlike the others: FindUnitsOf matches capitals only, and its caller has to
  // upper-case the line first.
  RE2 units{R"(UNITS\s+OF\s+([^\s,;]+))", PatternOptions()};
  RE2 cgs{R"((?i)^\s*\d+\s+points\s+of\s+accel)", PatternOptions()};
};

// The brackets tell an empty capture, "[]", from no match, and make stray blanks at the ends
// visible in a failure message.
std::string Shown(std::optional<std::string_view> found) {
  return found ? "[" + std::string(*found) + "]" : "none";
}

// Each scanner against its expression on one line: the same match or none, the same text
// captured (the very bytes of the line, not a copy).
void ExpectSameAsOracle(const Oracle& o, std::string_view line) {
  // Adds the line to the message of any failure below, which would otherwise not say which input
  // caused it.
  SCOPED_TRACE("line '" + std::string(line) + "'");
  re2::StringPiece a, b;
  const std::optional<West1CountLine> west1 = MatchWest1CountLine(line);
  // ASSERT rather than EXPECT: it returns on a mismatch, so a and b are compared only when RE2 has
  // matched and filled them.
  ASSERT_EQ(west1.has_value(), RE2::PartialMatch(Piece(line), o.west1, &a, &b));
  if (west1) {
    EXPECT_EQ(west1->npts.data(), a.data());
    EXPECT_EQ(west1->npts.size(), a.size());
    EXPECT_EQ(west1->dt.data(), b.data());
    EXPECT_EQ(west1->dt.size(), b.size());
  }
  const auto same = [&](std::optional<std::string_view> found, const RE2& re) {
    re2::StringPiece captured;
    const bool matched = RE2::PartialMatch(Piece(line), re, &captured);
    const std::string expected = matched ? Shown(View(captured)) : Shown(std::nullopt);
    EXPECT_EQ(Shown(found), expected) << re.pattern();
    // Equal text is not enough: in "DT=2 DT=2" both values read "2", and only the address shows
    // that the leftmost one was found.
    if (found && matched) {
      EXPECT_EQ(found->data(), captured.data()) << re.pattern();
    }
  };
  same(FindNptsValue(line), o.npts);
  same(FindDtValue(line), o.dt);
  same(FindUnitsOf(line), o.units);
  EXPECT_EQ(BeginsLikeCgsAccelLine(line), RE2::PartialMatch(Piece(line), o.cgs));
}

// The lines of real files and the edits people make to them, and the near misses.
TEST(HeaderScanTest, KnownLinesAsTheExpressionsFindThem) {
  const Oracle o;
  // Several lines test where a number stops or a search resumes: "DT= 5E" must give "5", as an
  // exponent without digits is handed back, and "DT= -x DT=2" must go on to the second DT and give
  // "2".
  const char* const lines[] = {
      "NPTS=  4000, DT= .01000 SEC",
      "NPTS=   7999, DT=   .0050 SEC,",
      "NPTS =  10102 , DT =   .0050 SEC,",
      "npts=7500 dt=0.01",
      "NPTS=  7500, DT=   .0100 SEC",
      "DT=.005 NPTS=100",
      "NPTS= 12, DT= 1.5E-2",
      "NPTS= 12, DT= 1.5D-2",
      "NPTS= 12, DT= 5.e+1x",
      "NPTS= 12, DT= 5E",
      "NPTS= 12, DT= -.5e-",
      "NPTS= 12, DT= +.",
      "NPTS= 12, DT= .",
      "NPTS= 12, DT= -x DT=2",
      "NPTS= 12, XDT=0.01",
      "NPTS= 12, _DT=0.01, dT\f=\r3",
      "NPTS= 12, DT\v=0.01",
      "XNPTS= 12, DT=0.01",
      "NPTS= x, NPTS=7, DT=0.01",
      "NPTS=",
      "NPTS",
      "",
      "7165    0.0050    NPTS, DT",
      "  7165 0.0050 npts , dt",
      "7165 0.0050 NPTS, DTX",
      "7165 0.0050 NPTS, DT_",
      "7165 0.0050 NPTS, DT.",
      "7165\t0.0050\tNPTS,DT",
      "7165 0.0050 0.1 NPTS, DT",
      "x7165 0.0050 NPTS, DT",
      "7165x 0.0050 NPTS, DT",
      "7165  NPTS, DT",
      "ACCELERATION TIME SERIES IN UNITS OF G",
      "ACCELERATION IN UNITS OF CM/S/S, RECORDED",
      "UNITS OF",
      "UNITS OF ;G",
      "UNITSOF G UNITS  OF\tM/S2;",
      "XUNITS OF G.",
      "UNITS OF \xB5G",
      "15050 points of accel data equally spaced at  .020 sec, in cm/sec2. (8f10.6)",
      "  15050   POINTS  OF   ACCEL DATA",
      "15050 points of acceleration",
      "15050 points of velocity data",
      "points of accel data",
      "15050points of accel data",
  };
  for (const char* line : lines) ExpectSameAsOracle(o, line);
}

// Random lines made of the words, numbers, signs and blanks the expressions are about: every
// scanner finds what its expression finds, in hundreds of thousands of arrangements.
TEST(HeaderScanTest, RandomLinesAsTheExpressionsFindThem) {
  const Oracle o;
  // Whole fragments such as "NPTS=" and "UNITS OF" make full matches likelier, while "x", "_" and
  // digits next to them test word boundaries. "\v" is there because \s does not include it, and
  // the bytes above 0x7F because they are not word characters.
  const std::vector<std::string> pieces = {
      "NPTS", "npts",  "NpTs", "DT",    "dt",  "Dt",       "=",       ",",  " ",     "  ",
      "\t",   "\f",    "\r",   "\v",    "\n",  "7",        "7165",    "0",  ".",     ".01",
      "E",    "e",     "D",    "d",     "+",   "-",        "x",       "_",  "\xE9",  "\xB5",
      "SEC",  "UNITS", "OF",   ";",     "G",   "points",   "POINTS",  "of", "accel", "ACCEL",
      "1.5",  "e-2",   "D+3",  "NPTS=", "DT=", "UNITS OF", "NPTS, DT"};
  // The fixed seed makes a failing run repeatable with the same standard library.
  std::mt19937 random(20261215);
  std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
  std::uniform_int_distribution<int> length(0, 12);
  for (int n = 0; n < 300000; ++n) {
    std::string line;
    // The length is drawn once, in the loop's initialiser; a draw of 0 leaves the line empty,
    // which is tested as well.
    for (int k = length(random); k > 0; --k) line += pieces[piece(random)];
    ExpectSameAsOracle(o, line);
    // Stops at the first line that fails, so that one fault does not print a report for thousands
    // of lines.
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace nj::record

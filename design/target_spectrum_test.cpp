/*
 * Checks the design target curves, their range and damping rules, the wording of parse errors and
 * the reading of target files. Most cases start from a target text given to TargetSpectrum::Parse
 * and then query the resulting object; the file cases mainly hand bytes straight to
 * ParseFileTarget, so no disk is involved. Expected values are worked out independently of the
 * code under test, and error messages are compared with complete expected texts, so a change of
 * wording in the parser has to be matched here. The cases share only constants and can run in any
 * order.
 */
#include "design/target_spectrum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "design/file_target.h"
#include "platform/error.h"
#include "platform/float_text.h"
#include "testing/test_support.h"

namespace nj {
namespace {

// The curves are evaluated at extended precision and rounded once; the hand values below are
// decimal expansions to 16+ digits, so a few units in the last place separate them.
constexpr double kRelative = 4e-16;

struct CurveCase {
  const char* target;
  double damping;
  double period;
  double expected;  // by hand from the tables
};

// Each row parses its own target text, so a failing row points at one curve, period and damping
// without depending on the others.
class CurveTest : public testing::TestWithParam<CurveCase> {};

TEST_P(CurveTest, ValueAtBranchCornersAndHandValues) {
  const CurveCase& c = GetParam();
  const TargetSpectrum target = TargetSpectrum::Parse(c.target);
  // The tolerance scales with the expected value, so small ordinates on the long-period tail are
  // held as tightly as the plateau. A row expecting 0 would leave no tolerance at all.
  EXPECT_NEAR(target.Value(c.period, c.damping), c.expected, kRelative * c.expected)
      << c.target << " T=" << c.period << " zeta=" << c.damping;
}

// gb50011 8 degrees frequent, site II, group 1: alpha_max 0.16, Tg 0.35 s, 5 Tg 1.75 s.
constexpr const char* kGb8 = "gb50011,intensity=8,level=frequent,site=II,group=1";
// 8.5 degrees (0.30 g) rare, site IV, group 3: alpha_max 1.20, Tg 0.90 + 0.05 = 0.95 s.
constexpr const char* kGbRare = "gb50011,intensity=8.5,level=rare,site=IV,group=3";
constexpr const char* kAsce = "asce7,sds=1.0,sd1=0.6,tl=8";  // T0 0.12 s, TS 0.6 s
constexpr const char* kEc8 = "ec8,type=1,ground=C,ag=0.25";  // S 1.15, TB .2, TC .6, TD 2

// Rows sit on the corners and inside the branches, because a wrong branch formula can still agree
// at a corner. For kGb8 at 1.0 s the value is 0.16 * (0.35 / 1.0)^0.9 = 0.0622; at 6.0 s it is
// 0.16 * (0.2^0.9 - 0.02 * (6.0 - 1.75)) = 0.0240. For kAsce at 10 s it is 0.6 * 8 / 10^2 = 0.048,
// and mce multiplies the 1.2 s value by 1.5. The last row is a plateau: 0.2 * 1.2 * 1.8 * 2.5 =
// 1.08.
INSTANTIATE_TEST_SUITE_P(
    Codes, CurveTest,
    testing::Values(
        // GB 50011 at 5 %: gamma 0.9, eta1 0.02, eta2 1.
        CurveCase{kGb8, 0.05, 0.0, 0.072}, CurveCase{kGb8, 0.05, 0.05, 0.116},
        CurveCase{kGb8, 0.05, 0.1, 0.16}, CurveCase{kGb8, 0.05, 0.35, 0.16},
        CurveCase{kGb8, 0.05, 1.0, 0.06219868780780215715},
        CurveCase{kGb8, 0.05, 1.75, 0.03758780617881660819},
        CurveCase{kGb8, 0.05, 6.0, 0.02398780617881660819},
        CurveCase{kGbRare, 0.05, 2.0, 0.61405248707145871410},
        CurveCase{kGbRare, 0.05, 6.0, 0.25190854634112456142},
        // Damping 0.4: both floors apply (eta1 -> 0, eta2 -> 0.55); gamma 0.77037...
        CurveCase{kGb8, 0.4, 0.0, 0.072}, CurveCase{kGb8, 0.4, 0.05, 0.08},
        CurveCase{kGb8, 0.4, 0.2, 0.088}, CurveCase{kGb8, 0.4, 1.0, 0.03919640195043953518},
        CurveCase{kGb8, 0.4, 6.0, 0.02546929308478654092},
        // ASCE 7: the four branches and their corners.
        CurveCase{kAsce, 0.05, 0.0, 0.4}, CurveCase{kAsce, 0.05, 0.06, 0.7},
        CurveCase{kAsce, 0.05, 0.12, 1.0}, CurveCase{kAsce, 0.05, 0.6, 1.0},
        CurveCase{kAsce, 0.05, 1.2, 0.5}, CurveCase{kAsce, 0.05, 8.0, 0.075},
        CurveCase{kAsce, 0.05, 10.0, 0.048},
        CurveCase{"asce7,sds=1.0,sd1=0.6,tl=8,mce", 0.05, 1.2, 0.75},
        // EN 1998-1, ag*S = 0.2875 g, eta 1 at 5 %.
        CurveCase{kEc8, 0.05, 0.0, 0.2875}, CurveCase{kEc8, 0.05, 0.1, 0.503125},
        CurveCase{kEc8, 0.05, 0.2, 0.71875}, CurveCase{kEc8, 0.05, 0.6, 0.71875},
        CurveCase{kEc8, 0.05, 1.2, 0.359375}, CurveCase{kEc8, 0.05, 2.0, 0.215625},
        CurveCase{kEc8, 0.05, 4.0, 0.05390625},
        // eta at 10 %: sqrt(10/15); at 30 % the floor 0.55 (sqrt(10/35) = 0.5345).
        CurveCase{kEc8, 0.10, 0.6, 0.58685691754180308603}, CurveCase{kEc8, 0.30, 0.6, 0.3953125},
        CurveCase{"ec8,type=2,ground=D,ag=0.2,importance=1.2", 0.05, 0.2, 1.08}));

// Checks the damping factors apart from the curve, then single entries of the code tables reached
// through parsed texts.
TEST(Gb50011, DampingFactorsAndTables) {
  const Gb50011Damping at5 = Gb50011DampingFactors(0.05);
  EXPECT_EQ(at5.gamma, 0.9);
  EXPECT_EQ(at5.eta1, 0.02);
  EXPECT_EQ(at5.eta2, 1.0);
  // Below 5 % damping all three factors rise. For 0.02, gamma = 0.9 + 0.03 / 0.42 = 0.9714 and
  // eta2 = 1 + 0.03 / 0.112 = 1.2679.
  const Gb50011Damping at2 = Gb50011DampingFactors(0.02);
  EXPECT_NEAR(at2.gamma, 0.97142857142857142857, 2e-16);
  EXPECT_NEAR(at2.eta1, 0.02646551724137931034, 2e-17);
  EXPECT_NEAR(at2.eta2, 1.26785714285714285714, 3e-16);
  // Unfloored, eta1 would be 0.02 - 0.35 / 16.8, just below 0, and eta2 would be 1 - 0.35 / 0.72 =
  // 0.514. The floors give exact constants, hence the exact comparisons.
  const Gb50011Damping at40 = Gb50011DampingFactors(0.4);
  EXPECT_EQ(at40.eta1, 0.0);
  EXPECT_EQ(at40.eta2, 0.55);

  // Returns a copy of the curve, so the result outlives the temporary TargetSpectrum. std::get
  // throws if the text produced another kind of curve.
  const auto gb = [](const char* text) {
    return std::get<Gb50011Target>(TargetSpectrum::Parse(text).Curve());
  };
  EXPECT_EQ(gb("gb50011,intensity=6,level=frequent,site=I0,group=1").TimeHistoryPga(), 18);
  EXPECT_EQ(gb("gb50011,intensity=7.5,level=frequent,site=I0,group=1").TimeHistoryPga(), 55);
  EXPECT_EQ(gb("gb50011,intensity=6,level=rare,site=I0,group=1").TimeHistoryPga(), 125);
  EXPECT_EQ(gb("gb50011,intensity=9,level=rare,site=I0,group=1").TimeHistoryPga(), 620);
  EXPECT_EQ(gb("gb50011,intensity=8.5,level=fortification,site=I0,group=1").AlphaMax(), 0.68);
  // The rare level adds 0.05 s to the table's characteristic period, here 0.55 + 0.05 = 0.6 s. The
  // frequent case on the next line gets its table value of 0.9 s unchanged.
  EXPECT_EQ(gb("gb50011,intensity=7,level=rare,site=III,group=2").CharacteristicPeriod(), 0.6);
  EXPECT_EQ(gb("gb50011,intensity=7,level=frequent,site=IV,group=3").CharacteristicPeriod(), 0.9);
  // The time-history peak of 70 is in cm/s^2; dividing by 980.665 turns it into g. The ASCE 7
  // target below has no such peak and must report none rather than zero.
  EXPECT_EQ(*TargetSpectrum::Parse(kGb8).ScalingPga(), 70 / 980.665);
  EXPECT_FALSE(TargetSpectrum::Parse(kAsce).ScalingPga().has_value());
  EXPECT_EQ(std::get<Ec8Target>(TargetSpectrum::Parse(kEc8).Curve()).GroundPga(), 0.2875);
}

// Checks the upper end of each code's period range, which belongs to the range, and the damping
// ratios that Value accepts.
TEST(TargetSpectrum, DefinedRangesAndDamping) {
  const TargetSpectrum gb = TargetSpectrum::Parse(kGb8);
  EXPECT_TRUE(gb.Defined(6.0));
  EXPECT_FALSE(gb.Defined(6.000001));
  EXPECT_NE(gb.Note().find("6.0 s"), std::string::npos);
  // The refusal of an undefined period ends with the target's own Note, so the message and the
  // note cannot drift apart.
  EXPECT_ERROR_MESSAGE(gb.Value(6.5, 0.05),
                       std::string("Target \"") + kGb8 + "\" has no value at 6.5 s. " + gb.Note());
  const TargetSpectrum ec8 = TargetSpectrum::Parse(kEc8);
  EXPECT_TRUE(ec8.Defined(4.0));
  EXPECT_FALSE(ec8.Defined(4.01));
  const TargetSpectrum asce = TargetSpectrum::Parse(kAsce);
  // ASCE 7 has no longest period, so callers that step up to LongestPeriod must be ready for
  // infinity.
  EXPECT_EQ(asce.LongestPeriod(), std::numeric_limits<double>::infinity());
  EXPECT_ERROR_MESSAGE(asce.Value(1.0, 0.02),
                       std::string("Target \"") + kAsce +
                           "\": the ASCE 7 spectrum is defined at 5 % damping only (damping "
                           "0.05), not 0.02");
  EXPECT_ERROR_MESSAGE(gb.Value(1.0, 1.0),
                       "The damping ratio must be at least 0 and below 1, not 1");
}

// Each message quotes the whole target text, then names the offending key and what it accepts, so
// that a user can correct the text from the message alone.
TEST(TargetSpectrum, MalformedTextsNameTheKeyAndItsValues) {
  struct Case {
    const char* text;
    const char* message;
  };
  // The rows cover different stages: the empty setting between commas is caught while splitting, a
  // wrong or repeated value when its key is read, and an unknown key once the known ones are
  // taken. The last four are file forms without a usable path, including "file ,a", whose name is
  // trimmed to "file" before it is judged.
  const Case cases[] = {
      {"", "Target \"\": empty; give gb50011,..., asce7,..., ec8,... or file=PATH"},
      {"nzs1170,z=0.4",
       "Target \"nzs1170,z=0.4\": unknown code \"nzs1170\"; the codes are gb50011, asce7 and "
       "ec8, or file=PATH"},
      {"gb50011,intensity=10,level=rare,site=II,group=1",
       "Target \"gb50011,intensity=10,level=rare,site=II,group=1\": intensity takes 6, 7, "
       "7.5, 8, 8.5 or 9, not \"10\""},
      {"gb50011,intensity=8,level=rare,site=II",
       "Target \"gb50011,intensity=8,level=rare,site=II\": missing group=1|2|3"},
      {"gb50011,intensity=8,level=major,site=II,group=1",
       "Target \"gb50011,intensity=8,level=major,site=II,group=1\": level takes frequent, "
       "fortification or rare, not \"major\""},
      {"gb50011,intensity=8,level=rare,site=V,group=1",
       "Target \"gb50011,intensity=8,level=rare,site=V,group=1\": site takes I0, I1, II, III "
       "or IV, not \"V\""},
      {"gb50011,intensity=8,level=rare,site=II,group=1,damping=0.02",
       "Target \"gb50011,intensity=8,level=rare,site=II,group=1,damping=0.02\": unknown "
       "setting \"damping\"; gb50011 takes intensity, level, site and group"},
      {"gb50011,intensity=8,intensity=7,level=rare,site=II,group=1",
       "Target \"gb50011,intensity=8,intensity=7,level=rare,site=II,group=1\": intensity is "
       "given twice"},
      {"asce7,sds=1,sd1=-0.6,tl=8",
       "Target \"asce7,sds=1,sd1=-0.6,tl=8\": sd1 takes a positive number in g, not \"-0.6\""},
      {"asce7,sds=1,sd1=0.6",
       "Target \"asce7,sds=1,sd1=0.6\": missing tl=a positive number of "
       "seconds"},
      {"asce7,sds=1,sd1=0.6,tl=8,mce=1",
       "Target \"asce7,sds=1,sd1=0.6,tl=8,mce=1\": mce takes no value, not \"1\""},
      {"asce7,sds,sd1=0.6,tl=8",
       "Target \"asce7,sds,sd1=0.6,tl=8\": sds needs a value: sds=a positive number in g"},
      {"ec8,type=3,ground=A,ag=0.2",
       "Target \"ec8,type=3,ground=A,ag=0.2\": type takes 1 or 2, not \"3\""},
      {"ec8,type=1,ground=A,ag=0.2,,",
       "Target \"ec8,type=1,ground=A,ag=0.2,,\": an empty "
       "setting between commas"},
      {"ec8,type=1,ground=A,ag=0.2,importance=x",
       "Target \"ec8,type=1,ground=A,ag=0.2,importance=x\": importance takes a positive "
       "number, not \"x\""},
      {"file=", "Target \"file=\": file takes a path, file=PATH"},
      {"file", "Target \"file\": file takes a path, file=PATH"},
      {"file,x=1", "Target \"file,x=1\": file takes a path, file=PATH"},
      {"file ,a", "Target \"file ,a\": file takes a path, file=PATH"},
  };
  for (const Case& c : cases)
    EXPECT_ERROR_MESSAGE(TargetSpectrum::Parse(c.text), c.message) << c.text;
}

// The sample mixes a byte-order mark, a header, a comment line, a blank line and comma, semicolon
// and tab separators; only three points may come out of it.
TEST(FileTarget, LogLogBetweenPointsExactAtThem) {
  const FileTarget t =
      ParseFileTarget("t.csv",
                      "\xEF\xBB\xBFperiod,SA\r\n# from a site study\r\n0.1, 0.2\r\n\r\n1.0;0.8\r\n"
                      "10\t0.08\r\n");
  ASSERT_EQ(t.periods.size(), 3u);
  EXPECT_EQ(t.Sa(0.1), 0.2);
  EXPECT_EQ(t.Sa(1.0), 0.8);
  EXPECT_EQ(t.Sa(10.0), 0.08);
  // Halfway in log T between 0.1 and 1: the geometric mean of 0.2 and 0.8.
  EXPECT_NEAR(t.Sa(std::sqrt(0.1)), 0.4, 4e-16);
  // Halfway between 1 and 10 in log T, so the result is the geometric mean sqrt(0.8 * 0.08) =
  // sqrt(0.064).
  EXPECT_NEAR(t.Sa(std::sqrt(10.0)), std::sqrt(0.064), 4e-16);
}

TEST(FileTarget, FaultsNameTheLine) {
  const std::string at = "Target file \"" + ShownPath("t.txt") + "\"";
  struct Case {
    const char* bytes;
    std::string message;
  };
  // A line of words passes as a header at the top, as in the last row, but "end" after data is an
  // error. The last row's message has no line number because the fault, too few points, concerns
  // the whole file.
  const Case cases[] = {
      {"0.1 0.2\n0.1 0.3\n", at + ", line 2: periods must increase, found \"0.1\" after 0.1"},
      {"0.1 0.2\n0.2\n",
       at + ", line 2: expected a period and a spectral acceleration, found \"0.2\""},
      {"0.1 0.2\nend\n",
       at + ", line 2: expected a period and a spectral acceleration, found \"end\""},
      {"0 0.2\n1 0.3\n",
       at + ", line 1: the period must be positive (log-log interpolation), found \"0\""},
      {"0.1 0\n1 0.3\n", at + ", line 1: the spectral acceleration must be positive, found \"0\""},
      {"T SA\n0.1 0.2\n", at + ": needs at least two points (period, SA), found 1"},
  };
  for (const Case& c : cases)
    EXPECT_ERROR_MESSAGE(ParseFileTarget("t.txt", c.bytes), c.message) << c.bytes;
}

// Target files are decoded as record files are: byte-order marks, UTF-16, every line end.
TEST(FileTarget, DecodedAsRecordFilesAre) {
  // Holds four line ends in turn: a lone CR, CR CR LF, CR LF and a lone LF.
  const std::string points = "T SA\r0.1 0.2\r\r\n1.0 0.8\r\n10 0.08\n";
  std::string utf16le = "\xFF\xFE", utf16be = "\xFE\xFF";
  // The text is plain ASCII, so a zero byte after each character gives UTF-16 little-endian and
  // one before it gives big-endian.
  for (char c : points) {
    utf16le += c;
    utf16le += '\0';
    utf16be += '\0';
    utf16be += c;
  }
  for (const std::string& bytes : {points, "\xEF\xBB\xBF" + points, utf16le, utf16be}) {
    const FileTarget t = ParseFileTarget("t.txt", bytes);
    EXPECT_EQ(t.periods, (std::vector<double>{0.1, 1.0, 10}));
    EXPECT_EQ(t.sa, (std::vector<double>{0.2, 0.8, 0.08}));
  }
  // A NUL is refused on its line, never taken as the end of the file or of the message.
  const std::string at = "Target file \"" + ShownPath("t.txt") + "\"";
  // The NUL stands inside the third line's number. One expected text serves the 8-bit and the
  // UTF-16 input, so the line count must not depend on the encoding.
  const std::string nul = at + ", line 3: holds a NUL character (code 0); a target file is text";
  EXPECT_ERROR_MESSAGE(
      ParseFileTarget("t.txt", std::string("0.1 0.2\r\n0.5 0.3\n1 0.", 21) + std::string("\0"
                                                                                         "4\n",
                                                                                         3)),
      nul);
  // The explicit lengths here and above keep the NULs, which would otherwise end a C string. The
  // literals are split before the 4 because "\04" would be read as a single octal escape.
  std::string nul16 = "\xFF\xFE";
  for (char c : std::string("0.1 0.2\n0.5 0.3\n1 0.")) nul16 += std::string{c, '\0'};
  nul16 += std::string(
      "\0\0"
      "4\0",
      4);
  EXPECT_ERROR_MESSAGE(ParseFileTarget("t.txt", nul16), nul);
}

// A target file beyond its limit is refused before it is read (a sparse file costs nothing).
TEST(FileTarget, AFileBeyondTheLimitIsRefusedUnread) {
  test::ScopedTempDir dir;
  const std::string path = dir.Write("huge.txt", "0.1 0.2\n");
  // One byte over is the smallest size that must be refused. The first line is a valid point, so
  // the size alone has to cause the error.
  std::filesystem::resize_file(path, kMostTargetFileBytes + 1);
  EXPECT_ERROR_MESSAGE(ReadFileTarget(path),
                       "Target file \"" + path + "\": is " +
                           FormatInteger(static_cast<std::int64_t>(kMostTargetFileBytes + 1)) +
                           " bytes long, more than the " +
                           FormatInteger(static_cast<std::int64_t>(kMostTargetFileBytes)) +
                           " bytes a target file may have");
}

TEST(FileTarget, ReadThroughTheTargetText) {
  test::ScopedTempDir dir;
  // The comma and the blank in the name show that everything after "file=" is the path and is not
  // split into settings.
  const std::string path = dir.Write("site, study.csv", "0.2,0.5\n2.0,0.1\n");
  const TargetSpectrum t = TargetSpectrum::Parse("file=" + path);
  EXPECT_EQ(t.Code(), DesignCode::kFile);
  EXPECT_EQ(t.ShortestPeriod(), 0.2);
  EXPECT_EQ(t.LongestPeriod(), 2.0);
  EXPECT_FALSE(t.Defined(0.1));
  // A file target accepts a damping other than 5 % and returns the file's value, here exactly that
  // of its last point.
  EXPECT_EQ(t.Value(2.0, 0.02), 0.1);
}

}  // namespace
}  // namespace nj

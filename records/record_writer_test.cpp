/*
 * Checks the record writer from two sides: exact text for small series, and a round trip in which
 * the text made by RecordFileText goes through ReadRecordBytes and must give back the same
 * doubles. Most tests start from Series, which fixes the time step and the name, then set the
 * fields they need, such as origin, event or velocity. Tests of WriteRecordFile work in a
 * temporary directory and look at the files left there. The refusals are compared by their whole
 * message, so a reworded error needs its test changed too. The last test covers the names and
 * conversion factors of the acceleration units.
 */
#include "records/record_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

#include "records/record_reader.h"
#include "testing/test_support.h"

namespace nj {
namespace {

// Values that take every digit of a double to write, negative ones, a subnormal-free tiny one.
const std::vector<double> kValues = {
    0.0, 0.1, -0.30000000000000004, 1.2345678901234567e-5, -987.654321, 3.0, 2.5e-300, -1e300};

// Builds the least a writer needs. The time step 0.005 and the name kobe.AT2 turn up literally in
// the expected headers and error messages below, so changing either here breaks those strings.
RecordSeries Series(const std::vector<double>& values, AccelerationUnit unit) {
  RecordSeries s;
  s.acceleration = values;
  s.dt = 0.005;
  s.unit = unit;
  s.name = "kobe.AT2";
  return s;
}

// The reader keeps samples in long double. Narrowing them first lets the tests compare with the
// written doubles exactly, without a tolerance.
std::vector<double> Doubles(const Record& r) {
  std::vector<double> out;
  for (long double x : r.samples) out.push_back(static_cast<double>(x));
  return out;
}

// Every format read back by our reader gives the same doubles; the ones whose header states
// them give the dt, the unit and the origin too.
TEST(RecordWriter, EveryFormatReadsBackTheSameSamples) {
  // The flags say what the reader can recover from each format's text. A false dt_read or
  // unit_read leaves that field unchecked, while a false origin_read still expects a definite
  // answer, kRecorded.
  struct Case {
    RecordFileFormat format;
    bool dt_read, unit_read, origin_read;
  };
  const Case cases[] = {
      {RecordFileFormat::kPlain, false, false, false},
      {RecordFileFormat::kCsv, true, false, true},
      {RecordFileFormat::kPeer, true, true, true},
      {RecordFileFormat::kPkpm, true, false, false},
      {RecordFileFormat::kSap2000, false, false, true},
      {RecordFileFormat::kMidas, true, false, true},
      {RecordFileFormat::kOpenSees, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(RecordFileFormatName(c.format)));
    RecordSeries s = Series(kValues, AccelerationUnit::kCentimetrePerSecondSquared);
    s.origin = RecordOrigin::kArtificial;
    s.origin_note = "ARTIFICIAL ACCELEROGRAM, target gb50011,8,0.2,frequent,2, seed 3";
    // A target unit of kUnknown asks for no conversion, so the samples go out in the series' own
    // unit and can be compared with kValues directly.
    const std::string text = RecordFileText(s, {c.format, AccelerationUnit::kUnknown});
    const Record r = ReadRecordBytes(text, "written" + std::string(RecordFileExtension(c.format)));
    EXPECT_EQ(Doubles(r), kValues);
    if (c.dt_read) {
      // Asserted rather than expected, because the next line dereferences the optional and must
      // not run when the reader found no time step.
      ASSERT_TRUE(r.dt);
      EXPECT_EQ(*r.dt, 0.005);
    }
    if (c.unit_read) EXPECT_EQ(r.unit, AccelerationUnit::kCentimetrePerSecondSquared);
    // A format that doesn't carry the origin loses it: the series was artificial, yet it reads
    // back as recorded, the reader's answer when the text says nothing.
    EXPECT_EQ(r.origin, c.origin_read ? RecordOrigin::kArtificial : RecordOrigin::kRecorded);
    if (c.origin_read) EXPECT_EQ(r.origin_note, s.origin_note);
  }
}

// An adjusted record without a note gets the words alone, read back as adjusted.
TEST(RecordWriter, AdjustedOriginWithoutNote) {
  // origin_note stays unset here, so the phrase expected below must come from the origin alone.
  RecordSeries s = Series(kValues, AccelerationUnit::kG);
  s.origin = RecordOrigin::kAdjusted;
  for (RecordFileFormat f : {RecordFileFormat::kPeer, RecordFileFormat::kCsv,
                             RecordFileFormat::kSap2000, RecordFileFormat::kMidas}) {
    const Record r =
        ReadRecordBytes(RecordFileText(s, {f}), "a" + std::string(RecordFileExtension(f)));
    EXPECT_EQ(r.origin, RecordOrigin::kAdjusted) << RecordFileFormatName(f);
    EXPECT_EQ(r.origin_note, "ADJUSTED ACCELEROGRAM");
  }
  // A recording's file says nothing of an origin.
  s.origin = RecordOrigin::kRecorded;
  EXPECT_EQ(RecordFileText(s, {RecordFileFormat::kCsv}).find("ACCELEROGRAM"), std::string::npos);
}

// A name or note holding line breaks (a file may be named so) stays on its header or comment
// line, its control characters written as \xHH: the header keeps its lines, the samples read
// back are the same, and the .tcl holds no line the name made (it became Tcl code before).
TEST(RecordWriter, LineBreaksInNamesAndNotesStayOnTheirLine) {
  // Name, event and note each hold a control character, and each reaches a different part of a
  // header: the name the title or script comment, the event the second PEER line, the note the
  // origin line.
  RecordSeries s = Series(kValues, AccelerationUnit::kG);
  s.name = "a\nexec rm x\r.txt";
  s.event = "KOBE\n1995";
  s.origin = RecordOrigin::kArtificial;
  s.origin_note = "ARTIFICIAL ACCELEROGRAM, target file=t\n.txt, seed 1";
  // The escaped form is four visible characters, backslash, x and two hex digits: a line feed (10)
  // becomes \x0A and a carriage return (13) becomes \x0D.
  const std::string shown_name = "a\\x0Aexec rm x\\x0D.txt";
  struct Case {
    RecordFileFormat format;
    // Lines before the first sample. CSV has 2, the origin note and the column titles; an
    // unescaped break in a name or note would raise the count.
    std::size_t header_lines;
    std::string first_line;
  };
  const Case cases[] = {
      {RecordFileFormat::kCsv, 2, "# ARTIFICIAL ACCELEROGRAM, target file=t\\x0A.txt, seed 1"},
      {RecordFileFormat::kPeer, 4, "ARTIFICIAL ACCELEROGRAM, target file=t\\x0A.txt, seed 1"},
      {RecordFileFormat::kSap2000, 5, "$ NJ-SDOF record " + shown_name},
      {RecordFileFormat::kMidas, 6, "; NJ-SDOF record " + shown_name},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(RecordFileFormatName(c.format)));
    const std::string text = RecordFileText(s, {c.format});
    EXPECT_EQ(text.substr(0, text.find('\n')), c.first_line);
    std::size_t lines = 0;
    for (char ch : text) lines += ch == '\n';
    // With the 8 values, PEER puts five on a line, so 8 / 5 = 1 full line plus 1 short one, and 4
    // + 1 + 1 = 6 in all. The other formats write one value a line, so CSV has 2 + 8 = 10. The
    // added 1 for PEER holds only while the number of values is not a multiple of five.
    EXPECT_EQ(lines, c.header_lines +
                         kValues.size() / (c.format == RecordFileFormat::kPeer ? 5 : 1) +
                         (c.format == RecordFileFormat::kPeer ? 1 : 0));
    const Record r = ReadRecordBytes(text, "w" + std::string(RecordFileExtension(c.format)));
    EXPECT_EQ(Doubles(r), kValues);
    EXPECT_EQ(r.origin, RecordOrigin::kArtificial);
  }
  // The position found must equal the length of the first line with its line feed, which means the
  // escaped event opens the second line.
  EXPECT_EQ(RecordFileText(s, {RecordFileFormat::kPeer}).substr(0, 200).find("KOBE\\x0A1995"),
            std::string("ARTIFICIAL ACCELEROGRAM, target file=t\\x0A.txt, seed 1\n").size());
  const std::string script = OpenSeesScriptText(s, {RecordFileFormat::kOpenSees}, "a.txt");
  std::size_t lines = 0;
  for (char ch : script) lines += ch == '\n';
  EXPECT_EQ(lines, 3u) << script;
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(script.rfind("# NJ-SDOF record " + shown_name + ": ", 0), 0u) << script;
}

// An opensees data file named .tcl would be replaced by its own script (the data were lost so):
// refused before anything is written.
TEST(RecordWriter, OpenSeesDataFileNamedTclIsRefused) {
  const test::ScopedTempDir dir;
  const RecordSeries s = Series(kValues, AccelerationUnit::kG);
  EXPECT_ERROR_MESSAGE(WriteRecordFile(dir.File("w.tcl"), s, {RecordFileFormat::kOpenSees}),
                       "Record \"kobe.AT2\": an opensees file named .tcl would be replaced by its "
                       "own script: give the data file another extension");
  EXPECT_FALSE(std::filesystem::exists(dir.File("w.tcl")));
  // The same series under another extension is accepted, and the result lists the data file first,
  // then the script, whose name is the data file's with .tcl in place of the extension.
  EXPECT_EQ(WriteRecordFile(dir.File("w.dat"), s, {RecordFileFormat::kOpenSees}),
            (std::vector<std::string>{dir.File("w.dat"), dir.File("w.tcl")}));
}

// PEER values are right-aligned in columns 16 characters wide, five to a line. Six values
// therefore show both a full line and a last line holding a single value.
TEST(RecordWriter, PeerLayoutAndUnitsConverted) {
  const std::vector<double> g = {0.5, -0.25, 1, 0, 0.125, 2};
  RecordSeries s = Series(g, AccelerationUnit::kG);
  s.event = "KOBE";
  s.start_time = "1/16/1995";
  s.station = "KJMA";
  s.component = "000";
  EXPECT_EQ(RecordFileText(s, {RecordFileFormat::kPeer, AccelerationUnit::kUnknown}),
            "NJ-SDOF record kobe.AT2\n"
            "KOBE, 1/16/1995, KJMA, 000\n"
            "ACCELERATION TIME SERIES IN UNITS OF G\n"
            "NPTS= 6, DT= 0.005 SEC\n"
            "             0.5           -0.25               1               0           0.125\n"
            "               2\n");
  // 1 g is 980.665 cm/s², 9.80665 m/s², 9806.65 mm/s²: each unit read back by the reader.
  const struct {
    AccelerationUnit unit;
    double factor;
  } units[] = {{AccelerationUnit::kCentimetrePerSecondSquared, 980.665},
               {AccelerationUnit::kMetrePerSecondSquared, 9.80665},
               {AccelerationUnit::kMillimetrePerSecondSquared, 9806.65},
               {AccelerationUnit::kG, 1}};
  for (const auto& u : units) {
    // Here the writer converts from g and the header names the target unit. For cm/s2 the first
    // sample 0.5 must come back as 0.5 * 980.665 = 490.3325.
    const Record r = ReadRecordBytes(RecordFileText(s, {RecordFileFormat::kPeer, u.unit}), "a.AT2");
    EXPECT_EQ(r.unit, u.unit);
    ASSERT_EQ(r.samples.size(), g.size());
    // Exact equality holds the writer to the double that one multiplication by the factor gives; a
    // conversion in two rounded steps could differ in the last bit.
    for (std::size_t k = 0; k < g.size(); ++k)
      EXPECT_EQ(static_cast<double>(r.samples[k]), g[k] * u.factor);
  }
}

TEST(RecordWriter, CsvColumnsAndTimesWithPads) {
  const std::vector<double> a = {0, 1, 2}, v = {0, 0.005, 0.02}, d = {0, 1e-5, 6e-5};
  RecordSeries s = Series(a, AccelerationUnit::kG);
  s.velocity = v;
  s.displacement = d;
  // Sample k is at time (first_index + k) * dt, so a pad of one sample before the record gives
  // -0.01, 0 and 0.01.
  s.first_index = -1;
  s.dt = 0.01;
  EXPECT_EQ(RecordFileText(s, {RecordFileFormat::kCsv, AccelerationUnit::kUnknown}),
            "time (s),acceleration (g),velocity (g*s),displacement (g*s2)\n"
            "-0.01,0,0,0\n0,1,0.005,1e-05\n0.01,2,0.02,6e-05\n");
  // The 62 characters are the title line of 60, its line feed and the minus sign of the first
  // time. Only the titles are compared here: with a unit in m/s2, velocity becomes m/s and
  // displacement m, instead of g*s and g*s2.
  EXPECT_EQ(RecordFileText(s, {RecordFileFormat::kCsv, AccelerationUnit::kMetrePerSecondSquared})
                .substr(0, 62),
            "time (s),acceleration (m/s2),velocity (m/s),displacement (m)\n-");
}

// One two-sample series shows how much each header states: plain text nothing, PKPM the count and
// time step, SAP2000 and MIDAS also the unit. MIDAS rows pair each value with its time, so the
// second starts with 0.005.
TEST(RecordWriter, HeadersOfTheAnalysisPrograms) {
  const std::vector<double> a = {1.5, -2};
  RecordSeries s = Series(a, AccelerationUnit::kCentimetrePerSecondSquared);
  auto text = [&](RecordFileFormat f) {
    return RecordFileText(s, {f, AccelerationUnit::kUnknown});
  };
  EXPECT_EQ(text(RecordFileFormat::kPlain), "1.5\n-2\n");
  EXPECT_EQ(text(RecordFileFormat::kPkpm), "2 0.005\n1.5\n-2\n");
  EXPECT_EQ(text(RecordFileFormat::kSap2000),
            "$ NJ-SDOF record kobe.AT2\n$ acceleration in cm/s2\n"
            "$ dt 0.005 s (values at equal intervals)\n$ 2 points\n1.5\n-2\n");
  EXPECT_EQ(text(RecordFileFormat::kMidas),
            "; NJ-SDOF record kobe.AT2\n; acceleration in cm/s2, dt 0.005 s, 2 points\n"
            "*UNIT, CM/SEC2\n*TYPE, ACCEL\n*DATA\n0, 1.5\n0.005, -2\n");
  EXPECT_EQ(
      OpenSeesScriptText(s, {RecordFileFormat::kOpenSees, AccelerationUnit::kUnknown}, "kobe.txt"),
      "# NJ-SDOF record kobe.AT2: acceleration in cm/s2, dt 0.005 s, 2 points\n"
      "# The values are in cm/s2: change -factor to turn them into the model's units.\n"
      "timeSeries Path 1 -dt 0.005 -filePath \"kobe.txt\" -factor 1.0\n");
}

// A small parser of its own for the OpenSees pair: the script's -dt and -filePath, and the data
// file's values.
TEST(RecordWriter, OpenSeesFilesWrittenTogether) {
  test::ScopedTempDir dir;
  RecordSeries s = Series(kValues, AccelerationUnit::kG);
  const std::string path = dir.File("kobe.txt");
  const std::vector<std::string> written =
      WriteRecordFile(path, s, {RecordFileFormat::kOpenSees, AccelerationUnit::kUnknown});
  // Stops the test before written[1] is read if the script's path is missing.
  ASSERT_EQ(written.size(), 2u);
  EXPECT_EQ(written[1], dir.File("kobe.tcl"));
  std::istringstream script(test::ReadFile(written[1]));
  std::string line, word, dt, file;
  while (std::getline(script, line)) {
    // Skips the script's comment lines, which also mention dt and -factor in their prose.
    if (line.rfind("timeSeries", 0) != 0) continue;
    std::istringstream words(line);
    while (words >> word) {
      if (word == "-dt") words >> dt;
      // Words are split at white space only, so the quotes stay part of the name. The script names
      // the data file without its directory, so the two must be kept together.
      if (word == "-filePath") words >> file;
    }
  }
  EXPECT_EQ(dt, "0.005");
  EXPECT_EQ(file, "\"kobe.txt\"");
  std::istringstream data(test::ReadFile(path));
  std::vector<double> values;
  while (data >> word) values.push_back(std::stod(word));
  EXPECT_EQ(values, kValues);
}

// A shortest text that our reader (extended precision, then double) would round to the other
// neighbour is written with 17 digits; either text reads back to the value both ways.
TEST(RecordWriter, NumbersReadBackByEveryReader) {
  // The first and third values need 17 digits: the third is -5.303364308954766e-05 in its shortest
  // form but is written with one digit more. The middle one keeps its short text, 0.1.
  const std::vector<double> values = {4.2554680940264216e+22, 0.1, -5.303364308954766e-05};
  const std::string text =
      RecordFileText(Series(values, AccelerationUnit::kG), {RecordFileFormat::kPlain});
  EXPECT_EQ(text, "4.2554680940264216e+22\n0.1\n-5.3033643089547663e-05\n");
  EXPECT_EQ(Doubles(ReadRecordBytes(text, "a.txt")), values);
  std::istringstream lines(text);
  for (double v : values) {
    std::string line;
    std::getline(lines, line);
    // The second way of reading: strtod rounds the decimal text straight to a double, without the
    // extended step in between.
    EXPECT_EQ(std::strtod(line.c_str(), nullptr), v) << line;
  }
}

TEST(RecordWriter, RefusalsNameTheRecord) {
  const std::vector<double> bad = {1, NAN}, ok = {1, 2};
  // Samples are counted from 1 in messages, so the NaN at index 1 is reported as sample 2.
  EXPECT_ERROR_MESSAGE(RecordFileText(Series(bad, AccelerationUnit::kG), {}),
                       "Record \"kobe.AT2\": sample 2 is not a finite number (nan) and cannot be "
                       "written");
  EXPECT_ERROR_MESSAGE(RecordFileText(Series(ok, AccelerationUnit::kUnknown),
                                      {RecordFileFormat::kPlain, AccelerationUnit::kG}),
                       "Record \"kobe.AT2\": its unit is not known, so it cannot be written in g");
  EXPECT_ERROR_MESSAGE(RecordFileText(Series(ok, AccelerationUnit::kG),
                                      {RecordFileFormat::kPeer, AccelerationUnit::kUnknown,
                                       RecordQuantity::kVelocity}),
                       "Record \"kobe.AT2\": the peer format holds accelerations only");
  EXPECT_ERROR_MESSAGE(RecordFileText(Series(ok, AccelerationUnit::kG),
                                      {RecordFileFormat::kPlain, AccelerationUnit::kUnknown,
                                       RecordQuantity::kDisplacement}),
                       "Record \"kobe.AT2\": has no displacement to write");
  // A conversion that overflows is refused, not written as infinity.
  const std::vector<double> huge = {1e308};
  // The input is finite, but 1e308 * 9806.65 passes the largest double, about 1.8e308. The check
  // therefore has to look at the converted value, not just at the sample given.
  EXPECT_ERROR_MESSAGE(
      RecordFileText(Series(huge, AccelerationUnit::kG),
                     {RecordFileFormat::kPlain, AccelerationUnit::kMillimetrePerSecondSquared}),
      "Record \"kobe.AT2\": sample 1 is not a finite number (inf) and cannot be "
      "written");
  // Nothing is written when the text cannot be made.
  test::ScopedTempDir dir;
  EXPECT_ANY_THROW(WriteRecordFile(dir.File("x.txt"), Series(bad, AccelerationUnit::kG), {}));
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.txt")));
}

TEST(AccelerationUnit, NamesAndConversions) {
  using U = AccelerationUnit;
  // Spellings accepted for each unit, with 2, ^2 or the superscript sign. An unlisted name such as
  // ft/s2, the empty text, or a longer word such as gals must give no unit rather than a near
  // match.
  const struct {
    const char* text;
    std::optional<U> unit;
  } names[] = {{"g", U::kG},
               {"G", U::kG},
               {"m/s2", U::kMetrePerSecondSquared},
               {"m/s^2", U::kMetrePerSecondSquared},
               {"m/s\u00b2", U::kMetrePerSecondSquared},
               {"cm/s2", U::kCentimetrePerSecondSquared},
               {"gal", U::kCentimetrePerSecondSquared},
               {"Gal", U::kCentimetrePerSecondSquared},
               {"cm/s\u00b2", U::kCentimetrePerSecondSquared},
               {"mm/s2", U::kMillimetrePerSecondSquared},
               {"mm/s^2", U::kMillimetrePerSecondSquared},
               {"ft/s2", std::nullopt},
               {"", std::nullopt},
               {"gals", std::nullopt}};
  for (const auto& n : names) EXPECT_EQ(ParseAccelerationUnit(n.text), n.unit) << n.text;
  EXPECT_EQ(kStandardGravityCmPerS2, 980.665);
  EXPECT_EQ(AccelerationConversion(U::kG, U::kCentimetrePerSecondSquared), 980.665);
  EXPECT_EQ(AccelerationConversion(U::kG, U::kMetrePerSecondSquared), 9.80665);
  EXPECT_EQ(AccelerationConversion(U::kG, U::kMillimetrePerSecondSquared), 9806.65);
  EXPECT_EQ(AccelerationConversion(U::kCentimetrePerSecondSquared, U::kMillimetrePerSecondSquared),
            10);
  EXPECT_EQ(AccelerationConversion(U::kMillimetrePerSecondSquared, U::kMetrePerSecondSquared),
            0.001);
  // Compared with the quotient itself, so the inverse factor must be the correctly rounded 1 /
  // 980.665.
  EXPECT_EQ(AccelerationConversion(U::kCentimetrePerSecondSquared, U::kG), 1 / 980.665);
  EXPECT_EQ(AccelerationConversion(U::kUnknown, U::kG), std::nullopt);
  // The second argument is the power of seconds: one second cancels one of the two in mm/s2, while
  // g has none to cancel and gets s2 as a factor.
  EXPECT_EQ(AccelerationUnitTimesSeconds(U::kMillimetrePerSecondSquared, 1), "mm/s");
  EXPECT_EQ(AccelerationUnitTimesSeconds(U::kG, 2), "g*s2");
}

}  // namespace
}  // namespace nj

#include "presentation/scaled_records.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/error.h"
#include "records/record_reader.h"
#include "testing/test_support.h"

namespace nj {
namespace {

// Two chosen members of a suite: record 0 with factor `factor0`, record 1 with 0.5.
SuiteResult TwoMembers(double factor0) {
  SuiteResult r;
  for (std::size_t k = 0; k < 2; ++k) {
    SuiteMember m;
    m.records = {k};
    m.factor = k == 0 ? factor0 : 0.5;
    r.members.push_back(m);
    r.chosen.push_back(k);
  }
  return r;
}

SuiteInputOptions Inputs(double scale) {
  SuiteInputOptions o;
  o.dt = 0.02;
  o.units = AccelerationUnit::kG;
  o.scale = scale;
  return o;
}

// The file's values times the scale times the factor, multiplied at extended precision and
// rounded once; an input that has a scaled copy's name keeps its bytes and the copy gets "_2".
TEST(ScaledRecordsTest, ValuesScaledOnceAndNoInputReplaced) {
  test::ScopedTempDir dir;
  const std::string a = dir.Write("a.txt", "0.1\n-0.3\n");
  const std::string b = dir.Write("a_scaled.txt", "7\n");
  const std::vector<std::string> failures =
      WriteScaledRecords(dir.path().string(), TwoMembers(0.1), {a, b}, Inputs(3), {a, b});
  EXPECT_TRUE(failures.empty());
  const long double factor = 3.0L * static_cast<long double>(0.1);
  char expected[64];
  std::snprintf(expected, sizeof expected, "%a\n%a\n",
                static_cast<double>(std::strtold("0.1", nullptr) * factor),
                static_cast<double>(std::strtold("-0.3", nullptr) * factor));
  const std::string written = test::ReadFile(dir.File("a_2_scaled.txt"));
  const std::size_t nl = written.find('\n');
  char got[64];
  std::snprintf(got, sizeof got, "%a\n%a\n", std::strtod(written.substr(0, nl).c_str(), nullptr),
                std::strtod(written.substr(nl + 1).c_str(), nullptr));
  EXPECT_EQ(std::string(got), expected) << written;
  EXPECT_EQ(test::ReadFile(b), "7\n");
  EXPECT_EQ(test::ReadFile(dir.File("index.csv")),
            "file,source,dt,unit,scale\na_2_scaled.txt," + a + ",0.02,g,0.30000000000000004\n" +
                "a_scaled_scaled.txt," + b + ",0.02,g,1.5\n");
}

// Another format and unit asked: the record writer's file in that unit, read back by the reader
// with the scaled values converted once; the index names the unit written.
TEST(ScaledRecordsTest, FormatAndUnitAsked) {
  test::ScopedTempDir dir;
  const std::string a = dir.Write("a.txt", "0.1\n-0.3\n");
  const std::string b = dir.Write("b.txt", "0.25\n");
  const std::vector<std::string> failures =
      WriteScaledRecords(dir.path().string(), TwoMembers(2), {a, b}, Inputs(1), {a, b},
                         {RecordFileFormat::kPeer, AccelerationUnit::kCentimetrePerSecondSquared});
  EXPECT_TRUE(failures.empty());
  const Record r = ReadRecordFile(dir.File("a_scaled.AT2"));
  EXPECT_EQ(r.unit, AccelerationUnit::kCentimetrePerSecondSquared);
  ASSERT_TRUE(r.dt);
  EXPECT_EQ(*r.dt, 0.02);
  ASSERT_EQ(r.samples.size(), 2u);
  EXPECT_EQ(static_cast<double>(r.samples[0]),
            static_cast<double>(std::strtold("0.1", nullptr) * 2) * 980.665);
  EXPECT_EQ(static_cast<double>(r.samples[1]),
            static_cast<double>(std::strtold("-0.3", nullptr) * 2) * 980.665);
  EXPECT_EQ(test::ReadFile(dir.File("index.csv")), "file,source,dt,unit,scale\na_scaled.AT2," + a +
                                                       ",0.02,cm/s^2,2\n" + "b_scaled.AT2," + b +
                                                       ",0.02,cm/s^2,0.5\n");
}

// A record that can no longer be read is reported and the others are written; when the index
// then fails too, its error still carries the record's failure.
TEST(ScaledRecordsTest, FailuresSurviveAnIndexError) {
  test::ScopedTempDir dir;
  const std::string gone = dir.File("gone.txt");
  const std::string b = dir.Write("b.txt", "1\n");
  std::vector<std::string> failures;
  WriteScaledRecords(dir.path().string(), TwoMembers(2), {gone, b}, Inputs(1), {gone, b}, failures);
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_NE(failures[0].find("gone.txt"), std::string::npos) << failures[0];
  EXPECT_EQ(test::ReadFile(dir.File("b_scaled.txt")), "0.5\n");

  const std::string index = dir.Write("index.csv", "1\n");
  const std::string index_error = "\"" + index + "\" is one of the records: index not written";
  const std::vector<std::string> sources{gone, b}, inputs{gone, b, index};
  failures.clear();
  EXPECT_ERROR_MESSAGE(
      WriteScaledRecords(dir.path().string(), TwoMembers(2), sources, Inputs(1), inputs, failures),
      index_error);
  EXPECT_EQ(failures.size(), 1u);
  try {
    WriteScaledRecords(dir.path().string(), TwoMembers(2), sources, Inputs(1), inputs);
    ADD_FAILURE() << "index written over an input";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), failures[0] + "\n" + index_error);
  }
  EXPECT_EQ(test::ReadFile(index), "1\n");
}

// index.csv quotes its file column as its source column: a name with a comma or a line break
// stays one field of one row.
TEST(ScaledRecordsTest, TheIndexQuotesTheCopysName) {
  test::ScopedTempDir dir;
  const std::string a = dir.Write("a,b.txt", "1\n");
  const std::string b = dir.Write("x\ny.txt", "2\n");
  std::vector<std::string> failures;
  WriteScaledRecords(dir.path().string(), TwoMembers(2), {a, b}, Inputs(1), {a, b}, failures);
  EXPECT_TRUE(failures.empty());
  EXPECT_EQ(test::ReadFile(dir.File("index.csv")),
            "file,source,dt,unit,scale\n\"a,b_scaled.txt\",\"" + a +
                "\",0.02,g,2\n\"x\ny_scaled.txt\",\"" + b + "\",0.02,g,0.5\n");
}

// A copy that cannot be written is named with the reason (not the record it was read from as if
// that failed), and the others are written.
TEST(ScaledRecordsTest, ACopyThatCannotBeWrittenIsNamed) {
  test::ScopedTempDir dir;
  const std::string a = dir.Write("a.txt", "1\n");
  const std::string b = dir.Write("b.txt", "2\n");
  std::filesystem::create_directory(dir.File("a_scaled.txt"));  // no file can be made there
  std::vector<std::string> failures;
  WriteScaledRecords(dir.path().string(), TwoMembers(2), {a, b}, Inputs(1), {a, b}, failures);
  ASSERT_EQ(failures.size(), 1u);
  const std::string copy = dir.File("a_scaled.txt");
  EXPECT_EQ(failures[0].rfind("Scaled copy \"" + copy + "\" of \"" + a + "\" not written: ", 0), 0u)
      << failures[0];
  EXPECT_NE(failures[0].find(copy + "\". "), std::string::npos) << failures[0];  // the reason
  EXPECT_EQ(test::ReadFile(dir.File("b_scaled.txt")), "1\n");
}

}  // namespace
}  // namespace nj

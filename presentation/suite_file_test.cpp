/*
 * Checks the suite file from both sides: the exact text written for a sample suite, and the
 * messages for texts that must be refused. The first test works on real files in a temporary
 * folder, since reading drops records that do not exist. Its steps build on each other: write,
 * read back, move the folder, then delete one record. The second test parses texts directly and
 * needs no file on disk.
 */
#include "presentation/suite_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "testing/test_support.h"

namespace nj {
namespace {

// A suite of three records, two in a folder below the file and one beside its folder.
SuiteFile Sample(const test::ScopedTempDir& dir) {
  // Options not set here keep their defaults, which the expected text also pins down: damping
  // 0.05, high factor limit 4 and scale 1.
  SuiteFile s;
  s.target = "gb50011,intensity=8,level=frequent,site=II,group=2";
  s.options.structure_periods = {1.2, 0.4};
  s.options.range = PeriodRange{0.1, 3};
  s.options.method = ScalingMethod::kPga;
  s.options.lift = true;
  s.options.components = 2;
  s.options.principal_first = true;
  s.options.select = 7;
  s.options.factor_low = 0.1;
  s.inputs.dt = 0.02;
  s.inputs.units = AccelerationUnit::kCentimetrePerSecondSquared;
  s.report = {"某项目 Tower A", "王工", "2027-01-01"};
  // The three cover no origin with a tick, an origin without a tick, and a path that must climb
  // out of the suite's folder. The paths are absolute, as the temporary folder gives them.
  s.records = {{dir.File("suite/rec/a.AT2"), true, std::nullopt},
               {dir.File("suite/rec/b.AT2"), false, SuiteOrigin::kAdjusted},
               {dir.File("other/c.txt"), true, SuiteOrigin::kArtificial}};
  return s;
}

TEST(SuiteFile, WrittenWithRelativePathsAndReadBack) {
  test::ScopedTempDir dir;
  std::filesystem::create_directories(dir.path() / "suite/rec");
  std::filesystem::create_directories(dir.path() / "other");
  // The content does not matter, because reading a suite only asks whether its records exist.
  for (const char* f : {"suite/rec/a.AT2", "suite/rec/b.AT2", "other/c.txt"}) dir.Write(f, "1\n");
  const SuiteFile s = Sample(dir);
  const std::string file = dir.File("suite/job.njsuite");
  const std::string text = SuiteFileText(s, file);
  // The whole text is compared, so the order of the keys, the indent and the last line break count
  // too. Whole values held as doubles show as 3.0 and 4.0, while the counts stay 2 and 7.
  EXPECT_EQ(text, R"({
  "format": "nj-sdof suite",
  "version": 1,
  "target": "gb50011,intensity=8,level=frequent,site=II,group=2",
  "options": {
    "structure_periods": [
      1.2,
      0.4
    ],
    "damping": 0.05,
    "range": [
      0.1,
      3.0
    ],
    "method": "pga",
    "pga": null,
    "lift": true,
    "rotd": false,
    "components": 2,
    "principal": "first",
    "select": 7,
    "factor_limits": [
      0.1,
      4.0
    ],
    "dt": 0.02,
    "units": "cm/s^2",
    "scale": 1.0
  },
  "report": {
    "project": "某项目 Tower A",
    "engineer": "王工",
    "date": "2027-01-01"
  },
  "records": [
    {
      "path": "rec/a.AT2",
      "ticked": true
    },
    {
      "path": "rec/b.AT2",
      "ticked": false,
      "origin": "adjusted"
    },
    {
      "path": "../other/c.txt",
      "ticked": true,
      "origin": "artificial"
    }
  ]
}
)");
  WriteSuiteFile(file, s);
  const OpenedSuiteFile back = ReadSuiteFile(file);
  EXPECT_TRUE(back.missing.empty());
  ASSERT_EQ(back.suite.records.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    // The paths come back absolute although they were stored relative, because the suite file
    // itself was named by an absolute path.
    EXPECT_EQ(back.suite.records[i].path, s.records[i].path);
    EXPECT_EQ(back.suite.records[i].ticked, s.records[i].ticked);
    EXPECT_EQ(back.suite.records[i].origin, s.records[i].origin);
  }
  EXPECT_EQ(back.suite.report.engineer, "王工");
  EXPECT_EQ(back.suite.inputs.units, AccelerationUnit::kCentimetrePerSecondSquared);
  EXPECT_EQ(back.suite.options.principal_first, true);
  EXPECT_EQ(back.suite.options.range->to, 3.0);
  // Read and written again: the same bytes.
  EXPECT_EQ(SuiteFileText(back.suite, file), text);

  // The folder moved with its records: the relative paths follow it. A record that did not
  // move with it is named, and the others kept.
  std::filesystem::rename(dir.path() / "suite", dir.path() / "moved");
  const OpenedSuiteFile moved = ReadSuiteFile(dir.File("moved/job.njsuite"));
  ASSERT_EQ(moved.suite.records.size(), 3u);
  EXPECT_EQ(moved.suite.records[0].path, dir.File("moved/rec/a.AT2"));
  std::filesystem::remove(dir.path() / "moved/rec/b.AT2");
  // The tick plays no part: b was saved unticked and is still named as missing. The third record
  // then takes the second place.
  const OpenedSuiteFile lost = ReadSuiteFile(dir.File("moved/job.njsuite"));
  EXPECT_EQ(lost.missing, std::vector<std::string>{dir.File("moved/rec/b.AT2")});
  ASSERT_EQ(lost.suite.records.size(), 2u);
  EXPECT_EQ(lost.suite.records[1].path, dir.File("other/c.txt"));
}

TEST(SuiteFile, NotASuiteFileIsRefused) {
  const std::string f = "x.njsuite";
  // A valid start up to the target, left open so that each case adds its own faulty rest.
  const std::string head = R"({"format": "nj-sdof suite", "version": 1, "target": "t",)";
  // The cases follow the order of the checks: JSON, format, version, options, then single values.
  // Each text stops at its first fault, so the later members it lacks are not reported.
  const struct {
    std::string text, message;
  } cases[] = {
      {"period,SA\n0.1,0.2\n",
       "Suite file \"x.njsuite\" is not an nj-sdof suite file: no JSON text (at byte 1)"},
      {"{\"records\": []}",
       "Suite file \"x.njsuite\" is not an nj-sdof suite file: it does not say \"format\": "
       "\"nj-sdof suite\""},
      {R"({"format": "nj-sdof suite", "version": 2})",
       "Suite file \"x.njsuite\" is of version 2; this program reads version 1 and earlier"},
      {head + R"( "records": []})", "Suite file \"x.njsuite\": \"options\" is missing"},
      {head + R"( "options": {"structure_periods": "1.2"}})",
       "Suite file \"x.njsuite\": \"options.structure_periods\" must be a list of periods"},
      {head + R"( "options": {"structure_periods": [1, -2]}})",
       "Suite file \"x.njsuite\": \"options.structure_periods\" must be a list of positive "
       "periods"},
      {head + R"( "options": {"structure_periods": [1], "damping": 1.5}})",
       "Suite file \"x.njsuite\": \"options.damping\" must be a ratio from 0 to below 1"},
  };
  for (const auto& c : cases) EXPECT_ERROR_MESSAGE(ParseSuiteFile(c.text, f), c.message);
}

}  // namespace
}  // namespace nj

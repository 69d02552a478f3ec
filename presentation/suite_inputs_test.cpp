#include "presentation/suite_inputs.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "testing/test_support.h"

namespace nj {
namespace {

// A loaded record standing for `path` without a file.
LoadedRecordPtr Loaded(const std::string& path) {
  auto r = std::make_shared<LoadedSuiteRecord>();
  r->scaled.name = path;
  return r;
}

std::vector<std::string> PathsOf(const std::vector<LoadedRecordPtr>& records) {
  std::vector<std::string> paths;
  for (const LoadedRecordPtr& r : records) paths.push_back(r->path());
  return paths;
}

// Groups of one, two and three over records some of which cannot be used ("x..."): a group
// with one is left out whole, its readable members named as partners, and an incomplete last
// group is left out unread.
TEST(RecordGroupsTest, GroupWithAFailureLeftOutWhole) {
  struct Case {
    std::size_t size;
    std::vector<std::string> paths;
    std::vector<std::string> kept, partners, loaded;
    std::size_t left_out;
  };
  const std::vector<Case> cases = {
      {1, {"a", "xb", "c"}, {"a", "c"}, {}, {"a", "xb", "c"}, 1},
      {2, {"a", "b", "xc", "d"}, {"a", "b"}, {"d"}, {"a", "b", "xc", "d"}, 2},
      {2, {"a", "b", "c"}, {"a", "b"}, {}, {"a", "b"}, 1},
      {3,
       {"xa", "b", "c", "d", "e", "f"},
       {"d", "e", "f"},
       {"b", "c"},
       {"xa", "b", "c", "d", "e", "f"},
       3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    std::vector<std::string> loaded;
    std::vector<std::size_t> progress;
    RecordGroupSteps steps;
    steps.progress = [&](std::size_t read) { progress.push_back(read); };
    const RecordGroups g = LoadRecordGroups(
        c.paths, c.size,
        [&](const std::string& path) -> LoadedRecordPtr {
          loaded.push_back(path);
          return path[0] == 'x' ? nullptr : Loaded(path);
        },
        steps);
    EXPECT_EQ(PathsOf(g.records), c.kept);
    EXPECT_EQ(g.partners, c.partners);
    EXPECT_EQ(loaded, c.loaded);
    EXPECT_EQ(g.left_out, c.left_out);
    EXPECT_FALSE(g.cancelled);
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), c.paths.size() / c.size * c.size);
  }
}

// Cancelled before the third record: the groups complete so far, nothing read after.
TEST(RecordGroupsTest, CancelStopsBeforeTheNextRecord) {
  int asked = 0;
  std::vector<std::string> loaded;
  RecordGroupSteps steps;
  steps.cancelled = [&] { return ++asked > 2; };
  const RecordGroups g = LoadRecordGroups(
      {"a", "b", "c", "d"}, 2,
      [&](const std::string& path) {
        loaded.push_back(path);
        return Loaded(path);
      },
      steps);
  EXPECT_TRUE(g.cancelled);
  EXPECT_EQ(PathsOf(g.records), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(loaded, (std::vector<std::string>{"a", "b"}));
}

// The member keeps the path, dt, unit and samples loaded, the file's event and station, and
// the file's origin unless one is given.
TEST(RecordGroupsTest, MemberOfALoadedRecord) {
  test::ScopedTempDir dir;
  const std::string a = dir.Write("a.txt", "1\n-2\n");
  SuiteInputOptions o;
  o.dt = 0.01;
  o.units = AccelerationUnit::kG;
  o.scale = 3;
  const LoadedSuiteRecord r = LoadSuiteRecord(a, o, true);
  EXPECT_EQ(r.path(), a);
  EXPECT_EQ(r.scale, 3);
  const SuiteRecord own = SuiteMemberOf(r, std::nullopt);
  EXPECT_EQ(own.name, a);
  EXPECT_EQ(own.samples, (std::vector<double>{3, -6}));
  EXPECT_EQ(own.dt, 0.01);
  EXPECT_EQ(own.unit, AccelerationUnit::kG);
  EXPECT_EQ(own.origin, SuiteOrigin::kRecorded);
  EXPECT_EQ(SuiteMemberOf(r, SuiteOrigin::kArtificial).origin, SuiteOrigin::kArtificial);
}

// A column given is the reader's: the second column of a three-column file without time.
TEST(RecordGroupsTest, ColumnGivenToTheReader) {
  test::ScopedTempDir dir;
  const std::string a = dir.Write("a.txt", "1 5 9\n2 6 10\n3 7 11\n");
  SuiteInputOptions o;
  o.dt = 0.01;
  o.column = 3;
  EXPECT_EQ(LoadSuiteRecord(a, o, false).scaled.samples, (std::vector<double>{9, 10, 11}));
}

// A given time step is the readers' range, 1e-06 to 10 s, for every front end: refused when a
// record that states none would take it (the suite window's field took 50 s), never for a
// record that states its own.
TEST(RecordGroupsTest, GivenTimeStepInTheReadersRange) {
  const struct {
    double dt;
    const char* error;  // nullptr: taken
  } cases[] = {
      {1e-6, nullptr},
      {10, nullptr},
      {50, "dt field takes a time step from 1e-06 to 10 s, not 50"},
      {9.9e-7, "dt field takes a time step from 1e-06 to 10 s, not 9.9e-07"},
      {0, "dt field takes a time step from 1e-06 to 10 s, not 0"},
      {-0.02, "dt field takes a time step from 1e-06 to 10 s, not -0.02"},
  };
  for (const auto& c : cases) {
    SuiteInputOptions o;
    o.dt = c.dt;
    o.dt_name = "dt field";
    if (c.error) {
      EXPECT_ERROR_MESSAGE(GivenDtAndUnit(std::nullopt, AccelerationUnit::kG, o), c.error);
    } else {
      EXPECT_EQ(GivenDtAndUnit(std::nullopt, AccelerationUnit::kG, o).dt, c.dt);
    }
    EXPECT_EQ(GivenDtAndUnit(0.01, AccelerationUnit::kG, o).dt, 0.01) << c.dt;
  }
}

}  // namespace
}  // namespace nj

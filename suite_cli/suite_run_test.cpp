// nj-sdof-suite run in the test's own process, its record files read through a reader that
// counts them.
#include "suite_cli/suite_run.h"

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "presentation/suite_inputs.h"
#include "records/record_reader.h"
#include "suite_cli/suite_options.h"
#include "testing/test_support.h"

namespace nj {
namespace {

std::map<std::string, int> reads;

Record CountingReader(const std::string& path, const RecordReadOptions& options) {
  ++reads[path];
  return ReadRecordFile(path, options);
}

// The counting reader for the test's scope.
class CountedReads {
 public:
  CountedReads() : before_(ReplaceRecordFileReader(&CountingReader)) { reads.clear(); }
  ~CountedReads() { ReplaceRecordFileReader(before_); }

 private:
  RecordFileReader before_;
};

using test::Lines;

// match --write-scaled reads each record file once: the copies are made from the samples the
// match loaded (a pair with --rotd, one by one without), and a copy is still the file's values
// times the scale and the factor.
TEST(SuiteRunTest, WriteScaledReadsEachRecordOnce) {
  for (const bool rotd : {false, true}) {
    SCOPED_TRACE(rotd ? "rotd" : "single");
    test::ScopedTempDir dir;
    const std::string a = dir.Write("a.txt", "0.1\n-0.3\n0.2\n0.05\n");
    const std::string b = dir.Write("b.txt", "-0.2\n0.1\n0.4\n-0.1\n");
    std::vector<std::string> args = {"match",
                                     "--target",
                                     "asce7,sds=1,sd1=0.6,tl=8",
                                     "--structure-periods",
                                     "0.1",
                                     "--units",
                                     "g",
                                     "--dt",
                                     "0.02",
                                     "--scale",
                                     "2",
                                     "--write-scaled",
                                     dir.File("out")};
    if (rotd) args.push_back("--rotd");
    args.push_back(a);
    args.push_back(b);
    CountedReads counted;
    std::ostringstream out, err;
    const int status = RunSuiteProgram(ParseSuiteOptions(args), out, err);
    EXPECT_EQ(status, 0) << err.str();
    EXPECT_EQ(reads, (std::map<std::string, int>{{a, 1}, {b, 1}}));
    const std::vector<std::string> index = Lines(test::ReadFile(dir.File("out/index.csv")));
    ASSERT_EQ(index.size(), 3u);
    EXPECT_EQ(index[1].substr(0, 13 + a.size() + 1), "a_scaled.txt," + a + ",");
    EXPECT_EQ(Lines(test::ReadFile(dir.File("out/a_scaled.txt"))).size(), 4u);
  }
}

}  // namespace
}  // namespace nj

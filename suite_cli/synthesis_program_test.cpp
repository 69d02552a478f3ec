// nj-sdof-suite generate and adjust run as a program: the records written, their origin read
// back, index.csv, the same bytes whatever --jobs, the refusals and their exit statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "records/record_reader.h"
#include "testing/program_run.h"
#include "testing/test_support.h"

namespace nj {
namespace {

using test::ProgramOutcome;
using test::RunProgram;

// Exercises generate and adjust through the built program: each test passes a command line to
// Suite, then examines the exit status, the two output streams and the files left in a temporary
// folder. Written records are read back with ReadRecordFile, so writer and reader are tested
// against each other. Many messages, file names and index rows are compared letter by letter, so
// rewording one in the program means changing it here as well.
const std::string kSample = std::string(NJ_TEST_DATA) + "/../../examples/GM1.TXT";
// The text contains commas, which is why the index rows below expect it between double quotes.
constexpr const char* kGb8 = "gb50011,intensity=8,level=frequent,site=II,group=1";

ProgramOutcome Suite(const std::vector<std::string>& args) {
  return RunProgram(NJ_SUITE_PROGRAM, args);
}

using test::Lines;

// Gives the largest absolute sample, or 0 for a record without samples. The value stays in long
// double until the end, so it is rounded to double just once.
double Peak(const Record& r) {
  long double p = 0;
  for (long double a : r.samples) p = std::max(p, std::abs(a));
  return static_cast<double>(p);
}

TEST(SynthesisProgram, GenerateWritesTheRecordsTheirOriginAndTheIndex) {
  const test::ScopedTempDir dir;
  const std::string out = dir.File("records");
  const auto r =
      Suite({"generate", "--target", kGb8, "--count", "2", "--seed", "3", "--output-dir", out});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  const std::vector<std::string> index = Lines(test::ReadFile(out + "/index.csv"));
  ASSERT_EQ(index.size(), 3u);
  EXPECT_EQ(index[0], "file,kind,seed,target,dt,unit,npts,pga_g,max_error,mean_error,iterations");
  // Seed 3 with a count of 2 gives seeds 3 and 4, one file and one index row each, in that order.
  for (int i = 0; i < 2; ++i) {
    const std::string seed = std::to_string(3 + i);
    const std::string file = "artificial_seed" + seed + ".AT2";
    // rfind with position 0 tests for a prefix, leaving the PGA, the errors and the iteration
    // count open. The 3001 samples are the default 30 s at 0.01 s, 3000 steps, plus the sample at
    // time zero.
    EXPECT_EQ(
        index[1 + i].rfind(file + ",artificial," + seed + ",\"" + kGb8 + "\",0.01,g,3001,", 0), 0u)
        << index[1 + i];
    const Record record = ReadRecordFile(out + "/" + file);
    EXPECT_EQ(record.origin, RecordOrigin::kArtificial);
    EXPECT_EQ(record.origin_note,
              std::string("ARTIFICIAL ACCELEROGRAM, target ") + kGb8 + ", seed " + seed);
    EXPECT_EQ(record.samples.size(), 3001u);
    EXPECT_EQ(record.dt, 0.01);
    EXPECT_EQ(record.unit, AccelerationUnit::kG);
    // GB 50011's 70 cm/s^2 for 8 degrees, frequent.
    EXPECT_NEAR(Peak(record), 70 / 980.665, 1e-15);
    EXPECT_NE(r.out.find(file), std::string::npos) << r.out;
  }
}

TEST(SynthesisProgram, SameSeedSameBytesWhateverTheJobs) {
  const test::ScopedTempDir dir;
  const std::vector<std::string> args = {"generate", "--target", kGb8, "--seed", "7"};
  // Runs the same command with another thread count in a folder of its own, so that both files
  // remain for the comparison.
  auto with = [&](const std::string& jobs, const std::string& sub) {
    std::vector<std::string> a = args;
    a.insert(a.end(), {"--jobs", jobs, "--output-dir", dir.File(sub)});
    const auto r = Suite(a);
    EXPECT_EQ(r.status, 0) << r.err;
    return test::ReadFile(dir.File(sub) + "/artificial_seed7.AT2");
  };
  const std::string one = with("1", "a"), five = with("5", "b");
  // Without this check two empty texts would compare equal and the test would pass with nothing
  // generated.
  EXPECT_FALSE(one.empty());
  EXPECT_EQ(one, five);
}

// Every format with room for the origin carries it, and the reader recognises it again.
TEST(SynthesisProgram, TheOriginIsReadBackFromEveryFormatThatCarriesIt) {
  const test::ScopedTempDir dir;
  for (const char* format : {"peer", "csv", "sap2000", "midas"}) {
    const std::string out = dir.File(format);
    // The short duration needs its own control periods: the longest, 2 s, is below a third of 8 s
    // (2.67 s), and the shortest, 0.1 s, is above four steps of 0.01 s. A control period of 6 s
    // would need at least 18 s.
    const auto r = Suite({"generate", "--target", kGb8, "--duration", "8", "--control", "0.1:2:20",
                          "--format", format, "--unit", "cm/s2", "--output-dir", out});
    ASSERT_EQ(r.status, 0) << format << ": " << r.err;
    // The folder is searched because the record's file name depends on the format; the index
    // beside it is no record and is skipped.
    for (const auto& entry : std::filesystem::directory_iterator(out)) {
      if (entry.path().filename() == "index.csv") continue;
      // The options are left at their defaults, so the origin has to be recognised from the file
      // alone.
      RecordReadOptions options;
      const Record record = ReadRecordFile(entry.path().string(), options);
      EXPECT_EQ(record.origin, RecordOrigin::kArtificial) << format;
      EXPECT_EQ(record.origin_note,
                std::string("ARTIFICIAL ACCELEROGRAM, target ") + kGb8 + ", seed 1")
          << format;
    }
  }
  const std::string out = dir.File("adjusted");
  const auto r = Suite(
      {"adjust", "--target", kGb8, "--dt", "0.02", "--units", "g", "--output-dir", out, kSample});
  ASSERT_EQ(r.status, 0) << r.err;
  const Record record = ReadRecordFile(out + "/GM1_adjusted.AT2");
  EXPECT_EQ(record.origin, RecordOrigin::kAdjusted);
  // The note names the source by its file name, without the folder.
  EXPECT_EQ(record.origin_note,
            std::string("ADJUSTED ACCELEROGRAM, GM1.TXT matched to target ") + kGb8);
  EXPECT_NE(r.out.find("before"), std::string::npos);
  EXPECT_NE(r.out.find("correlation with the scaled original"), std::string::npos);
  const std::vector<std::string> index = Lines(test::ReadFile(out + "/index.csv"));
  ASSERT_EQ(index.size(), 2u);
  // The two commas after "adjusted" enclose the seed column, which is empty for a record that was
  // not generated from a seed.
  EXPECT_EQ(
      index[1].rfind(std::string("GM1_adjusted.AT2,adjusted,,\"") + kGb8 + "\",0.02,g,2000,", 0),
      0u)
      << index[1];
}

TEST(SynthesisProgram, AToleranceNotReachedIsReportedAndNotWritten) {
  const test::ScopedTempDir dir;
  const std::string out = dir.File("records");
  // Two iterations are too few for a tolerance of 0.001, so the run has to end without an
  // acceptable record. The message shows that tolerance as 0.1 %, and the 5.0 % beside it is the
  // default mean tolerance of 0.05.
  const auto r = Suite({"generate", "--target", kGb8, "--tolerance", "0.001", "--max-iterations",
                        "2", "--output-dir", out});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("nj-sdof-suite: seed 1: the spectrum stays "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("after 2 iterations, beyond the tolerance of 0.1 % (mean 5.0 %): not "
                       "written"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(std::filesystem::exists(out + "/artificial_seed1.AT2"));
  // The index is still written, but holds only its header line.
  EXPECT_EQ(Lines(test::ReadFile(out + "/index.csv")).size(), 1u);
}

TEST(SynthesisProgram, RefusalsAndUsageErrors) {
  const test::ScopedTempDir dir;
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string first_line;
  };
  const std::string out = dir.File("o");
  // The last two cases turn on the length and step of the record: 12 s / 3 = 4 s is less than the
  // 6 s control period, and 4 x 0.02 s = 0.08 s is more than 0.05 s. They end with status 2, just
  // like a mistyped option.
  const std::vector<Case> cases = {
      {{"generate", "--output-dir", out}, 2, "nj-sdof-suite: generate needs --target SPEC"},
      {{"generate", "--target", kGb8}, 2, "nj-sdof-suite: generate needs --output-dir DIR"},
      {{"generate", "--target", kGb8, "--pga", "keep", "--output-dir", out},
       2,
       "nj-sdof-suite: --pga keep is for adjust: generate takes G, code or spectrum"},
      {{"adjust", "--target", kGb8, "--seed", "2", "--output-dir", out, kSample},
       2,
       "nj-sdof-suite: --seed is not an option of the adjust verb"},
      {{"adjust", "--target", kGb8, "--output-dir", out}, 2, "nj-sdof-suite: no record given"},
      {{"generate", "--target", kGb8, "--format", "wav", "--output-dir", out},
       2,
       "nj-sdof-suite: --format takes plain, csv, peer, pkpm, sap2000, midas or opensees, not "
       "'wav'"},
      {{"generate", "--target", kGb8, "--duration", "12", "--output-dir", out},
       2,
       "nj-sdof-suite: The control period 6 s is longer than a third of the record's 12 s: a "
       "longer duration or shorter control periods."},
      {{"generate", "--target", kGb8, "--dt", "0.02", "--control", "0.05,1", "--output-dir", out},
       2,
       "nj-sdof-suite: The control period 0.05 s is shorter than 4 time steps (0.08 s): a "
       "shorter dt or longer control periods."},
  };
  for (const Case& c : cases) {
    const auto r = Suite(c.args);
    EXPECT_EQ(r.status, c.status) << c.first_line;
    const std::vector<std::string> lines = Lines(r.err);
    // Has to stop the test here, since lines[0] below does not exist when nothing was written to
    // the error stream.
    ASSERT_FALSE(lines.empty()) << c.first_line;
    EXPECT_EQ(lines[0], c.first_line);
  }
}

// No file the run writes replaces an input: a record named as an output takes the next free
// name, and an index.csv that is an input (the target's file here) stops the run before any
// work (the target's file was overwritten by the record or by the index before).
TEST(SynthesisProgram, NoWrittenFileReplacesAnInput) {
  const test::ScopedTempDir dir;
  // Pairs of period and value from 0.04 to 6 s, so the control periods of 0.1 to 1 s used below
  // lie inside the table.
  const std::string target = "0.04 0.2\n1 0.3\n6 0.1\n";
  // The target's file bears the very name the record of seed 1, the default, would get.
  const std::string as_record = dir.Write("artificial_seed1.AT2", target);
  auto r = Suite({"generate", "--target", "file=" + as_record, "--duration", "10", "--control",
                  "0.1:1:10", "--output-dir", dir.path().string()});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::ReadFile(as_record), target);
  EXPECT_EQ(ReadRecordFile(dir.File("artificial_seed1_2.AT2")).origin, RecordOrigin::kArtificial);
  // The index must list the name actually used, not the one first intended.
  EXPECT_EQ(Lines(test::ReadFile(dir.File("index.csv")))[1].rfind("artificial_seed1_2.AT2,", 0),
            0u);

  const test::ScopedTempDir other;
  const std::string as_index = other.Write("index.csv", target);
  r = Suite({"generate", "--target", "file=" + as_index, "--duration", "10", "--control",
             "0.1:1:10", "--output-dir", other.path().string()});
  EXPECT_EQ(r.status, 2);
  // The same path appears twice because the index to be written and the input are one file.
  EXPECT_EQ(Lines(r.err)[0], "nj-sdof-suite: --output-dir '" + as_index + "' is the input '" +
                                 as_index + "': choose another file");
  EXPECT_EQ(test::ReadFile(as_index), target);
  // With no record in the folder, the refusal is shown to come before anything was generated.
  EXPECT_FALSE(std::filesystem::exists(other.File("artificial_seed1.AT2")));

  // adjust: a record and a copy of it under the name its adjusted file would take.
  const test::ScopedTempDir third;
  const std::string sample = test::ReadFile(kSample);
  const std::string a = third.Write("a.txt", sample);
  // This is the name the adjusted a.txt would take, and it is an input itself. So a.txt goes to
  // a_adjusted_2.AT2, while this file's own result finds a_adjusted_adjusted.AT2 free.
  const std::string a_adjusted = third.Write("a_adjusted.AT2", sample);
  r = Suite({"adjust", "--target", kGb8, "--dt", "0.01", "--units", "g", "--output-dir",
             third.path().string(), a, a_adjusted});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(test::ReadFile(a_adjusted), sample);
  EXPECT_EQ(ReadRecordFile(third.File("a_adjusted_2.AT2")).origin, RecordOrigin::kAdjusted);
  EXPECT_EQ(ReadRecordFile(third.File("a_adjusted_adjusted.AT2")).origin, RecordOrigin::kAdjusted);
}

}  // namespace
}  // namespace nj

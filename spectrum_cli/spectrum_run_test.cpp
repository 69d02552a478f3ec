#include "spectrum_cli/spectrum_run.h"

#include <gtest/gtest.h>

#include "cli/text_output.h"

namespace nj {
namespace {

// The progress line is drawn in place on the error stream ("\r", the text, clear to the end of
// the line) and wiped before an error message and at the end, so the terminal is left clean.
TEST(SpectrumRun, ProgressLineIsRedrawnInPlaceAndWiped) {
  SpectrumProgramOptions o;
  o.periods = {0.5, 1};
  o.dt = 0.01;
  o.records = {NJ_TEST_DATA "/spectrum/plain.txt", NJ_TEST_DATA "/spectrum/nowhere.txt",
               NJ_TEST_DATA "/spectrum/plain_h2.txt"};
  cli::StringOutput out, err;
  EXPECT_EQ(
      RunSpectrumProgram(o, out, err, cli::ProgressStyle::kInPlace, std::chrono::milliseconds(0)),
      1);
  const std::string e = err.str();
  EXPECT_NE(e.find("\r1/3 records, about "), std::string::npos) << e;
  EXPECT_NE(e.find(" s left\x1b[K"), std::string::npos) << e;
  EXPECT_NE(e.find("\r\x1b[Knj-sdof-spectrum: Record file \""), std::string::npos) << e;
  EXPECT_NE(e.find("\r3/3 records"), std::string::npos) << e;
  EXPECT_EQ(e.substr(e.size() - 4), "\r\x1b[K");

  cli::StringOutput quiet;
  RunSpectrumProgram(o, out, quiet, cli::ProgressStyle::kNone, std::chrono::milliseconds(0));
  EXPECT_EQ(quiet.str().find('\r'), std::string::npos);
}

// --progress with an error stream that is no terminal: whole lines, no control characters.
TEST(SpectrumRun, ProgressLinesForAFileOrAPipe) {
  SpectrumProgramOptions o;
  o.periods = {0.5, 1};
  o.dt = 0.01;
  o.records = {NJ_TEST_DATA "/spectrum/plain.txt", NJ_TEST_DATA "/spectrum/plain_h2.txt"};
  cli::StringOutput out, err;
  EXPECT_EQ(RunSpectrumProgram(o, out, err, cli::ProgressStyle::kLines,
                               std::chrono::milliseconds(0), std::chrono::milliseconds(0)),
            0);
  const std::string e = err.str();
  EXPECT_NE(e.find("nj-sdof-spectrum: 1/2 records, 50 %, about "), std::string::npos) << e;
  EXPECT_NE(e.find("nj-sdof-spectrum: 2/2 records, 100 %, about 0 s left\n"), std::string::npos)
      << e;
  EXPECT_EQ(e.find_first_of("\r\x1b"), std::string::npos) << e;
}

}  // namespace
}  // namespace nj

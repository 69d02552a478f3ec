#include "cli/text_output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "cli/program_exit.h"
#include "testing/test_support.h"

namespace nj::cli {
namespace {

using test::ReadFile;
using test::ScopedTempDir;

// Every byte reaches the file, in order, over writes of any size (one larger than a pipe or a
// page cache chunk takes at once).
TEST(TextOutputTest, DescriptorWritesEveryByte) {
  ScopedTempDir dir;
  const std::string path = dir.File("out.csv");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  std::string large(3 << 20, 'x');
  for (std::size_t i = 0; i < large.size(); i += 4093) large[i] = static_cast<char>('a' + i % 26);
  {
    DescriptorOutput out(fd);
    EXPECT_TRUE(out.Put("header\n"));
    EXPECT_TRUE(out.Put(""));
    EXPECT_TRUE(out.Put(large));
    EXPECT_TRUE(out.Flush());
  }
  ::close(fd);
  EXPECT_EQ(ReadFile(path), "header\n" + large);
}

// A refused write (a full device, a closed or read-only descriptor) fails, and the output stays
// failed as a stream does: nothing later is written, nor reported as written.
TEST(TextOutputTest, RefusedWriteStaysFailed) {
  ScopedTempDir dir;
  const std::string path = dir.Write("in.txt", "");
  const int full = ::open("/dev/full", O_WRONLY);
  const int read_only = ::open(path.c_str(), O_RDONLY);
  ASSERT_GE(full, 0);
  ASSERT_GE(read_only, 0);
  for (const int fd : {full, read_only, 1000}) {
    SCOPED_TRACE(fd);
    DescriptorOutput out(fd);
    EXPECT_FALSE(out.Put("x"));
    EXPECT_FALSE(out.Put(""));
    EXPECT_FALSE(out.Flush());
    EXPECT_ERROR_MESSAGE(WriteChecked(out, "y"), "Stream write error");
    StringOutput err;
    EXPECT_EQ(ShowHelp("Usage: prog\n", out, err, "prog: "), kExitFailed);
    EXPECT_EQ(err.str(), "prog: Stream write error.\n");
  }
  ::close(full);
  ::close(read_only);
  EXPECT_EQ(ReadFile(path), "");
}

}  // namespace
}  // namespace nj::cli

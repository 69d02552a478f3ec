/*
 * Runs ReadWholeFile on real files and checks that contents come back byte for byte and that
 * refusals carry the exact message. The fixture gives each test its own temporary folder and
 * removes it with its contents afterwards. Refusal tests go through MessageOf, which turns the
 * thrown Error into text to compare.
 */
#include "platform/file_read.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/error.h"

namespace nj {
namespace {

class FileReadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string; afterwards it
    // holds the folder's real name.
    std::string pattern = ::testing::TempDir() + "nj_file_read_XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string MessageOf(const std::string& path) {
    try {
      ReadWholeFile(path);
    } catch (const Error& e) {
      return e.what();
    }
    return "(no error)";
  }
  std::string dir_;
};

TEST_F(FileReadTest, ReadsARegularFileWhole) {
  const std::string path = dir_ + "/GM1.TXT";
  // The explicit length 5 keeps the NUL and the 0xFF after it; without it the string would end at
  // "1\r\n".
  const std::string bytes = std::string("1\r\n\0\xFF", 5) + std::string(100000, '7');
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_EQ(ReadWholeFile(path).View(), bytes);
  // Reopening truncates the file to 0 bytes, so the reader takes its 4096-byte starting buffer and
  // stops at the first read.
  std::ofstream(path, std::ios::binary).close();
  EXPECT_EQ(ReadWholeFile(path).size, 0u);
}

// Neither a FIFO without a writer nor an endless device is waited for or read.
TEST_F(FileReadTest, RefusesWhatIsNotARegularFile) {
  const std::string fifo = dir_ + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::filesystem::create_directory(dir_ + "/folder");
  EXPECT_EQ(MessageOf(fifo), "Cannot open file \"" + fifo + "\". Not a regular file");
  EXPECT_EQ(MessageOf("/dev/zero"), "Cannot open file \"/dev/zero\". Not a regular file");
  EXPECT_EQ(MessageOf(dir_ + "/folder"),
            "Cannot open file \"" + dir_ + "/folder\". Is a directory");
  EXPECT_EQ(MessageOf(dir_ + "/missing"),
            "Cannot open file \"" + dir_ + "/missing\". No such file or directory");
}

// A sparse file far larger than the machine's memory is refused with its size before a byte
// of it is read.
TEST_F(FileReadTest, AFileTooLargeForMemoryIsRefusedWithItsSize) {
  const std::string path = dir_ + "/huge.txt";
  const off_t size = off_t{1} << 40;
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  // Extends the file without writing data; the result is kept so that fd is closed before a skip.
  const bool made = ftruncate(fd, size) == 0;
  close(fd);
  if (!made) GTEST_SKIP() << "this file system holds no 1 TiB sparse file";
  EXPECT_EQ(MessageOf(path),
            "The file \"" + path + "\" is too large for the memory available: 1099511627776 bytes");
}

}  // namespace
}  // namespace nj

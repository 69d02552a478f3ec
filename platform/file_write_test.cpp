/*
 * Drives the file writer against ordinary files and folders and checks what is left on disk:
 * contents, mode bits and the names in the folder. Cases work in a scratch folder under a fixed
 * umask, so expected modes are exact and a leftover temporary shows up as an extra name. Failures
 * part-way through a write come from hook functions passed in place of the system call, which
 * makes a full disk or an interrupt repeatable. Cases that depend on refused permissions are
 * skipped for root.
 */
#include "platform/file_write.h"

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "platform/error.h"
#include "testing/test_support.h"

namespace nj {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;

void PutFile(const fs::path& path, const std::string& bytes) { test::WriteFile(path, bytes); }

// Gives the error text of one whole-file write, or "(no error)" when it succeeds, so success and
// failure are checked alike. A null hook goes through the public WriteWholeFile; otherwise the
// hook replaces the system call.
std::string MessageOf(const std::string& path, std::string_view bytes,
                      detail::WriteChunkHook hook = nullptr) {
  return test::ErrorMessageOf([&] {
    if (hook)
      detail::WriteWholeFileWith(path, bytes, hook);
    else
      WriteWholeFile(path, bytes);
  });
}

class FileWriteTest : public ::testing::Test {
 protected:
  // The umask belongs to the whole process and decides the mode of new files, so it is pinned here
  // and put back in TearDown for later tests.
  void SetUp() override { old_umask_ = umask(022); }
  void TearDown() override { umask(old_umask_); }
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) names.insert(e.path().filename().string());
    return names;
  }

  test::ScopedTempDir tmp_;
  // Initialised from tmp_, so it must stay declared after it.
  const fs::path dir_ = tmp_.path();
  mode_t old_umask_ = 0;
};

TEST_F(FileWriteTest, CreatesTheFileWithTheUsualMode) {
  const fs::path file = dir_ / "report.txt";
  // The length is given because the text holds a zero byte: 6 bytes before it, the zero, 6 for
  // "binary" and 1 for 0xFF make 14. Without it the string would end after "line\r\n".
  const std::string bytes("line\r\n\0binary\xFF", 14);
  WriteWholeFile(file.string(), bytes);
  EXPECT_EQ(ReadFile(file), bytes);
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);  // 0666 less the umask 022
  EXPECT_EQ(Entries(), std::set<std::string>{"report.txt"});
}

TEST_F(FileWriteTest, ReplacesAnExistingFileAndKeepsItsMode) {
  const fs::path file = dir_ / "report.txt";
  PutFile(file, std::string(1000, 'x'));
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  // Going from 1000 bytes to 5 shows that no tail of the longer file survives.
  WriteWholeFile(file.string(), "short");
  EXPECT_EQ(ReadFile(file), "short");
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Empty input still replaces the file, leaving it with length 0.
  WriteWholeFile(file.string(), "");
  EXPECT_EQ(fs::file_size(file), 0u);
  EXPECT_EQ(Entries(), std::set<std::string>{"report.txt"});
}

TEST_F(FileWriteTest, WritesThroughASymbolicLinkAndKeepsTheLink) {
  fs::create_directory(dir_ / "real");
  PutFile(dir_ / "real" / "target.txt", "old");
  // The link's text is relative, so it must be resolved from the folder holding the link, not from
  // the current folder of the process.
  fs::create_symlink("real/target.txt", dir_ / "link.txt");
  WriteWholeFile((dir_ / "link.txt").string(), "new");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.txt"));
  EXPECT_EQ(ReadFile(dir_ / "real" / "target.txt"), "new");
  EXPECT_EQ(Entries(), (std::set<std::string>{"link.txt", "real"}));
}

TEST_F(FileWriteTest, StreamedPiecesReplaceTheFileOnlyAtCommit) {
  const fs::path file = dir_ / "report.txt";
  PutFile(file, "the previous report");
  // Pieces below, at and above the writer's gathering size, in one stream.
  std::string expected;
  {
    FileWriter writer(file.string());
    for (const std::size_t size : {1u, 100u, 65536u, 3u, 200000u, 65535u, 0u, 7u}) {
      // The letter follows from the offset where the piece starts: offset 0 gives 'a', 1 gives
      // 'b', 101 gives 'x' (101 % 26 = 23). Neighbouring non-empty pieces differ, so a lost or
      // swapped piece changes the result.
      const std::string piece(size, static_cast<char>('a' + expected.size() % 26));
      writer.Write(piece);
      expected += piece;
      EXPECT_EQ(ReadFile(file), "the previous report");
    }
    writer.Commit();
  }
  EXPECT_EQ(ReadFile(file), expected);
  EXPECT_EQ(Entries(), std::set<std::string>{"report.txt"});
}

TEST_F(FileWriteTest, AWriterEndedWithoutCommitLeavesTheOldFileAndNoTemporary) {
  const fs::path file = dir_ / "report.txt";
  PutFile(file, "the previous report");
  {
    FileWriter writer(file.string());
    writer.Write(std::string(300000, 'x'));
    EXPECT_EQ(Entries().size(), 2u);  // the temporary beside it
  }
  EXPECT_EQ(ReadFile(file), "the previous report");
  EXPECT_EQ(Entries(), std::set<std::string>{"report.txt"});
  {
    // The same with no earlier file: the target name itself must not appear either.
    FileWriter writer((dir_ / "new.txt").string());
    writer.Write("abandoned");
  }
  EXPECT_EQ(Entries(), std::set<std::string>{"report.txt"});
}

TEST_F(FileWriteTest, FilesThatCannotBeCreated) {
  PutFile(dir_ / "plain", "a regular file");
  fs::create_directory(dir_ / "folder");
  const std::string d = dir_.string();
  struct Case {
    std::string path, message;
  };
  const Case cases[] = {
      {d + "/missing/report.txt",
       "Cannot create file \"" + d + "/missing/report.txt\". No such file or directory"},
      {d + "/plain/report.txt",
       "Cannot create file \"" + d + "/plain/report.txt\". Not a directory"},
      {d + "/folder", "Cannot create file \"" + d + "/folder\". Is a directory"},
      // A relative name is shown as the full path it stands for, without resolving links.
      {"nj-no-such-folder/report.txt",
       "Cannot create file \"" + (fs::current_path() / "nj-no-such-folder/report.txt").string() +
           "\". No such file or directory"},
  };
  for (const Case& c : cases) EXPECT_EQ(MessageOf(c.path, "text"), c.message);
  EXPECT_EQ(ReadFile(dir_ / "plain"), "a regular file");
  EXPECT_EQ(Entries(), (std::set<std::string>{"folder", "plain"}));
}

TEST_F(FileWriteTest, NoPermission) {
  if (geteuid() == 0) GTEST_SKIP() << "permission checks always pass for root";
  fs::create_directory(dir_ / "locked");
  PutFile(dir_ / "locked" / "old.txt", "old");
  // Locked only after old.txt is in place, since the folder then takes no new names.
  ASSERT_EQ(chmod((dir_ / "locked").c_str(), 0555), 0);
  PutFile(dir_ / "readonly.txt", "keep");
  ASSERT_EQ(chmod((dir_ / "readonly.txt").c_str(), 0444), 0);
  const std::string d = dir_.string();
  EXPECT_EQ(MessageOf(d + "/locked/new.txt", "x"),
            "Cannot create file \"" + d + "/locked/new.txt\". Permission denied");
  // The folder here does accept a rename, so the kernel alone would let the file be replaced. The
  // writer must still refuse because the file itself is not writable.
  EXPECT_EQ(MessageOf(d + "/readonly.txt", "x"),
            "Cannot create file \"" + d + "/readonly.txt\". Permission denied");
  EXPECT_EQ(ReadFile(dir_ / "readonly.txt"), "keep");
}

// Write hooks standing in for the system call.
ssize_t DiskFullAfterTenBytes(int fd, const void* data, std::size_t size) {
  // The file offset serves as the count of bytes written, so the hook keeps no state and starts
  // afresh with each new file. For 100 bytes, the first call writes 10 and the next finds offset
  // 10 and fails.
  const off_t at = lseek(fd, 0, SEEK_CUR);
  if (at >= 10) {
    errno = ENOSPC;
    return -1;
  }
  return write(fd, data, std::min<std::size_t>(size, static_cast<std::size_t>(10 - at)));
}
// A result of 0 sets no errno; the writer must report it as an error, as retrying would never end.
ssize_t NoProgress(int, const void*, std::size_t) { return 0; }
ssize_t ThreeBytesAtATimeWithInterrupts(int fd, const void* data, std::size_t size) {
  // Flips on each call, so calls alternate between EINTR and a write of at most 3 bytes, beginning
  // with EINTR.
  static bool interrupt = false;
  interrupt = !interrupt;
  if (interrupt) {
    errno = EINTR;
    return -1;
  }
  return write(fd, data, std::min<std::size_t>(size, 3));
}

TEST_F(FileWriteTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  const fs::path file = dir_ / "report.txt";
  for (const detail::WriteChunkHook hook : {&DiskFullAfterTenBytes, &NoProgress}) {
    // Restored for each hook, so both start from the same earlier file.
    PutFile(file, "the previous report");
    EXPECT_EQ(MessageOf(file.string(), std::string(100, 'n'), hook), "Stream write error");
    EXPECT_EQ(ReadFile(file), "the previous report");
    EXPECT_EQ(Entries(), std::set<std::string>{"report.txt"});
  }
  // Without an earlier file, a failed write leaves none.
  fs::remove(file);
  EXPECT_EQ(MessageOf(file.string(), std::string(100, 'n'), &DiskFullAfterTenBytes),
            "Stream write error");
  EXPECT_TRUE(Entries().empty());
}

TEST_F(FileWriteTest, ShortWritesAndInterruptsAreResumed) {
  const fs::path file = dir_ / "report.txt";
  const std::string bytes = "0123456789abcdefghijklmnopqrstuvwxyz";
  // The 36 bytes need 12 short writes, each preceded by an interrupt. Resuming at the wrong offset
  // would repeat or drop characters.
  detail::WriteWholeFileWith(file.string(), bytes, &ThreeBytesAtATimeWithInterrupts);
  EXPECT_EQ(ReadFile(file), bytes);
}

// A file we may write, in a folder that takes no new file: it is rewritten in place, and a
// write failing part-way leaves what was written.
TEST_F(FileWriteTest, WritableFileInALockedFolderIsRewrittenInPlace) {
  if (geteuid() == 0) GTEST_SKIP() << "permission checks always pass for root";
  fs::create_directory(dir_ / "locked");
  const fs::path file = dir_ / "locked" / "old.txt";
  PutFile(file, "the previous report, longer than the new one");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  ASSERT_EQ(chmod((dir_ / "locked").c_str(), 0555), 0);

  EXPECT_EQ(MessageOf(file.string(), "new"), "(no error)");
  // The old text was longer, so this also proves that the file is cut to its new length.
  EXPECT_EQ(ReadFile(file), "new");
  struct stat st;
  ASSERT_EQ(stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);

  EXPECT_EQ(MessageOf(file.string(), std::string(100, 'n'), &DiskFullAfterTenBytes),
            "Stream write error");
  // The hook let 10 bytes through over the 3 of "new", so the earlier text is gone, unlike a
  // failure while writing a temporary file.
  EXPECT_EQ(ReadFile(file), std::string(10, 'n'));
  // Counted directly because Entries() lists only dir_, not this subfolder.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_ / "locked"), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace nj

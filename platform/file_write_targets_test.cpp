// The safe writer against targets it did not make: devices, FIFOs, open files, other users'
// links and files, hard links, a full disk, signals and the file-size limit. Cases that need
// another user run in a child process that becomes "nobody" (only when the tests run as root);
// cases that need root skip otherwise.
#include <errno.h>
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

#include "platform/error.h"
#include "platform/file_write.h"
#include "testing/test_support.h"

namespace nj {
namespace {

namespace fs = std::filesystem;

using test::ReadFile;
using test::WriteFile;

std::string MessageOf(const std::function<void()>& write) {
  try {
    write();
  } catch (const Error& e) {
    return e.what();
  }
  return "(no error)";
}

std::string WriteMessage(const fs::path& path, std::string_view bytes) {
  return MessageOf([&] { WriteWholeFile(path.string(), bytes); });
}

struct stat StatOf(const fs::path& path) {
  struct stat st = {};
  EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
  return st;
}

uid_t NobodyUid() { return getpwnam("nobody")->pw_uid; }
gid_t NogroupGid() { return getpwnam("nobody")->pw_gid; }

// Runs body in a child process as the user nobody and returns the text it gives back.
std::string AsNobody(const std::function<std::string()>& body) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return "(no pipe)";
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    std::string result = "(cannot become nobody)";
    if (setgroups(0, nullptr) == 0 && setresgid(NogroupGid(), NogroupGid(), NogroupGid()) == 0 &&
        setresuid(NobodyUid(), NobodyUid(), NobodyUid()) == 0)
      result = body();
    if (write(pipe_fds[1], result.data(), result.size()) < 0) _exit(2);
    _exit(0);
  }
  close(pipe_fds[1]);
  std::string result;
  char buf[4096];
  ssize_t n;
  while ((n = read(pipe_fds[0], buf, sizeof buf)) > 0) result.append(buf, static_cast<size_t>(n));
  close(pipe_fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return result;
}

class FileWriteTargetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "nj-write-target-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Other users (nobody, in the child processes) may reach what the tests put here.
    ASSERT_EQ(chmod(dir_.c_str(), 0755), 0);
  }
  void TearDown() override {
    if (mounted_) umount2((dir_ / "disk").c_str(), MNT_DETACH);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::set<std::string> Entries(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
    return names;
  }
  // A sticky folder that everyone may write, owned by the user running the tests.
  fs::path StickyFolder() {
    const fs::path sticky = dir_ / "sticky";
    fs::create_directory(sticky);
    EXPECT_EQ(chmod(sticky.c_str(), 01777), 0);
    return sticky;
  }

  fs::path dir_;
  bool mounted_ = false;
};

// A device, a FIFO and an open file behind /proc are written into, never replaced by a
// regular file.
TEST_F(FileWriteTargetTest, WhatIsNotARegularFileIsWrittenIntoDirectly) {
  ASSERT_EQ(WriteMessage("/dev/null", "report"), "(no error)");
  EXPECT_TRUE(S_ISCHR(StatOf("/dev/null").st_mode));
  fs::create_symlink("/dev/null", dir_ / "null-link");
  ASSERT_EQ(WriteMessage(dir_ / "null-link", "report"), "(no error)");
  EXPECT_TRUE(S_ISCHR(StatOf("/dev/null").st_mode));

  const fs::path fifo = dir_ / "chart.bmp";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int reader = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  ASSERT_EQ(WriteMessage(fifo, "BM through a pipe"), "(no error)");
  char buf[64] = {};
  EXPECT_EQ(read(reader, buf, sizeof buf), 17);
  EXPECT_STREQ(buf, "BM through a pipe");
  close(reader);
  EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));

  // Standard output redirected to a file: the report follows what was already written.
  const fs::path out = dir_ / "out.txt";
  const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_EQ(write(fd, "texts\n", 6), 6);
  const ino_t inode = StatOf(out).st_ino;
  ASSERT_EQ(WriteMessage("/dev/fd/" + std::to_string(fd), "report"), "(no error)");
  close(fd);
  EXPECT_EQ(ReadFile(out), "texts\nreport");
  EXPECT_EQ(StatOf(out).st_ino, inode);
  EXPECT_EQ(Entries(dir_), (std::set<std::string>{"chart.bmp", "null-link", "out.txt"}));
}

TEST_F(FileWriteTargetTest, ASocketCannotBeCreated) {
  const fs::path path = dir_ / "socket";
  const int s = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(WriteMessage(path, "x"),
            "Cannot create file \"" + path.string() + "\". No such device or address");
  close(s);
  EXPECT_TRUE(S_ISSOCK(StatOf(path).st_mode));
}

// A file with other names is rewritten in place, so that every name sees the new report.
TEST_F(FileWriteTargetTest, AHardLinkedFileIsWrittenInPlace) {
  const fs::path file = dir_ / "report.txt";
  WriteFile(file, "the previous report, longer than the new one");
  ASSERT_EQ(chmod(file.c_str(), 0640), 0);
  fs::create_hard_link(file, dir_ / "copy.txt");
  const ino_t inode = StatOf(file).st_ino;
  {
    FileWriter writer(file.string());
    writer.Write("new ");
    writer.Write("report");
    EXPECT_EQ(ReadFile(file), "the previous report, longer than the new one");
    writer.Commit();
  }
  EXPECT_EQ(ReadFile(dir_ / "copy.txt"), "new report");
  EXPECT_EQ(StatOf(file).st_ino, inode);
  EXPECT_EQ(StatOf(file).st_mode & 07777, 0640u);
  EXPECT_EQ(Entries(dir_), (std::set<std::string>{"copy.txt", "report.txt"}));
  // Abandoned before Commit: untouched.
  { FileWriter(file.string()).Write("abandoned"); }
  EXPECT_EQ(ReadFile(file), "new report");
}

// A link that another user planted in a sticky world-writable folder is not followed, as the
// kernel would not follow it; links of the folder's owner or of the writer are.
TEST_F(FileWriteTargetTest, LinksInAStickyFolderAreFollowedOnlyAsTheKernelWould) {
  if (geteuid() != 0) GTEST_SKIP() << "needs files of another user, made by root";
  const fs::path sticky = StickyFolder();
  const fs::path private_file = dir_ / "private.txt";
  WriteFile(private_file, "secret");
  const fs::path link = sticky / "report.txt";
  fs::create_symlink(private_file, link);
  ASSERT_EQ(lchown(link.c_str(), NobodyUid(), NogroupGid()), 0);
  EXPECT_EQ(WriteMessage(link, "overwritten"),
            "Cannot create file \"" + link.string() + "\". Permission denied");
  EXPECT_EQ(ReadFile(private_file), "secret");
  EXPECT_TRUE(fs::is_symlink(link));

  // Nobody follows their own link there.
  const fs::path theirs = dir_ / "theirs.txt";
  WriteFile(theirs, "old");
  ASSERT_EQ(chown(theirs.c_str(), NobodyUid(), NogroupGid()), 0);
  ASSERT_EQ(chown(dir_.c_str(), NobodyUid(), NogroupGid()), 0);
  fs::remove(link);
  fs::create_symlink(theirs, link);
  ASSERT_EQ(lchown(link.c_str(), NobodyUid(), NogroupGid()), 0);
  EXPECT_EQ(AsNobody([&] { return WriteMessage(link, "by nobody"); }), "(no error)");
  EXPECT_EQ(ReadFile(theirs), "by nobody");

  // The folder owner's link is followed by anyone, and outside a sticky folder any link is.
  fs::remove(link);
  fs::create_symlink(private_file, link);
  EXPECT_EQ(WriteMessage(link, "by root"), "(no error)");
  EXPECT_EQ(ReadFile(private_file), "by root");
  const fs::path plain_link = dir_ / "plain-link";
  fs::create_symlink(private_file, plain_link);
  ASSERT_EQ(lchown(plain_link.c_str(), NobodyUid(), NogroupGid()), 0);
  EXPECT_EQ(WriteMessage(plain_link, "through a plain folder"), "(no error)");
  EXPECT_EQ(ReadFile(private_file), "through a plain folder");
}

TEST_F(FileWriteTargetTest, AReplacedFileKeepsItsOwnerAndLosesSetIdBits) {
  if (geteuid() != 0) GTEST_SKIP() << "needs files of another user, made by root";
  const fs::path file = dir_ / "report.txt";
  WriteFile(file, "old");
  ASSERT_EQ(chown(file.c_str(), NobodyUid(), NogroupGid()), 0);
  ASSERT_EQ(chmod(file.c_str(), 06755), 0);
  ASSERT_EQ(WriteMessage(file, "new"), "(no error)");
  const struct stat st = StatOf(file);
  EXPECT_EQ(ReadFile(file), "new");
  EXPECT_EQ(st.st_uid, NobodyUid());
  EXPECT_EQ(st.st_gid, NogroupGid());
  EXPECT_EQ(st.st_mode & 07777, 0755u);
}

// Another user's file that we may write, in a sticky folder that refuses our rename over it:
// rewritten in place, keeping its owner, with no temporary left behind.
TEST_F(FileWriteTargetTest, AWritableFileOfAnotherUserInAStickyFolderIsWrittenInPlace) {
  if (geteuid() != 0) GTEST_SKIP() << "needs files of another user, made by root";
  const fs::path sticky = StickyFolder();
  const fs::path file = sticky / "shared-report.txt";
  WriteFile(file, "the previous report, longer than the new one");
  ASSERT_EQ(chmod(file.c_str(), 0666), 0);
  EXPECT_EQ(AsNobody([&] {
              return MessageOf([&] {
                FileWriter writer(file.string());
                writer.Write("new report");
                writer.Commit();
              });
            }),
            "(no error)");
  EXPECT_EQ(ReadFile(file), "new report");
  EXPECT_EQ(StatOf(file).st_uid, 0u);
  EXPECT_EQ(Entries(sticky), std::set<std::string>{"shared-report.txt"});
}

// A disk too small for the new report: the earlier report survives whole, whether the write
// goes by a temporary file or in place.
TEST_F(FileWriteTargetTest, AFullDiskNeverDestroysTheEarlierFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs files of another user, made by root";
  const fs::path disk = dir_ / "disk";
  fs::create_directory(disk);
  if (mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=1m") != 0)
    GTEST_SKIP() << "cannot mount a small file system here: " << std::strerror(errno);
  mounted_ = true;
  const std::string old_report(300 * 1024, 'o');
  const std::string new_report(1100 * 1024, 'n');

  const fs::path file = disk / "report.txt";
  WriteFile(file, old_report);
  EXPECT_EQ(WriteMessage(file, new_report), "Stream write error");
  EXPECT_TRUE(ReadFile(file) == old_report);
  EXPECT_EQ(Entries(disk), std::set<std::string>{"report.txt"});

  fs::create_hard_link(file, disk / "copy.txt");
  EXPECT_EQ(WriteMessage(file, new_report), "Stream write error");
  EXPECT_TRUE(ReadFile(file) == old_report);
  EXPECT_EQ(Entries(disk), (std::set<std::string>{"copy.txt", "report.txt"}));

  // In place, the old file's own space is reused: 800 KiB fits where it would not beside it.
  const std::string fits(800 * 1024, 'f');
  EXPECT_EQ(WriteMessage(file, fits), "(no error)");
  EXPECT_TRUE(ReadFile(disk / "copy.txt") == fits);
}

// In a child process: the file-size limit makes the write fail instead of killing the
// program, and SIGTERM in the middle of a write removes the temporary file.
TEST_F(FileWriteTargetTest, SignalsLeaveNoTemporaryAndTheSizeLimitIsAWriteError) {
  const fs::path file = dir_ / "report.txt";
  WriteFile(file, "old");
  const pid_t limited = fork();
  if (limited == 0) {
    PrepareSignalsForFileWriting();
    const rlimit limit = {1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    _exit(WriteMessage(file, std::string(5000, 'x')) == "Stream write error" ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(limited, &status, 0), limited);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;

  const pid_t ended = fork();
  if (ended == 0) {
    PrepareSignalsForFileWriting();
    FileWriter writer(file.string());
    writer.Write(std::string(100000, 'x'));
    raise(SIGTERM);
    _exit(0);
  }
  ASSERT_EQ(waitpid(ended, &status, 0), ended);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
  EXPECT_EQ(ReadFile(file), "old");
  EXPECT_EQ(Entries(dir_), std::set<std::string>{"report.txt"});
}

}  // namespace
}  // namespace nj

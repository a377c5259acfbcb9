/*
 * Exercises whole-file replacement: a write either puts the complete new content at the path or
 * fails and leaves what was there. The cases go from plain overwrites through blocked paths and
 * racing threads to a child process killed while it writes. Each works in its own TempFolder and
 * reads results back with ReadFile; several also check that nothing is left at TemporaryPath.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include "engine/storage/atomic_file.h"
#include "engine/storage/read_file.h"
#include "storage_temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

TEST(AtomicFileTest, WritesReplacesAndLeavesNoTemporary) {
  TempFolder dir("atomic");
  const auto file = dir / "nested" / "save.json";

  ASSERT_TRUE(AtomicFile::Write(file, "first"));
  EXPECT_EQ(ReadFile(file), "first");
  // The explicit length keeps the NUL inside the content; without it the string would end after
  // the first letter.
  ASSERT_TRUE(AtomicFile::Write(file, std::string("a\0b", 3)));
  EXPECT_EQ(ReadFile(file), std::string("a\0b", 3));
  // Empty content must still leave a file behind: ReadFile returns an optional, so a missing file
  // would not compare equal to an empty string.
  ASSERT_TRUE(AtomicFile::Write(file, ""));
  EXPECT_EQ(ReadFile(file), "");
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(file)));
}

TEST(AtomicFileTest, ReportsFailureAndKeepsTheOldFile) {
  TempFolder dir("atomic");
  const auto blocker = dir / "plain-file";
  ASSERT_TRUE(AtomicFile::Write(blocker, "keep"));

  // A regular file where a folder is needed.
  const WriteResult underFile = AtomicFile::Write(blocker / "child.json", "x");
  EXPECT_FALSE(underFile);
  EXPECT_NE(underFile.error.find("plain-file"), std::string::npos) << underFile.error;

  // A folder where the file should be: the rename fails, the temporary is cleaned up.
  const auto folder = dir / "taken";
  // The inner folder gives the later check something to find; had the failed write cleared its
  // target, it would be gone.
  std::filesystem::create_directories(folder / "inside");
  const WriteResult overFolder = AtomicFile::Write(folder, "x");
  EXPECT_FALSE(overFolder);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "inside"));
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(folder)));
  EXPECT_EQ(ReadFile(blocker), "keep");
}

TEST(AtomicFileTest, ConcurrentWritersOfOnePathNeverMix) {
  TempFolder dir("atomic");
  const auto file = dir / "shared.bin";
  // Each version repeats a single letter, so a file mixed from two writes equals neither string.
  const std::string a(64 * 1024, 'a'), b(64 * 1024, 'b');
  std::vector<std::thread> writers;
  for (int i = 0; i < 4; ++i)
    writers.emplace_back([&, i] {
      // Threads 1 and 3 write a, threads 0 and 2 write b, and each write has to succeed even while
      // the others race for the same path.
      for (int n = 0; n < 10; ++n) EXPECT_TRUE(AtomicFile::Write(file, i % 2 ? a : b));
    });
  for (auto& w : writers) w.join();
  const auto content = ReadFile(file);
  EXPECT_TRUE(content == a || content == b);
}

// A writer killed at any moment leaves one complete version, never a torn or empty file.
TEST(AtomicFileTest, SurvivesSigkillMidWrite) {
  TempFolder dir("atomic-crash");
  const auto file = dir / "playerData.json";
  std::string versionA(300 * 1024, 'A'), versionB(300 * 1024, 'B');
  versionA.back() = '\n';
  versionB.back() = '\n';
  ASSERT_TRUE(AtomicFile::Write(file, versionA));

  std::mt19937 rng(20240501);  // fixed: the same kill moments every run
  std::uniform_int_distribution<int> delayUs(0, 20000);
  constexpr int kTrials = 24;
  for (int trial = 0; trial < kTrials; ++trial) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never returns into the test. It loops until SIGKILL, or leaves through _exit,
    // which skips the exit handlers and stream buffers copied from the parent.
    if (child == 0) {
      ::close(ready[0]);
      bool announced = false;
      for (int n = 0;; ++n) {
        if (!AtomicFile::Write(file, n % 2 ? versionA : versionB)) ::_exit(2);
        // One byte tells the parent that the first write is complete. The random delay of 0 to 20
        // ms therefore falls into the rewriting loop and not into process start-up.
        if (!announced) announced = ::write(ready[1], "r", 1) == 1;
      }
    }
    ::close(ready[1]);
    char byte;
    // The parent has closed its own write end, so a child that died early gives end of file and a
    // result of 0 instead of blocking here for good.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "writer died before its first write";
    ::close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ASSERT_EQ(::kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting also makes sure that the writer is gone before the file is read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "writer exited by itself: " << status;

    const auto content = ReadFile(file);
    ASSERT_TRUE(content.has_value()) << "trial " << trial;
    ASSERT_TRUE(*content == versionA || *content == versionB)
        << "trial " << trial << ": torn file of " << content->size() << " bytes";
  }
  // A temporary left by the last kill is simply overwritten.
  ASSERT_TRUE(AtomicFile::Write(file, "after"));
  EXPECT_EQ(ReadFile(file), "after");
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TemporaryPath(file)));
}

}  // namespace
}  // namespace engine

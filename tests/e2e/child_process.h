#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace e2e {

// The whole of a file; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A new empty folder under the system's temporary one, named prefix-XXXXXX; empty when it
// cannot be made.
inline std::filesystem::path MakeTempFolder(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  return mkdtemp(pattern.data()) ? std::filesystem::path(pattern) : std::filesystem::path();
}

struct ChildResult {
  int exitCode = -1;   // -1 when it did not exit normally
  std::string output;  // stdout and stderr together
};

// Starts a program with stdout and stderr caught in one file, stdin reading `inputFile` when one
// is given, and returns its process id at once (0 when it could not start); the caller waits for
// it or ends it.
inline pid_t SpawnChild(std::vector<std::string> args, const std::filesystem::path& outputFile,
                        const std::filesystem::path& inputFile = {}, char** env = environ) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (!inputFile.empty()) posix_spawn_file_actions_addopen(&actions, 0, inputFile.c_str(), O_RDONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : 0;
}

// Runs a program to its end with stdout and stderr caught in one file, so a test reads what a
// person at the terminal would see; stdin reads `inputFile` when one is given.
inline ChildResult RunChild(std::vector<std::string> args, const std::filesystem::path& outputFile,
                            const std::filesystem::path& inputFile = {}, char** env = environ) {
  ChildResult result;
  const pid_t pid = SpawnChild(std::move(args), outputFile, inputFile, env);
  if (pid == 0) return result;
  int status = 0;
  if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  result.output = ReadAll(outputFile);
  return result;
}

// Runs a program to its end with its output left on the test's own, and returns its exit code
// (-1 when it could not start or did not exit normally).
inline int RunToExit(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

struct KilledChild {
  std::string output;           // up to the kill
  bool killedBySignal = false;  // false when it ended by itself first
};

// Starts a program and kills it (SIGKILL: no handler, no chance to save) as soon as its output
// holds `marker`, 30 s at the most: what a crash or a power cut right after that line leaves.
inline KilledChild KillWhenPrinted(std::vector<std::string> args, const std::filesystem::path& outputFile,
                                   const std::string& marker) {
  KilledChild result;
  const pid_t pid = SpawnChild(std::move(args), outputFile);
  if (pid == 0) return result;
  for (int i = 0; i < 6000 && result.output.find(marker) == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    result.output = ReadAll(outputFile);
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  result.output = ReadAll(outputFile);
  result.killedBySignal = WIFSIGNALED(status);
  return result;
}

}  // namespace e2e

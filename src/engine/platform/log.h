#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warn = 2, Error = 3 };
const char* LogLevelName(LogLevel level);

// Process-wide logger with pluggable sinks. Thread-safe: workers may log too.
class Log {
 public:
  using Sink = std::function<void(LogLevel, const std::string&)>;

  static void Debug(const std::string& message) { Write(LogLevel::Debug, message); }
  static void Info(const std::string& message) { Write(LogLevel::Info, message); }
  static void Warn(const std::string& message) { Write(LogLevel::Warn, message); }
  static void Error(const std::string& message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, const std::string& message);

  // Returns an id for RemoveSink.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
  // Lowest level passed to sinks (stderr sink included).
  static void SetMinimumLevel(LogLevel level);
  // Writes to stderr are on by default; tests and the headless app may silence them.
  static void SetStderr(bool on);
  // Appends every line to a file (the log file in the data folder); empty path closes it.
  static bool SetFile(const std::string& path);
};

// Collects log lines while alive; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  std::vector<std::string> Lines() const;
  bool Contains(const std::string& fragment) const;
  size_t Count(LogLevel level) const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::pair<LogLevel, std::string>> lines_;
  int id_;
};

}  // namespace engine

/*
 * Sends each log line that passes the minimum level to stderr, then the log file, then the
 * registered sinks, all under one mutex so that lines from different threads do not mix.
 * LogCapture is built on top as a sink that stores lines under its own mutex.
 */
#include "engine/platform/log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  std::map<int, Log::Sink> sinks;
  int nextId = 1;
  LogLevel minimum = LogLevel::Debug;
  bool toStderr = true;
  FILE* file = nullptr;
};

// Never destroyed: workers and static destructors may still log while the process exits.
LogState& SharedLogState() {
  static auto* state = new LogState;
  return *state;
}

}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warn: return "warn";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, const std::string& message) {
  LogState& s = SharedLogState();
  std::lock_guard lock(s.mutex);
  // Filters for the file and stderr as well as the sinks.
  if (level < s.minimum) return;
  if (s.toStderr) std::fprintf(stderr, "[%s] %s\n", LogLevelName(level), message.c_str());
  if (s.file) {
    std::fprintf(s.file, "[%s] %s\n", LogLevelName(level), message.c_str());
    // Flushed per line so that the last lines are in the file even if the process crashes.
    std::fflush(s.file);
  }
  // Sinks run with the mutex held, so a sink must not call Log itself: the mutex is not recursive.
  for (auto& [id, sink] : s.sinks) sink(level, message);
}

int Log::AddSink(Sink sink) {
  LogState& s = SharedLogState();
  std::lock_guard lock(s.mutex);
  s.sinks[s.nextId] = std::move(sink);
  // Ids count up from 1 and are not reused, so removing an old id cannot hit a newer sink.
  return s.nextId++;
}

void Log::RemoveSink(int id) {
  LogState& s = SharedLogState();
  std::lock_guard lock(s.mutex);
  s.sinks.erase(id);
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(SharedLogState().mutex);
  SharedLogState().minimum = level;
}

void Log::SetStderr(bool on) {
  std::lock_guard lock(SharedLogState().mutex);
  SharedLogState().toStderr = on;
}

bool Log::SetFile(const std::string& path) {
  LogState& s = SharedLogState();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
  // When the open fails this is false and file logging stays off, since the earlier file is
  // already closed.
  return path.empty() || s.file;
}

LogCapture::LogCapture() {
  id_ = Log::AddSink([this](LogLevel level, const std::string& line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(level, line);
  });
}

// RemoveSink waits for a Write in progress, so no sink call can reach the members once they are
// destroyed.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

std::vector<std::string> LogCapture::Lines() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (auto& [level, line] : lines_) out.push_back(line);
  return out;
}

bool LogCapture::Contains(const std::string& fragment) const {
  std::lock_guard lock(mutex_);
  for (auto& [level, line] : lines_)
    if (line.find(fragment) != std::string::npos) return true;
  return false;
}

size_t LogCapture::Count(LogLevel level) const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (auto& [l, line] : lines_) n += l == level;
  return n;
}

}  // namespace engine

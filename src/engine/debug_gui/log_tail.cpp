/*
 * Copies log output into a bounded queue through a sink registered for the object's whole
 * lifetime; writers and readers share the queue under one mutex.
 */
#include "engine/debug_gui/log_tail.h"

namespace engine {

LogTail::LogTail(size_t capacity) : capacity_(capacity > 0 ? capacity : 1) {
  sink_ = Log::AddSink([this](LogLevel level, const std::string& text) {
    std::lock_guard lock(mutex_);
    lines_.push_back({level, text});
    // The oldest line goes first.
    if (lines_.size() > capacity_) lines_.pop_front();
  });
}

LogTail::~LogTail() { Log::RemoveSink(sink_); }

std::vector<LogTail::Line> LogTail::Lines() const {
  std::lock_guard lock(mutex_);
  return {lines_.begin(), lines_.end()};
}

void LogTail::Clear() {
  std::lock_guard lock(mutex_);
  lines_.clear();
}

}  // namespace engine

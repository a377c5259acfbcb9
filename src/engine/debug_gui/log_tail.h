#pragma once

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/log.h"

namespace engine {

// The last lines of the log, kept from construction on. Workers may log, so it locks.
class LogTail {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };

  explicit LogTail(size_t capacity = 200);
  ~LogTail();
  LogTail(const LogTail&) = delete;
  LogTail& operator=(const LogTail&) = delete;

  // Oldest first.
  std::vector<Line> Lines() const;
  void Clear();

 private:
  size_t capacity_;
  mutable std::mutex mutex_;
  std::deque<Line> lines_;
  int sink_;
};

}  // namespace engine

/*
 * Writes tagged SDK messages to the engine log at the level of their type, and drops them all,
 * errors included, while logging is off.
 */
#include "publisher_sdk/orvane_logger.h"

#include "engine/platform/log.h"

namespace Orvane {

void OrvaneLogger::Log(const std::string& tag, const std::string& message, AdLogType adLogType) {
  if (!_isLoggingEnabled) return;
  const std::string line = std::string("[") + _tagName + "] " + tag + " : " + message;
  switch (adLogType) {
    case AdLogType::Debug: engine::Log::Info(line); return;
    case AdLogType::Warn: engine::Log::Warn(line); return;
    case AdLogType::Error: engine::Log::Error(line); return;
  }
  // Reached only by a value outside the enum.
  engine::Log::Error("OrvaneLogger: adLogType " + std::to_string(static_cast<int>(adLogType)) +
                     " is not a log level; message not written");
}

}  // namespace Orvane

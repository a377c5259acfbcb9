/*
 * Logs an error with the refused key, so the log tells which dimension is absent.
 */
#include "publisher_sdk/tracking/orvane_tracking_events.h"

#include "engine/platform/log.h"

namespace Orvane {

void ReportDimensionLimit(const std::string& key) {
  engine::Log::Error("Maximum number of dimensions reached. Cannot add more dimensions. (refused: " + key + ")");
}

}  // namespace Orvane

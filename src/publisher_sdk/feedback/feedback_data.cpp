/*
 * Builds the JSON body of a feedback report. Collect gathers application and device facts, cutting
 * each to a length counted in characters, and ToJson writes them in a fixed key order. Cutting
 * steps over whole UTF-8 sequences, so a valid character of several bytes is never split.
 */
#include "publisher_sdk/feedback/feedback_data.h"

#include <nlohmann/json.hpp>

#include "engine/platform/application_info.h"
#include "engine/platform/device.h"

namespace Orvane {
namespace {

// Length of the UTF-8 sequence a lead byte starts; 1 for anything that cannot lead one.
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  // 0xC0 and 0xC1 could only start overlong forms, so like stray continuation bytes they count as
  // 1.
  if (lead >= 0xC2) return 2;
  return 1;
}

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

}  // namespace

std::string Truncate(std::string_view input, size_t maxLength) {
  size_t at = 0;
  for (size_t characters = 0; at < input.size() && characters < maxLength; ++characters) {
    // With "aé€" and maxLength 2, at goes 0, 1, 3 and the result is "aé", three bytes long.
    size_t length = SequenceLength(static_cast<unsigned char>(input[at]));
    for (size_t i = 1; i < length; ++i)
      if (at + i >= input.size() || !IsContinuation(static_cast<unsigned char>(input[at + i]))) {
        // A cut-off or broken sequence advances by its lead byte alone, so the bytes after it are
        // examined afresh.
        length = 1;
        break;
      }
    at += length;
  }
  return std::string(input.substr(0, at));
}

FeedbackData FeedbackData::Collect(const std::string& levelNumber, int testGroup, FeedbackMessage message) {
  FeedbackData data;
  data.game_name = Truncate(engine::ApplicationInfo::productName(), kMaxFieldLength);
  data.game_version = Truncate(engine::ApplicationInfo::version(), kMaxFieldLength);
  data.game_os_version = Truncate(engine::Device::operatingSystem(), kMaxFieldLength);
  data.current_level = levelNumber;
  data.device_name = Truncate(engine::Device::model(), kMaxFieldLength);
  data.sdk_test_group = std::to_string(testGroup);
  data.device_language = Truncate(engine::Device::language(), kMaxFieldLength);
  data.payload = std::move(message);
  return data;
}

std::string FeedbackData::ToJson() const {
  nlohmann::ordered_json json;
  json["game_name"] = game_name;
  json["game_version"] = game_version;
  json["game_build_version"] = game_build_version;
  json["game_os_version"] = game_os_version;
  json["current_level"] = current_level;
  json["device_name"] = device_name;
  json["sdk_test_group"] = sdk_test_group;
  json["device_language"] = device_language;
  json["payload"]["header_field"] = payload.header_field;
  json["payload"]["details_field"] = payload.details_field;
  // Indent -1 gives a single line and false keeps non-ASCII text as UTF-8; the default error
  // handler would throw on invalid bytes.
  return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Orvane

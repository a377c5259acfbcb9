#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Orvane {

// The category and description the player chose.
struct FeedbackMessage {
  std::string header_field;
  std::string details_field;
};

// The body of a feedback report, serialised with its members in this order.
struct FeedbackData {
  static constexpr size_t kMaxFieldLength = 256;

  std::string game_name;
  std::string game_version;
  std::string game_build_version = "0";
  std::string game_os_version;
  std::string current_level = "0";
  std::string device_name;
  std::string sdk_test_group;
  std::string device_language;
  FeedbackMessage payload;

  // From the application and the device; the texts cut to 256 characters.
  static FeedbackData Collect(const std::string& levelNumber, int testGroup, FeedbackMessage message);
  // Compact JSON in UTF-8; text that is not valid UTF-8 has its bad bytes replaced.
  std::string ToJson() const;
};

// The first maxLength characters (code points) of the text; invalid UTF-8 counts byte by byte.
std::string Truncate(std::string_view input, size_t maxLength);

}  // namespace Orvane

#include <gtest/gtest.h>

#include "engine/platform/haptics.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

class CountingHaptics : public Haptics {
 public:
  void Play(HapticPreset) override { ++played; }
  int played = 0;
};

TEST(HapticsTest, TheDesktopStandInLogsThePresetUntilAnotherIsInstalled) {
  LogCapture log;
  Haptics::Current().Play(HapticPreset::MediumImpact);
  EXPECT_TRUE(log.Contains("haptics: MediumImpact"));
  EXPECT_EQ(log.Count(LogLevel::Debug), 1u);

  auto counting = std::make_shared<CountingHaptics>();
  Haptics::Install(counting);
  Haptics::Current().Play(HapticPreset::Failure);
  EXPECT_EQ(counting->played, 1);
  Haptics::Install(nullptr);
  Haptics::Current().Play(HapticPreset::Success);
  EXPECT_EQ(counting->played, 1);
  EXPECT_TRUE(log.Contains("haptics: Success"));
}

}  // namespace
}  // namespace engine

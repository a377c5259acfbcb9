/*
 * Covers two separate managers: VibrationHandler, which passes haptic presets to the platform, and
 * CameraManager, which turns virtual cameras on and off. For haptics a recorder takes the place of
 * the device, so a test reads what was played and in which order. The camera tests look at the
 * active flag of the camera objects and at the blend stored on the brain.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/camera_manager.h"
#include "core/data_manager.h"
#include "core/vibration_handler.h"
#include "core_fixture.h"
#include "engine/platform/haptics.h"

namespace core_test {
namespace {

using Pelko::Runtime::CameraManager;
using Pelko::Runtime::DataManager;
using Pelko::Runtime::HapticPreset;
using Pelko::Runtime::VibrationHandler;

// Stands in for the device and keeps the presets in the order they were played.
class RecordedHaptics : public engine::Haptics {
 public:
  void Play(HapticPreset preset) override { played.push_back(preset); }
  std::vector<HapticPreset> played;
};

class HapticsTest : public CoreFixture {
 protected:
  // The recorder belongs to the fixture and not to the run, so it stays installed across a
  // Restart. The destructor takes it out again, because the installed haptics are shared by the
  // whole process and would otherwise reach later tests.
  HapticsTest() { engine::Haptics::Install(haptics); }
  ~HapticsTest() override { engine::Haptics::Install(nullptr); }
  // Init comes after the data manager is ready, since the handler takes vibrationOn from the saved
  // record.
  VibrationHandler* StartHandler() {
    DataManager* data = Spawn<DataManager>("DataManager");
    EXPECT_TRUE(RunRoutine(data->WaitInit({}), 2));
    auto* handler = Spawn<VibrationHandler>("GameManager");
    handler->Init();
    return handler;
  }
  std::shared_ptr<RecordedHaptics> haptics = std::make_shared<RecordedHaptics>();
};

// Either flag alone is enough to silence a preset: useHaptic blocks LightImpact, vibrationOn
// blocks Failure. The one played before both stays the sole entry.
TEST_F(HapticsTest, PresetsPlayOnlyWhenThePlayerAndTheSwitchAllowThem) {
  VibrationHandler* handler = StartHandler();
  ASSERT_TRUE(handler->vibrationOn) << "the default record has vibration on";
  handler->Haptic(HapticPreset::HeavyImpact);
  handler->useHaptic = false;
  handler->Haptic(HapticPreset::LightImpact);
  handler->useHaptic = true;
  handler->vibrationOn = false;
  handler->Haptic(HapticPreset::Failure);
  EXPECT_EQ(haptics->played, std::vector<HapticPreset>{HapticPreset::HeavyImpact});
}

TEST_F(HapticsTest, DelayedPresetWaitsAndDiesWithItsHandler) {
  VibrationHandler* handler = StartHandler();
  handler->HapticWithDelay(0.5f, HapticPreset::Success);
  // Half a second is 30 frames: nothing after 29, the preset on the next. The 40 frames further
  // down outlast a second delay, so a preset that survived its handler would show up.
  Frames(29);
  EXPECT_TRUE(haptics->played.empty());
  Frames(1);
  EXPECT_EQ(haptics->played, std::vector<HapticPreset>{HapticPreset::Success});
  handler->HapticWithDelay(0.5f, HapticPreset::Failure);
  engine::Destroy(&handler->gameObject());
  Frames(40);
  EXPECT_EQ(haptics->played.size(), 1u);
}

TEST_F(HapticsTest, ThePlayersSettingSurvivesARestart) {
  DataManager* data = StartHandler() ? DataManager::Instance() : nullptr;
  data->SetVibrateOn(false);
  Restart();
  VibrationHandler* handler = StartHandler();
  EXPECT_FALSE(handler->vibrationOn);
  handler->Haptic(HapticPreset::MediumImpact);
  EXPECT_TRUE(haptics->played.empty());
}

class CameraManagerTest : public CoreFixture {
 protected:
  engine::VirtualCamera* Camera(const char* name) { return Spawn<engine::VirtualCamera>(name); }
  static bool Active(engine::VirtualCamera* camera) { return camera->gameObject().activeSelf(); }
};

TEST_F(CameraManagerTest, SwitchingLeavesExactlyThatCameraOn) {
  auto* cameras = Spawn<CameraManager>("CameraManager");
  engine::VirtualCamera* all[] = {Camera("game"), Camera("end"), Camera("store"), Camera("menu")};
  cameras->gameCamera = all[0];
  cameras->endCamera = all[1];
  cameras->storeCamera = all[2];
  cameras->menuCamera = all[3];
  // Pairs each switch with the index of the camera it must leave on. The game camera comes last,
  // so it is on when the sub-game step below expects it to be turned off.
  const std::pair<void (CameraManager::*)(), int> switches[] = {{&CameraManager::SwitchToEndCamera, 1},
                                                                {&CameraManager::SwitchToStoreCamera, 2},
                                                                {&CameraManager::SwitchToMenuCamera, 3},
                                                                {&CameraManager::SwitchToGameCamera, 0}};
  for (const auto& [to, on] : switches) {
    (cameras->*to)();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Active(all[i]), i == on) << "camera " << i << " after switching to " << on;
  }
  engine::VirtualCamera* own = Camera("sub-game camera");
  cameras->ChangeGameCameraWithSubGameCamera(own);
  EXPECT_FALSE(Active(all[0]));
  EXPECT_EQ(cameras->gameCamera.get(), own);
  // The manager still refers to this camera as its game camera. Once it is destroyed, the next
  // change has to replace it without touching the old object.
  engine::Destroy(&own->gameObject());
  Frames(1);
  cameras->ChangeGameCameraWithSubGameCamera(all[0]);
  cameras->SwitchToGameCamera();
  EXPECT_TRUE(Active(all[0])) << "a camera that is gone is skipped";
}

TEST_F(CameraManagerTest, BlendStyleGoesToTheBrain) {
  auto* cameras = Spawn<CameraManager>("CameraManager");
  cameras->SetBlendStyle(engine::CameraBlendStyle::Cut, 1);  // no brain yet: nothing to set
  cameras->mainCamera = Spawn<engine::CameraBrain>("Main Camera");
  cameras->SetBlendStyle(engine::CameraBlendStyle::EaseInOut, 1);
  EXPECT_EQ(cameras->mainCamera->defaultBlend.style, engine::CameraBlendStyle::EaseInOut);
  EXPECT_FLOAT_EQ(cameras->mainCamera->defaultBlend.duration, 1);
}

}  // namespace
}  // namespace core_test

/*
 * Opens the audio device under a chosen SDL driver and checks which back end is in use afterwards.
 * One test asks for a driver that does not exist and expects the silent back end, the other plays
 * a source through the mixer on SDL's dummy driver. The driver is picked by an environment
 * variable, so each test sets it before OpenDevice and the fixture puts the old value back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Opening the device is chosen through SDL's driver variable, so each case sets its own.
class AudioDeviceTest : public ::testing::Test {
 protected:
  // The last argument makes setenv replace a value that is already there.
  void UseDriver(const char* driver) { setenv("SDL_AUDIODRIVER", driver, 1); }
  void TearDown() override {
    if (previous_)
      setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
    else
      unsetenv("SDL_AUDIODRIVER");
  }

  Runtime runtime;

 private:
  // Initialised when the fixture is built, before a test body can call UseDriver. An empty
  // optional means the variable was not set, so TearDown removes it again and does not set it to
  // an empty string.
  std::optional<std::string> previous_ =
      std::getenv("SDL_AUDIODRIVER") ? std::optional<std::string>(std::getenv("SDL_AUDIODRIVER")) : std::nullopt;
};

TEST_F(AudioDeviceTest, WithoutADeviceItLogsAndStaysOnTheNullBackEnd) {
  UseDriver("no_such_driver");
  LogCapture log;
  EXPECT_FALSE(AudioSystem::Get().OpenDevice());
  EXPECT_STREQ(AudioSystem::Get().backendName(), "null");
  EXPECT_TRUE(log.Contains("sound is off"));
}

TEST_F(AudioDeviceTest, MixerPlaysAndStopsOnTheDummyDriver) {
  UseDriver("dummy");
  ASSERT_TRUE(AudioSystem::Get().OpenDevice());
  EXPECT_STREQ(AudioSystem::Get().backendName(), "sdl_mixer");
  auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  // 22050 samples at 22050 Hz in one channel are one second, or about 0.67 s at pitch 1.5, long
  // enough to be still playing at the checks.
  source->clip = std::make_shared<AudioClip>("tone", 22050, 1, std::vector<int16_t>(22050, 1000));
  source->pitch = 1.5f;  // converted at another rate, still one voice
  source->Play();
  source->PlayOneShot(source->clip);
  EXPECT_TRUE(source->isPlaying());
  // The one-shot is counted apart from the voice that Play started, though both use the same clip.
  EXPECT_EQ(source->playingOneShots(), 1u);
  source->Stop();
  runtime.Step(1.0 / 60);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
}  // namespace engine

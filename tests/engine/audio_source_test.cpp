/*
 * Steps a Runtime by hand in frames of 1/60 s, so that clip positions, fades and crossfades follow
 * simulated time. The fixture owns the runtime and one AudioSource; a test starts sounds on it,
 * lets time pass with Run, then reads either the source's own state or the volumes held by the
 * null back end. Calls such as Play and Stop show their effect at once, while fades, and the
 * volume and mute fields, reach the voices when a frame runs.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/music_player.h"
#include "engine/audio/null_audio_backend.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatEq;

constexpr double kFrame = 1.0 / 60;

// Silent clip of an exact length: 1000 frames per second.
AudioClipPtr Clip(float seconds, const char* name = "clip") {
  // The vector's samples start at zero, which makes the silence. The count is seconds times 1000
  // on one channel, so Clip(0.5f) holds 500 samples.
  return std::make_shared<AudioClip>(name, 1000, 1, std::vector<int16_t>(static_cast<size_t>(seconds * 1000)));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() {
    // The runtime member is already built when this body runs, so the object has a scene to go
    // into. The fixture keeps a plain pointer and never deletes the source.
    source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->playOnAwake = false;
  }
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole frame: 0.3 s gives 18 steps, and
    // Run(kFrame) gives exactly one even if the division lands just below 1.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) runtime.Step(kFrame);
  }
  std::vector<float> VoiceVolumes() {
    // The cast to a reference throws if another back end is in use. Sorting makes the result
    // independent of the order in which the voices were started, so expectations list volumes from
    // quiet to loud.
    auto v = dynamic_cast<NullAudioBackend&>(AudioSystem::Get().backend()).volumes();
    std::sort(v.begin(), v.end());
    return v;
  }

  Runtime runtime;
  AudioSource* source;
};

TEST_F(AudioSourceTest, HeadlessRunsOnTheNullBackEnd) { EXPECT_STREQ(AudioSystem::Get().backendName(), "null"); }

TEST_F(AudioSourceTest, OneShotsOverlapAndEachEndsAfterItsOwnLength) {
  source->PlayOneShot(Clip(0.5f));
  Run(0.25);
  source->PlayOneShot(Clip(0.5f));
  EXPECT_EQ(source->playingOneShots(), 2u);
  Run(0.3);  // the first has ended, the second is halfway
  EXPECT_EQ(source->playingOneShots(), 1u);
  EXPECT_TRUE(source->isPlaying());
  // The second one-shot began at 0.25 s and ends at 0.75 s; the clock now reads 0.8 s. isPlaying
  // counted it although the source has no clip of its own.
  Run(0.25);
  EXPECT_EQ(source->playingOneShots(), 0u);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, ClipPositionFollowsLoopAndPitch) {
  struct Case {
    bool loop;
    float pitch;
    double elapsed;
    bool playing;
    float time;
  };
  // The expected position is elapsed time times pitch, wrapped at the 1 s length when looping: 2.5
  // s at pitch 0.5 is 1.25, which wraps to 0.25. Without a loop, 0.55 s at pitch 2 passes the end,
  // and the time goes back to 0.
  const Case cases[] = {
      {false, 1, 0.5, true, 0.5f},  {false, 1, 1.1, false, 0},  {true, 1, 2.5, true, 0.5f},
      {false, 2, 0.45, true, 0.9f}, {false, 2, 0.55, false, 0}, {true, 0.5f, 2.5, true, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "loop " << c.loop << " pitch " << c.pitch << " after " << c.elapsed);
    source->clip = Clip(1);
    source->loop = c.loop;
    source->pitch = c.pitch;
    source->Play();
    Run(c.elapsed);
    EXPECT_EQ(source->isPlaying(), c.playing);
    EXPECT_NEAR(source->time(), c.time, 0.02);
    // The looping cases are still running here, so each case stops the source before the next one
    // assigns its clip.
    source->Stop();
  }
}

TEST_F(AudioSourceTest, StopSilencesClipAndOneShotsAndPauseHoldsThePosition) {
  source->clip = Clip(1);
  source->loop = true;
  source->Play();
  source->PlayOneShot(Clip(1));
  Run(0.2);
  source->Pause();
  Run(0.5);
  // The one-shot had 0.8 s left when paused, so a false result means that Pause holds one-shots
  // back as well as the clip.
  EXPECT_FALSE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.2, 0.02);
  source->UnPause();
  Run(0.2);
  EXPECT_NEAR(source->time(), 0.4, 0.02);
  // Just 0.9 s have passed since the one-shot began, less than its 1 s length, so it is Stop that
  // brings the count to zero.
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->playingOneShots(), 0u);
  EXPECT_TRUE(VoiceVolumes().empty());
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysOnAwakeAgain) {
  source->clip = Clip(5);
  source->playOnAwake = true;
  // playOnAwake was set after the component had been added, so switching it off and on is what
  // gives the flag a chance to start the clip.
  source->SetEnabled(false);
  source->SetEnabled(true);
  EXPECT_TRUE(source->isPlaying());
  source->gameObject().SetActive(false);
  EXPECT_FALSE(source->isPlaying());

  LogCapture log;
  source->Play();
  EXPECT_TRUE(log.Contains("disabled audio source"));
  EXPECT_TRUE(VoiceVolumes().empty());
}

TEST_F(AudioSourceTest, VolumeFadeArrivesOnTimeAndReportsOnce) {
  source->volume = 1;
  int done = 0;
  source->FadeVolume(0.2f, 0.5f, [&] { ++done; });
  Run(0.25);
  // Half of the 0.5 s has gone: 1 - 0.8 * 0.5 = 0.6.
  EXPECT_NEAR(source->volume, 0.6f, 0.02f);
  EXPECT_TRUE(source->isFading());
  Run(0.3);
  EXPECT_FLOAT_EQ(source->volume, 0.2f);
  EXPECT_FALSE(source->isFading());
  Run(0.2);
  EXPECT_EQ(done, 1);
}

TEST_F(AudioSourceTest, ANewFadeReplacesTheRunningOne) {
  bool firstDone = false;
  source->FadeVolume(0, 1, [&] { firstDone = true; });
  Run(0.5);
  source->FadeVolume(1, 0.5f);
  // By now 1.1 s have passed since the first fade began. Had it survived, its 1 s would be over
  // and its callback would have run.
  Run(0.6);
  EXPECT_FLOAT_EQ(source->volume, 1);
  EXPECT_FALSE(firstDone);
}

TEST_F(AudioSourceTest, VoicesHearSourceVolumeTimesListener) {
  source->clip = Clip(5);
  source->volume = 0.8f;
  source->Play();
  source->PlayOneShot(Clip(5), 0.5f);
  AudioSystem::Get().SetListenerVolume(0.5f);
  // No frame has run since the listener changed. The one-shot is at 0.8 * 0.5 * 0.5 = 0.2 and the
  // clip at 0.8 * 0.5 = 0.4.
  EXPECT_THAT(VoiceVolumes(), ElementsAre(FloatEq(0.2f), FloatEq(0.4f)));
  AudioSystem::Get().SetListenerMuted(true);
  EXPECT_EQ(VoiceVolumes(), (std::vector<float>{0, 0}));
  AudioSystem::Get().SetListenerMuted(false);
  source->volume = 0.4f;  // a plain assignment reaches the voices within the frame
  Run(kFrame);
  EXPECT_THAT(VoiceVolumes(), ElementsAre(FloatEq(0.1f), FloatEq(0.2f)));
  source->mute = true;
  Run(kFrame);
  EXPECT_EQ(VoiceVolumes(), (std::vector<float>{0, 0}));
}

TEST_F(AudioSourceTest, MusicCrossFadesBetweenItsTwoSources) {
  auto* music = GameObject::Create("music")->AddComponent<MusicPlayer>();
  auto first = Clip(30, "first"), second = Clip(30, "second");
  music->Play(first, 0);
  Run(kFrame);
  AudioSource* a = music->activeSource();
  EXPECT_EQ(a->clip, first);
  EXPECT_FLOAT_EQ(a->volume, 1);

  music->Play(second, 2);
  AudioSource* b = music->activeSource();
  // The checks below compare two sources fading in opposite directions, which means nothing if
  // both pointers are the same, so the test ends here in that case.
  ASSERT_NE(a, b);
  EXPECT_EQ(b->gameObject().name().rfind("Music source ", 0), 0u);
  Run(1);
  EXPECT_NEAR(b->volume, 0.5f, 0.02f);
  EXPECT_NEAR(a->volume, 0.5f, 0.02f);
  Run(1.1);
  EXPECT_FLOAT_EQ(b->volume, 1);
  EXPECT_FLOAT_EQ(a->volume, 0);
  EXPECT_TRUE(a->isPlaying());  // silent, but still running as the game's music does
  EXPECT_TRUE(b->isPlaying());

  music->Stop();
  EXPECT_FALSE(a->isPlaying());
  EXPECT_FALSE(b->isPlaying());
}

}  // namespace
}  // namespace engine

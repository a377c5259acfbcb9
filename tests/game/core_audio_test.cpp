/*
 * Plays sounds and music through AudioManager and SfxHelper, then reads back source counts,
 * volumes, mute flags and log lines. StartAudio brings up the DataManager before the AudioManager,
 * whose mute flags come from the saved player record. Time moves only when a test steps frames,
 * sixty to the second, so a fade can be checked at an exact point. Restart ends the run but keeps
 * the saves, which is how the mute switches are shown to last.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "core/sfx_helper.h"
#include "core_fixture.h"
#include "engine/platform/log.h"

namespace core_test {
namespace {

using Pelko::Runtime::AudioManager;
using Pelko::Runtime::DataManager;

class AudioTest : public CoreFixture {
 protected:
  // Both managers start through routines, so frames are stepped until WaitInit ends, for two
  // seconds at most. Init runs in the audio manager's own callback. After a Restart this must be
  // called again, as the earlier pointers belong to the run that ended.
  AudioManager* StartAudio() {
    DataManager* data = Spawn<DataManager>("DataManager");
    EXPECT_TRUE(RunRoutine(data->WaitInit({}), 2));
    AudioManager* audio = Spawn<AudioManager>("AudioManager");
    EXPECT_TRUE(RunRoutine(audio->WaitInit([audio] { audio->Init(); }), 2));
    return audio;
  }
  static float Volume(AudioManager* audio, int source) { return audio->musicSources->source(source)->volume; }
  static int Active(AudioManager* audio) { return audio->musicSources->activeIndex(); }
};

TEST_F(AudioTest, OneShotsPlayUnlessMutedAndUnknownNamesAreWarnedAbout) {
  AudioManager* audio = StartAudio();
  audio->PlaySFX("Coin");
  audio->PlaySFX("Coin");
  EXPECT_EQ(audio->sfxSource->playingOneShots(), 2u) << "one-shots overlap";
  engine::LogCapture log;
  audio->PlaySFX("Trumpet");
  EXPECT_TRUE(log.Contains("Sound group with name [Trumpet] doesn't exist on the sfx library!"));
  // The two coins get two seconds to run out, so that the zero below speaks of the muted call and
  // not of them.
  Frames(120);
  audio->MuteSfx(true);
  audio->PlaySFX("Coin");
  EXPECT_EQ(audio->sfxSource->playingOneShots(), 0u);
}

TEST_F(AudioTest, EachPlayDrawsAVariantOfTheGroupAgain) {
  AudioManager* audio = StartAudio();
  std::set<const engine::AudioClip*> heard;
  // A set keeps distinct clips, so repeated draws of a variant cost nothing. With even odds,
  // thirty draws miss one of three variants about once in 64,000 runs. A null clip would count as
  // a member too, hence the separate check for it.
  for (int i = 0; i < 30; ++i) heard.insert(audio->sfxLibrary.GetSoundFromName("Coin")->audioClip.get());
  EXPECT_EQ(heard.size(), 3u) << "Coin has three variants";
  EXPECT_EQ(heard.count(nullptr), 0u) << "every variant's clip is read when drawn";
  EXPECT_EQ(audio->sfxLibrary.GetSoundFromName("Trumpet"), nullptr);
}

TEST_F(AudioTest, ALoopPlaysOnceStopsOnceAndMutingEndsEveryLoop) {
  AudioManager* audio = StartAudio();
  engine::LogCapture log;
  audio->PlayLoop("ShopBG");
  audio->PlayLoop("ShopBG");
  audio->PlayLoop("BusWait");
  audio->PlayLoop("NoSuchLoop");
  EXPECT_EQ(audio->loopSources.size(), 2u);
  // Four calls leave two sources and one warning: the repeated ShopBG is refused with a warning,
  // while the unknown name adds no source and no warning. The count is taken before the stops
  // below, which log as well.
  EXPECT_EQ(log.Count(engine::LogLevel::Warn), 1u);
  EXPECT_TRUE(log.Contains("Audio Manager is already playing Loop sound with name [ShopBG]."));
  audio->StopLoop("BusWait");
  audio->StopLoop("BusWait");
  EXPECT_TRUE(log.Contains("Audio Manager isn't playing Loop sound with name [BusWait]."));
  audio->MuteSfx(true);
  EXPECT_TRUE(audio->loopSources.empty());
  audio->PlayLoop("ShopBG");
  EXPECT_TRUE(audio->loopSources.empty()) << "muted";
  audio->MuteSfx(false);
  EXPECT_TRUE(audio->loopSources.empty()) << "unmuting does not restart a loop";
  // The list empties at once, but the loop objects are looked for only after a frame has passed.
  Frames(1);
  EXPECT_EQ(engine::FindGameObject("Loop Source"), nullptr);
}

TEST_F(AudioTest, MusicCrossFadesOverTheGivenTime) {
  AudioManager* audio = StartAudio();
  audio->PlayMusic("AmbientMusic", 0);
  const int first = Active(audio);
  audio->PlayMusic("AmbientMusic", 2);
  const int second = Active(audio);
  EXPECT_NE(first, second);
  // Sixty frames are half of the two seconds, so both volumes meet at 0.5. The tolerance of 0.02
  // covers a frame or two, each worth 1/120. The 61 frames that follow go one past the end, where
  // the volumes must be exact.
  Frames(60);
  EXPECT_NEAR(Volume(audio, second), 0.5f, 0.02f);
  EXPECT_NEAR(Volume(audio, first), 0.5f, 0.02f);
  Frames(61);
  EXPECT_FLOAT_EQ(Volume(audio, second), 1);
  EXPECT_FLOAT_EQ(Volume(audio, first), 0);
  EXPECT_TRUE(audio->musicSources->source(first)->isPlaying()) << "the old music plays on, silent";
}

// A fade of no length is a cut at once, and it ends the fade that was running.
TEST_F(AudioTest, AFadeOfNoLengthCutsAtOnceAndReplacesARunningFade) {
  AudioManager* audio = StartAudio();
  for (float cut : {0.0f, -1.0f}) {
    SCOPED_TRACE(cut);
    audio->PlayMusic("AmbientMusic", 2);
    Frames(30);
    audio->PlayMusic("AmbientMusic", cut);
    EXPECT_FLOAT_EQ(Volume(audio, Active(audio)), 1);
    EXPECT_FLOAT_EQ(Volume(audio, 1 - Active(audio)), 0);
    // A fade still running would move the volumes during this second, so they are read again after
    // it.
    Frames(60);
    EXPECT_FLOAT_EQ(Volume(audio, Active(audio)), 1);
    EXPECT_FLOAT_EQ(Volume(audio, 1 - Active(audio)), 0);
  }
}

// A second cross-fade takes each source from where the first left it; the first stops for good.
TEST_F(AudioTest, ANewCrossFadeReplacesTheRunningOne) {
  AudioManager* audio = StartAudio();
  audio->PlayMusic("AmbientMusic", 0);
  audio->PlayMusic("AmbientMusic", 2);
  Frames(30);
  const int rising = Active(audio);
  ASSERT_NEAR(Volume(audio, rising), 0.25f, 0.02f);
  audio->PlayMusic("AmbientMusic", 1);
  EXPECT_NE(Active(audio), rising);
  // The first fade reached 30/120 = 0.25. Half of the new one-second fade takes that source down
  // to 0.125 and the other up to 0.5. Had the first fade gone on, its source would be near 0.5 by
  // now.
  Frames(30);
  EXPECT_NEAR(Volume(audio, rising), 0.125f, 0.02f) << "falling from 0.25, not rising on";
  EXPECT_NEAR(Volume(audio, Active(audio)), 0.5f, 0.02f);
  Frames(120);
  EXPECT_FLOAT_EQ(Volume(audio, rising), 0);
  EXPECT_FLOAT_EQ(Volume(audio, Active(audio)), 1);
}

// Muting stops the music source itself, unlike a cross-fade, which leaves the old source playing
// at volume 0. That is why unmuting brings nothing back until PlayMusic is called again.
TEST_F(AudioTest, MutedMusicDoesNotStartAndUnmutingDoesNotRestartIt) {
  AudioManager* audio = StartAudio();
  audio->PlayMusic("AmbientMusic", 0);
  audio->MuteMusic(true);
  EXPECT_FALSE(audio->musicSources->activeSource()->isPlaying());
  audio->PlayMusic("AmbientMusic", 0);
  EXPECT_FALSE(audio->musicSources->activeSource()->isPlaying());
  audio->MuteMusic(false);
  EXPECT_FALSE(audio->musicSources->activeSource()->isPlaying());
}

TEST_F(AudioTest, MuteSwitchesOfThePlayerSurviveARestart) {
  DataManager* data = StartAudio() ? DataManager::Instance() : nullptr;
  data->SetSfxMuteState(true);
  data->SetMusicMuteState(true);
  Restart();
  AudioManager* audio = StartAudio();
  EXPECT_TRUE(audio->SfxMuted);
  EXPECT_TRUE(audio->MusicMuted);
  // Turning one switch back shows that the two are stored apart: after this restart effects are
  // heard and music stays muted.
  DataManager::Instance()->SetSfxMuteState(false);
  Restart();
  audio = StartAudio();
  EXPECT_FALSE(audio->SfxMuted);
  EXPECT_TRUE(audio->MusicMuted);
}

// The store's clips honour the mute switch as it was when the store opened.
TEST_F(AudioTest, StoreClipsPlayOnTheirSourceSilentWhenTheStoreOpenedMuted) {
  StartAudio();
  for (bool muted : {false, true}) {
    SCOPED_TRACE(muted);
    // The switch is set before SfxHelper is added, since the helper takes it over when it starts.
    // Muted clips still count as playing one-shots here, at volume 0, whereas a muted AudioManager
    // starts none. The store of the first pass stays in the scene, so Instance must give the newer
    // helper.
    DataManager::Instance()->SetSfxMuteState(muted);
    engine::GameObject* store = engine::GameObject::Create("Store Sfx");
    auto* source = store->AddComponent<engine::AudioSource>();
    auto* sfx = store->AddComponent<Pelko::Runtime::SfxHelper>();
    EXPECT_EQ(Pelko::Runtime::SfxHelper::Instance(), sfx);
    sfx->PlayPickSfx();
    sfx->PlayMoneyCollectFloor();
    EXPECT_EQ(source->playingOneShots(), 2u);
    EXPECT_FLOAT_EQ(source->outputVolume(), muted ? 0.0f : 1.0f);
  }
}

}  // namespace
}  // namespace core_test

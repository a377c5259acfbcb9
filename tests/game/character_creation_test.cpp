/*
 * Plays a new player's first start through the character creation screen and checks what is shown,
 * what is saved and when the level begins. The tests tap buttons by object name and advance
 * simulated time, then read the saved keys through Stored. The path runs from choosing a figure to
 * choosing a skin colour, then confirming, a short victory and the level. The female figure is
 * reached through a rewarded ad, so FirstStart takes the ad settings as an argument. The last test
 * skips the screen and loads the saved record directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ads_helper.h"
#include "core/audio_manager.h"
#include "engine/render/figure_animator.h"
#include "engine/scene/find.h"
#include "engine/storage/settings_store.h"
#include "framework/sub_game/sub_game.h"
#include "game_support/game_session.h"
#include "game_support/quick_ads.h"
#include "minigames/character_creation/character_creation.h"

namespace {

using game_test::GameSession;
using Pelko::Runtime::CharacterCreation;
using Pelko::Runtime::SubGame;
using game_test::kQuickAds;

// A rewarded ad that cannot be shown.
const char* kFailingAds = R"({"ironsource": {"rewarded": {"showFailure": "Ad failed to show."}},
                              "admob": {"rewarded": {"showFailure": "Ad failed to show."}}})";

// A missing key reads as -1, which keeps it distinct from a stored 0, the value for the male
// figure and the first colour.
int Stored(const char* key) { return engine::SettingsStore::Instance().GetInt(key, -1); }

// Looked up afresh on each call, so null means that the screen has not come yet or is already
// gone.
CharacterCreation* Screen() { return engine::FindFirstObjectByType<CharacterCreation>(); }

// The swatches whose mark is shown, by colour index.
std::vector<int> MarkedSwatches() {
  std::vector<int> marked;
  for (int i = 0; i < CharacterCreation::kSkinColorCount; ++i) {
    engine::GameObject* swatch = engine::FindGameObject("Skin Swatch " + std::to_string(i));
    // A missing swatch or mark counts as unmarked, so the helper can also be called when the
    // swatches are not on the stage.
    engine::Transform* mark = swatch ? swatch->transform().Find("Mark") : nullptr;
    if (mark && mark->gameObject().activeInHierarchy()) marked.push_back(i);
  }
  return marked;
}

class CharacterCreationFirstStart : public ::testing::Test {
 protected:
  // A player's first start, with vendors.json as given and a rewarded ad ready.
  void FirstStart(const std::string& vendors = kQuickAds) {
    // Order matters: the flag is set before preparation, and the ad settings are written after it
    // but before the start that reads them.
    game.characterCreated = false;
    game.Prepare();
    game.WriteDataFile("vendors.json", vendors);
    game.Start();
    // A failed assertion here only leaves this helper; the calling test carries on, and its own
    // checks fail next.
    ASSERT_TRUE(game.sim().RunUntil([] { return Screen() != nullptr; }, GameSession::kStartUpSeconds));
  }

  bool RunToLevel() {
    // Gives up after 5 simulated seconds and returns false, so callers must assert on the result.
    return game.sim().RunUntil([] { return SubGame::current() != nullptr; }, 5);
  }

  GameSession game;
};

TEST_F(CharacterCreationFirstStart, TheScreenComesBeforeLevelOneWhichStartsOnlyOnceItIsDone) {
  FirstStart();
  game.sim().Seconds(1);
  EXPECT_EQ(SubGame::current(), nullptr) << "no level under the creation screen";
  EXPECT_EQ(engine::FindGameObject("PlayButton"), nullptr);
  EXPECT_EQ(Stored("CharacterCreated"), -1);

  ASSERT_TRUE(game.sim().Tap("Male Button"));
  EXPECT_EQ(Screen()->state(), CharacterCreation::State::SkinColorSelection);
  // The pointer is taken while the figure is still active, so its state can be read after it has
  // been hidden.
  engine::GameObject* female = engine::FindGameObject("Female");
  ASSERT_NE(female, nullptr);
  game.sim().Seconds(3.5);
  EXPECT_FALSE(female->activeSelf()) << "the figure not chosen leaves the stage once it has stepped aside";
  EXPECT_NE(engine::FindGameObject("Male"), nullptr);
  ASSERT_TRUE(game.sim().Tap("Confirm Button"));
  // One second is inside the two second victory, so neither the level nor the saved flag may be
  // there yet.
  game.sim().Seconds(1);
  EXPECT_EQ(SubGame::current(), nullptr) << "the level waits for the two seconds of the victory";
  EXPECT_EQ(Stored("CharacterCreated"), -1) << "written only at completion";
  ASSERT_TRUE(RunToLevel());
  EXPECT_EQ(SubGame::current()->gameObject().name(), "shop_game");
  EXPECT_EQ(Stored("CharacterCreated"), 1);
  EXPECT_EQ(engine::FindGameObject("Character Creation"), nullptr) << "the screen is removed";
  EXPECT_NE(engine::FindGameObject("PlayButton"), nullptr);
  // Gives the removed screen time to finish with its own sound before the level's loop is checked.
  game.sim().Seconds(0.5);
  auto* audio = Pelko::Runtime::AudioManager::Instance();
  ASSERT_NE(audio, nullptr);
  EXPECT_TRUE(audio->IsLoopPlaying("ShopBG")) << "the level's loop outlives the screen's";
}

// The arrows wrap round the five colours and the colour shown is the one saved, and it survives a
// restart, which then goes straight to the level.
TEST_F(CharacterCreationFirstStart, TheChosenSkinColourIsSavedAndKeptAcrossARestart) {
  struct Case {
    const char* name;
    std::vector<const char*> arrows;
    int skin;
  };
  // Each list starts from colour 0. Left goes from 0 to 4, so the pair "left, right" tests the
  // wrap in both directions and ends on 0 again.
  const std::vector<Case> cases = {
      {"no arrow", {}, 0},
      {"right three times", {"Right Button", "Right Button", "Right Button"}, 3},
      {"left from the first", {"Left Button"}, 4},
      {"right from the last", {"Left Button", "Right Button"}, 0},
      {"right then left", {"Right Button", "Right Button", "Left Button"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a store of its own, so it runs in a new session and the fixture's session is
    // never started in this test.
    GameSession run;
    run.characterCreated = false;
    run.Start();
    ASSERT_TRUE(run.sim().RunUntil([] { return Screen() != nullptr; }, GameSession::kStartUpSeconds));
    ASSERT_TRUE(run.sim().Tap("Male Button"));
    for (const char* arrow : c.arrows) ASSERT_TRUE(run.sim().Tap(arrow));
    EXPECT_EQ(Screen()->selectedSkinIndex, c.skin);
    // Comparing the whole list also catches a mark left behind on a colour passed along the way.
    EXPECT_EQ(MarkedSwatches(), std::vector<int>{c.skin}) << "the chosen colour alone is marked";
    ASSERT_TRUE(run.sim().Tap("Confirm Button"));
    ASSERT_TRUE(run.sim().RunUntil([] { return SubGame::current() != nullptr; }, 5));

    // What is checked from here on comes from saved data, since the restart drops the screen and
    // its selection.
    run.Restart();
    ASSERT_TRUE(run.RunToFirstPlayable());
    ASSERT_TRUE(run.sim().RunUntil([] { return SubGame::current() != nullptr; }, 2));
    // Checked only once the level is running, so the screen has had its chance to appear.
    EXPECT_EQ(Screen(), nullptr) << "a made character is not made again";
    EXPECT_EQ(Stored("selectedGender"), 0);
    EXPECT_EQ(Stored("selectedSkinColor"), c.skin);
    EXPECT_EQ(Stored("CharacterCreated"), 1);
  }
}

TEST_F(CharacterCreationFirstStart, TheFemaleFigureComesOnlyWithAFinishedRewardedAd) {
  FirstStart(kQuickAds);
  // The tap needs an ad that is already loaded; without this wait the result would depend on
  // loading time.
  ASSERT_TRUE(game.AwaitRewardedAd());
  ASSERT_TRUE(game.sim().Tap("Female Button"));
  EXPECT_EQ(Screen()->state(), CharacterCreation::State::GenderSelection) << "not before the ad has finished";
  // Waits for the state to leave gender selection, which happens once the ad has finished.
  ASSERT_TRUE(game.sim().RunUntil([] { return Screen()->state() != CharacterCreation::State::GenderSelection; }, 5));
  EXPECT_EQ(Screen()->selectedGender(), CharacterCreation::Gender::Female);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(game.sim().Tap("Right Button"));
  ASSERT_TRUE(game.sim().Tap("Confirm Button"));
  ASSERT_TRUE(RunToLevel());
  EXPECT_EQ(Stored("selectedGender"), 1);
  EXPECT_EQ(Stored("selectedSkinColor"), 3);

  // The store character's figures: the female one shown with its animator, the male one hidden.
  engine::GameObject* female = engine::GameObject::Create("Female Player");
  engine::GameObject* male = engine::GameObject::Create("Male Player");
  auto* femaleAnimator = female->AddComponent<engine::FigureAnimator>();
  male->AddComponent<engine::FigureAnimator>();
  // The figure is picked from the choice saved above, so this has to come after the run to the
  // level. The animator returned belongs to the figure that stays visible.
  EXPECT_EQ(CharacterCreation::SetCharacterSkin(female, male), femaleAnimator);
  EXPECT_TRUE(female->activeSelf());
  EXPECT_FALSE(male->activeSelf());
  EXPECT_NE(female->transform().Find("Figure"), nullptr) << "the figure model is dressed under its parent";
}

TEST_F(CharacterCreationFirstStart, AnAdThatFailsLeavesTheFemaleFigureLockedAndTheMaleOneOpen) {
  FirstStart(kFailingAds);
  ASSERT_TRUE(game.AwaitRewardedAd());
  ASSERT_TRUE(game.sim().Tap("Female Button"));
  // Long enough for the failed show to be reported; the state must still be the one from before
  // the tap.
  game.sim().Seconds(3);
  EXPECT_EQ(Screen()->state(), CharacterCreation::State::GenderSelection);
  EXPECT_EQ(engine::FindGameObject("Confirm Button"), nullptr) << "the skin colours stay hidden";
  // The failure must not block the screen: the free figure can still be chosen and leads to the
  // level.
  ASSERT_TRUE(game.sim().Tap("Male Button"));
  ASSERT_TRUE(game.sim().Tap("Confirm Button"));
  ASSERT_TRUE(RunToLevel());
  EXPECT_EQ(Stored("selectedGender"), 0);
}

// With no keys stored the character is male with the first colour; a negative stored colour is
// reset to the first and written back.
TEST(CharacterCreationData, LoadingMissingOrNegativeKeysGivesTheFirstMaleCharacter) {
  GameSession game;
  game.Start();
  ASSERT_TRUE(game.RunToFirstPlayable());
  auto& store = engine::SettingsStore::Instance();
  using Data = Pelko::Runtime::CharacterCreationData;
  Data data = Data::Load();
  EXPECT_EQ(data.SelectedGender, Data::Gender::Male);
  EXPECT_EQ(data.SelectedSkinIndex, 0);
  // Only the gender is stored at this point and the colour key is still missing, so the female
  // value is ignored.
  store.SetInt(Data::SelectedGenderKey, 1);
  data = Data::Load();
  EXPECT_EQ(data.SelectedGender, Data::Gender::Male) << "one key alone is not a record";
  // Now both keys exist, so the gender counts, while the colour -2 is brought back to 0.
  store.SetInt(Data::SelectedSkinColorKey, -2);
  data = Data::Load();
  EXPECT_EQ(data.SelectedGender, Data::Gender::Female);
  EXPECT_EQ(data.SelectedSkinIndex, 0);
  // Reads the store rather than the loaded record, to prove that the correction was saved.
  EXPECT_EQ(store.GetInt(Data::SelectedSkinColorKey), 0);
}

}  // namespace

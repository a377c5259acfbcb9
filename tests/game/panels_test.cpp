/*
 * Runs the game in simulation to check how the menu panels open, close and keep their state:
 * lookups through MenuManager, the money counter, the store button, the settings switches and the
 * haptics button. The Panels fixture brings a session to its first playable moment for the tests
 * that can share that start; the store and settings tests drive their own sessions because they
 * need a chosen level or a restart. Most checks compare what a panel shows with what DataManager
 * or the data file holds, since the counter can run ahead of the saved gold.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "core/audio_manager.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/meta/active_purchasable_data.h"
#include "core/meta/meta_save_system.h"
#include "core/vibration_handler.h"
#include "engine/scene/find.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/sub_game/stub_panel.h"
#include "framework/sub_game/sub_game.h"
#include "framework/ui/custom_toggle_button.h"
#include "framework/ui/end_game_panel.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/money_holder_panel.h"
#include "framework/ui/settings_panel.h"
#include "framework/ui/ui_panel.h"
#include "game_support/game_session.h"
#include "game_support/shown.h"

namespace game_test {
namespace {

using Pelko::UI::InGamePanel;
using Pelko::UI::MenuManager;
using Pelko::UI::MoneyHolderPanel;

// Finds the counter by name in the running scene and does not test the result, so it may be called
// only while the counter exists.
std::string MoneyText() { return engine::FindGameObject("CurrentMoneyText")->GetComponent<engine::Text>()->text; }

class Panels : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so the tests can use menus without
  // checking it.
  void SetUp() override {
    game.Start();
    ASSERT_TRUE(game.RunToFirstPlayable());
    menus = MenuManager::Instance();
    ASSERT_NE(menus, nullptr);
  }
  GameSession game;
  MenuManager* menus = nullptr;
};

TEST_F(Panels, LookupsTakeTheFirstPanelOfTheTypeAndNothingForAnAbsentOne) {
  // A lookup by the base type matches derived panels too, so the order of the list decides which
  // one comes back.
  EXPECT_EQ(menus->GetPanel<Pelko::UI::UIPanel>(), menus->GetPanel<InGamePanel>()) << "the first panel of the list";
  EXPECT_EQ(menus->OpenPanel<Pelko::UI::StubPanel>(), nullptr) << "a type the list does not hold";
  EXPECT_EQ(menus->ClosePanel<Pelko::UI::StubPanel>(), nullptr);

  EXPECT_NE(menus->OpenPanel<Pelko::UI::SettingsPanel>(), nullptr);
  EXPECT_TRUE(menus->GetPanel<Pelko::UI::SettingsPanel>()->isOpen());
  EXPECT_TRUE(menus->GetPanel<InGamePanel>()->isOpen()) << "opening leaves the others as they are";

  // Switching closes the other open panels, unlike OpenPanel above. The money counter is exempt
  // from this and from CloseAllPanels, and takes ForceClose to go away.
  ASSERT_NE(menus->SwitchPanel<Pelko::UI::EndGamePanel>(), nullptr);
  EXPECT_FALSE(menus->GetPanel<Pelko::UI::SettingsPanel>()->isOpen());
  EXPECT_FALSE(menus->GetPanel<InGamePanel>()->isOpen());
  EXPECT_TRUE(menus->GetPanel<MoneyHolderPanel>()->isOpen()) << "the money counter stays through a switch";

  menus->CloseAllPanels();
  EXPECT_FALSE(menus->GetPanel<Pelko::UI::EndGamePanel>()->isOpen());
  EXPECT_TRUE(menus->GetPanel<MoneyHolderPanel>()->isOpen()) << "and through closing all";
  menus->GetPanel<MoneyHolderPanel>()->ForceClose();
  EXPECT_FALSE(menus->GetPanel<MoneyHolderPanel>()->isOpen());
}

TEST_F(Panels, TheMoneyCounterShowsTheSavedGoldAndCountsUpAdditions) {
  Pelko::Runtime::DataManager::Instance()->SetGold(120, true);
  menus->SwitchPanel<InGamePanel>();
  EXPECT_EQ(MoneyText(), "120");
  // The arguments are the starting amount and the gain, so the count ends at 100 + 250 = 350.
  // During the delay the old text stays; the starting 100 is not shown early.
  menus->GetPanel<MoneyHolderPanel>()->AddMoneyUI(100, 250);
  game.sim().Seconds(0.1);
  EXPECT_EQ(MoneyText(), "120") << "the count starts after 0.2 s";
  game.sim().Seconds(2);
  EXPECT_EQ(MoneyText(), "350");
  // AddMoneyUI changed the display alone and the saved gold is still 120. That is why the text
  // falls back to 120 here and not to 350 - 30 = 320.
  menus->GetPanel<MoneyHolderPanel>()->RemoveMoneyUI(30);
  EXPECT_EQ(engine::FindGameObject("RemovedMoneyText")->GetComponent<engine::Text>()->text, "-30");
  EXPECT_EQ(MoneyText(), "120") << "removing shows the saved gold";
}

// The green gain under the counter shows while it counts and then goes; a second gain during
// the fade shows afresh at full strength.
TEST_F(Panels, TheCollectedGainShowsWhileCountingThenFades) {
  MoneyHolderPanel* money = menus->SwitchPanel<MoneyHolderPanel>();
  ASSERT_NE(money, nullptr);
  engine::Text* gain = money->collectedText.get();
  ASSERT_NE(gain, nullptr);
  EXPECT_FALSE(gain->gameObject().activeInHierarchy()) << "nothing gained yet";
  // Read before the first gain, as the full strength that later values are compared with.
  const float alpha = gain->color.a;
  money->AddMoneyUI(100, 14);
  game.sim().Seconds(1);
  EXPECT_TRUE(gain->gameObject().activeInHierarchy());
  EXPECT_EQ(gain->text, "+14");
  EXPECT_FLOAT_EQ(gain->color.a, alpha) << "at full strength while counting";
  game.sim().Seconds(1.3);
  EXPECT_FLOAT_EQ(gain->color.a, alpha) << "still there as the count lands";
  // By now 1 + 1.3 + 0.5 = 2.8 s have passed since the gain: the count has landed and the fade is
  // under way, but the object is not yet switched off.
  game.sim().Seconds(0.5);
  EXPECT_TRUE(gain->gameObject().activeInHierarchy());
  EXPECT_LT(gain->color.a, alpha) << "fading once the count is done";
  // Called in the middle of the fade. The checks follow with no simulated time between, so text
  // and strength must be reset within the call. The old fade must also stop, or it would go on
  // dimming the new gain.
  money->AddMoneyUI(114, 30);
  EXPECT_TRUE(gain->gameObject().activeInHierarchy());
  EXPECT_EQ(gain->text, "+30");
  EXPECT_FLOAT_EQ(gain->color.a, alpha);
  game.sim().Seconds(3.5);
  EXPECT_FALSE(gain->gameObject().activeInHierarchy()) << "gone after the count";
  // The strength is restored although the object is hidden; otherwise the next gain would appear
  // already faded.
  EXPECT_FLOAT_EQ(gain->color.a, alpha) << "ready for the next gain";
}

// The Loader closes every panel first, when the record may not be loaded yet: the counter then
// keeps what it shows and reads the gold once the record is there.
TEST_F(Panels, ClosingAllPanelsBeforeTheRecordIsLoadedReadsNoRecord) {
  Pelko::Runtime::DataManager* data = Pelko::Runtime::DataManager::Instance();
  // Writing the field directly puts 55 in the record without going through SetGold, so the counter
  // has to pick it up by itself.
  data->playerData.gold = 55;
  data->isReady = false;
  // The counter stays open through this call but refreshes during it, which is where isReady
  // matters: 0 stays while it is false, and 55 appears once it is true.
  menus->CloseAllPanels();
  EXPECT_EQ(MoneyText(), "0");
  data->isReady = true;
  menus->CloseAllPanels();
  EXPECT_EQ(MoneyText(), "55");
}

// The store button by the saved level against the store's unlock level (7).
TEST(StoreButton, ItsStateFollowsTheLevelTheTutorialAndWhatTheGoldCanBuy) {
  struct Case {
    int level;
    bool tutorialShown;
    int cheapestField;  // -1: none known
    bool button, inactiveTwin, exclamation, tutorialLayer;
  };
  // Below level 7 only the inactive twin shows. At 7 the tutorial layer and the mark appear until
  // the tutorial has been seen; at 8 the layer stays away even if it was not. From then on the
  // mark depends on the gold of 100: a price of 50 brings it, 5000 does not, and -1 must not pass
  // for a price that 100 can cover.
  const Case cases[] = {
      {3, false, -1, false, true, false, false},  {7, false, -1, true, false, true, true},
      {7, true, -1, true, false, false, false},   {8, false, -1, true, false, false, false},
      {8, false, 50, true, false, true, false},   {8, false, 5000, true, false, false, false},
  };
  for (const Case& c : cases) {
    GameSession game;
    game.Prepare({false, c.level});
    game.Start({false, c.level});
    if (c.tutorialShown) metastore::MetaSaveSystem::SetFirstEntranceTutorialShowed();
    // The price list is a process-wide instance, so it is emptied for each case and once more at
    // the end. The cheapest price then comes from the settings store alone.
    metastore::ActivePurchasableData::Instance().prices.clear();
    engine::SettingsStore::Instance().SetInt(metastore::ActivePurchasableData::SaveKey, c.cheapestField);
    ASSERT_TRUE(game.RunToFirstPlayable()) << c.level;
    Pelko::Runtime::DataManager::Instance()->SetGold(100, true);
    InGamePanel* hud = MenuManager::Instance()->SwitchPanel<InGamePanel>();
    ASSERT_NE(hud, nullptr);
    const std::string at = "level " + std::to_string(c.level) + (c.tutorialShown ? " after the tutorial" : "") +
                           ", cheapest " + std::to_string(c.cheapestField);
    EXPECT_EQ(Shown(hud->metaStoreButton), c.button) << at;
    EXPECT_EQ(Shown(hud->metaStoreDeactiveButton), c.inactiveTwin) << at;
    EXPECT_EQ(Shown(hud->metaStoreButtonExclamation), c.exclamation) << at;
    EXPECT_EQ(Shown(hud->metaStoreTutorialLayer), c.tutorialLayer) << at;
    // The unlock level is checked only with the inactive twin, the one state in which it has
    // something to tell.
    if (c.inactiveTwin) {
      EXPECT_EQ(hud->unlockLevelText->text, "Lv. 7") << at;
    }
  }
  metastore::ActivePurchasableData::Instance().prices.clear();
}

TEST(SettingsPanel, TheSwitchesSaveAndComeBackAfterARestart) {
  GameSession game;
  engine::Simulator& sim = game.Start();
  ASSERT_TRUE(game.RunToFirstPlayable());
  ASSERT_TRUE(sim.Tap("SettingsButton"));
  ASSERT_TRUE(sim.RunUntil([] { return engine::FindGameObject("SettingsPanel") != nullptr; }, 1));
  const auto* data = Pelko::Runtime::DataManager::Instance();
  // A tap flips a switch, so the expectations after the taps hold only from this known start.
  ASSERT_FALSE(data->IsSfxMuted());
  ASSERT_TRUE(data->GetVibrateOn());
  for (const char* toggle : {"Sound Switch", "Vibration Switch", "Music Switch"}) ASSERT_TRUE(sim.Tap(toggle));
  EXPECT_TRUE(data->IsSfxMuted());
  EXPECT_FALSE(data->GetVibrateOn());
  EXPECT_TRUE(data->IsMusicMuted());
  ASSERT_TRUE(sim.Tap("Close Button"));
  // The lookup by name finds nothing once the panel is closed, so the name being found stands for
  // the panel being open.
  EXPECT_EQ(engine::FindGameObject("SettingsPanel"), nullptr);

  game.Restart();
  ASSERT_TRUE(game.RunToFirstPlayable());
  // The saved values have to reach three places after the restart: the audio manager, the
  // vibration handler and the switches. The switches read the other way round from the mute flags:
  // muted sound is a switch that is off.
  EXPECT_TRUE(Pelko::Runtime::AudioManager::Instance()->SfxMuted);
  EXPECT_FALSE(Pelko::Runtime::GameManager::Instance()->vibrationHandler->vibrationOn);
  Pelko::UI::SettingsPanel* settings = MenuManager::Instance()->OpenPanel<Pelko::UI::SettingsPanel>();
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->soundSettingsToogle->IsToggleOn);
  EXPECT_FALSE(settings->vibrationSettingsToogle->IsToggleOn);
  EXPECT_FALSE(settings->musicSettingsToggle->IsToggleOn);
}

}  // namespace
}  // namespace game_test

namespace game_test {
namespace {

// The haptics icon button flips the saved setting and the handler at each press.
TEST_F(Panels, TheHapticsButtonFlipsAndSavesTheSetting) {
  // The button is built by hand. Image and Button go on before the toggle and the icon is set by
  // the test, but toggle->button is not: the one frame that follows lets the component start and
  // find it.
  engine::GameObject* object = &engine::CreateUIObject("Haptics Button")->gameObject();
  object->AddComponent<engine::Image>();
  object->AddComponent<engine::Button>();
  auto* toggle = object->AddComponent<Pelko::UI::CustomToggleButton>();
  toggle->icon = object->GetComponent<engine::Image>();
  game.sim().Frames(1);
  const auto* handler = Pelko::Runtime::GameManager::Instance()->vibrationHandler.get();
  // Vibration starts on, so the first press gives false and the second true. The file is read
  // before any time passes, so the write has to happen within the click.
  for (bool expected : {false, true}) {
    toggle->button->onClick.Invoke();
    EXPECT_EQ(handler->vibrationOn, expected);
    EXPECT_EQ(toggle->icon->sprite, expected ? "vibrate_on" : "vibrate_off");
    EXPECT_EQ(nlohmann::json::parse(game.ReadDataFile("playerData.json"))["vibrateOn"], expected) << "written at once";
    game.sim().Seconds(0.3);
  }
}

}  // namespace
}  // namespace game_test

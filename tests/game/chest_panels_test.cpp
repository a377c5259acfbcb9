/*
 * Tests the two chest panels: the round of nine chests opened with keys, and the single chest that
 * gives one item. SetUp starts a game with short ads and waits until one is ready. Chests and
 * panel buttons are triggered by calling their handlers, not by taps, so presses at awkward
 * moments can be tried. Results are read from the reward manager's counters, the player's gold and
 * keys, and the saved player file. OpenRound must come before the round's counters or prizes are
 * read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "core/ads_helper.h"
#include "core/data_manager.h"
#include "engine/input/key_code.h"
#include "framework/rewards/chest_shelf.h"
#include "framework/rewards/reward_manager.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/multiple_chest_panel.h"
#include "framework/ui/single_chest_panel.h"
#include "game_support/game_session.h"

namespace game_test {
namespace chest_panels_tests {

using Pelko::Runtime::DataManager;
using Pelko::Runtime::RewardManager;
using Pelko::UI::MenuManager;
using Pelko::UI::MultipleChestPanel;
using Pelko::UI::SingleChestPanel;

// The ads last one second and close by themselves, so a test only has to wait for the reward.
const char* kQuickAds = R"({"ironsource": {"rewarded": {"adSeconds": 1, "autoClose": true}},
                            "admob": {"rewarded": {"adSeconds": 1, "autoClose": true}}})";

// An unset reference counts as not shown, and a button under a hidden parent does too.
bool Shown(const engine::Ref<Pelko::UI::CustomActionButton>& b) {
  return b && b->gameObject().activeInHierarchy();
}

int ShownKeys(const MultipleChestPanel& panel) {
  // Starts at zero and adds one for each key icon active in the hierarchy; a key under a hidden
  // holder is not counted.
  int shown = 0;
  for (engine::Transform* key : panel.keys->transform().children())
    shown += key->gameObject().activeInHierarchy();
  return shown;
}

class ChestPanels : public ::testing::Test {
 protected:
  void SetUp() override {
    game.Prepare();
    game.WriteDataFile("vendors.json", kQuickAds);
    game.Start();
    // A failed assertion in SetUp makes GoogleTest skip the test body, so the pointers below are
    // set whenever a test runs.
    ASSERT_TRUE(game.RunToFirstPlayable());
    ASSERT_TRUE(game.AwaitRewardedAd());
    data = DataManager::Instance();
    rewards = RewardManager::Instance();
  }
  MultipleChestPanel* OpenRound() {
    // The keys go in before the panel opens, because opening is what turns them into the round's
    // own keys.
    data->AddKey(3);
    auto* panel = MenuManager::Instance()->OpenPanel<MultipleChestPanel>();
    game.sim().Frames(2);
    return panel;
  }
  void Press(MultipleChestPanel& panel, int index) {
    // Invoking the event bypasses the pointer, so a press reaches the handler even when the panel
    // is closing.
    panel.buttons[static_cast<size_t>(index)]->onClick.Invoke();
  }
  // Sums the money in pool entries from up to, but not including, to. Prizes are paid in the order
  // of opening, so the index is the number of chests already opened, not the position of the chest
  // pressed. An entry that is not money counts as 0.
  int Paid(int from, int to) const {
    int sum = 0;
    for (int i = from; i < to; ++i)
      sum += RewardManager::MoneyAmount(rewards->multipleChestRewardPool[static_cast<size_t>(i)]).value_or(0);
    return sum;
  }

  GameSession game;
  DataManager* data = nullptr;
  RewardManager* rewards = nullptr;
};

TEST_F(ChestPanels, ThreeKeysOpenThreeChestsThenAnAdGivesThreeMore) {
  MultipleChestPanel* panel = OpenRound();
  ASSERT_EQ(panel->buttons.size(), 9u);
  EXPECT_EQ(data->GetKeyCount(), 0) << "the keys are spent at once";
  EXPECT_EQ(ShownKeys(*panel), 3);
  // Read after opening the round, so the difference below contains only what the chests paid.
  const int gold = data->GetGold();
  // Scattered positions show that the payout follows the opening order: these three chests pay
  // pool entries 0, 1 and 2.
  for (int i : {4, 0, 8}) Press(*panel, i);
  EXPECT_EQ(rewards->ownedKey, 0);
  EXPECT_EQ(rewards->multipleChestOpenedCount, 3);
  Press(*panel, 5);
  EXPECT_EQ(rewards->multipleChestOpenedCount, 3) << "no key, no chest";
  // The times bracket the delay: 0.3 s is just before the offer at 0.35 s, and the next step
  // reaches 0.4 s.
  game.sim().Seconds(0.3);
  EXPECT_FALSE(Shown(panel->watchAdButton));
  game.sim().Seconds(0.1);
  EXPECT_TRUE(Shown(panel->watchAdButton)) << "0.35 s after the last key";
  EXPECT_FALSE(Shown(panel->refuseButton));
  // 3.4 s in all, just past the 3.35 s at which refusing becomes possible.
  game.sim().Seconds(3);
  EXPECT_TRUE(Shown(panel->refuseButton)) << "3 s after the ad offer";
  EXPECT_EQ(data->GetGold() - gold, Paid(0, 3));

  // The second call comes while the first ad is still pending and must not earn a second set of
  // keys.
  panel->WachAdButtonFunction();
  panel->WachAdButtonFunction();
  ASSERT_TRUE(game.sim().RunUntil([panel] { return !Shown(panel->watchAdButton); }, 5));
  EXPECT_EQ(rewards->ownedKey, 3) << "one ad, three keys, however often it was pressed";
  EXPECT_FALSE(Shown(panel->refuseButton));
  // The icons are checked a little later than the count, which leaves them time to reappear.
  game.sim().Seconds(0.2);
  EXPECT_EQ(ShownKeys(*panel), 3);
}

// A chest pays once: pressing it again, or pressing any chest once the panel is leaving, gives
// nothing more.
TEST_F(ChestPanels, EachChestPaysOnceAndNothingPaysWhileThePanelLeaves) {
  MultipleChestPanel* panel = OpenRound();
  const int gold = data->GetGold();
  Press(*panel, 2);
  // The repeated press must neither count as an opening nor use up a key: one chest and two keys
  // left.
  Press(*panel, 2);
  EXPECT_EQ(rewards->multipleChestOpenedCount, 1);
  EXPECT_EQ(rewards->ownedKey, 2);
  EXPECT_EQ(data->GetGold(), gold + Paid(0, 1));
  panel->OnRefuseButtonPressed();
  // The panel is already leaving but has not closed yet, and two keys remain, so only the leaving
  // state can refuse this press.
  Press(*panel, 3);
  EXPECT_EQ(rewards->multipleChestOpenedCount, 1);
  game.sim().Seconds(0.3);
  EXPECT_FALSE(panel->isOpen());
  EXPECT_TRUE(panel->buttons.empty());
  EXPECT_EQ(Pelko::Runtime::ChestShelf::current()->openedItems.size(), 0u) << "the shelf is reset";
}

TEST_F(ChestPanels, ARoundOfNineUnlocksOneItemSavedAtOnceAndEndsOnNext) {
  MultipleChestPanel* panel = OpenRound();
  // The prize is copied while the round is open, to be compared with the saved file at the end.
  const std::string item = rewards->bestReward.ID;
  for (int set = 0; set < 3; ++set) {
    // The three sets press chests 0 to 2, 3 to 5 and 6 to 8, so each is opened exactly once.
    for (int i = 0; i < 3; ++i) Press(*panel, set * 3 + i);
    // After the ninth chest there is nothing left to open, so no further ad is watched.
    if (set == 2) break;
    // The previous ad has been used up, so another has to be ready before the button is pressed.
    ASSERT_TRUE(game.AwaitRewardedAd());
    panel->WachAdButtonFunction();
    ASSERT_TRUE(game.sim().RunUntil([this] { return rewards->ownedKey == 3; }, 5));
  }
  EXPECT_EQ(rewards->multipleChestOpenedCount, 9);
  EXPECT_TRUE(Shown(panel->nextButton));
  EXPECT_FALSE(Shown(panel->watchAdButton));
  // The file is read before the panel closes, which proves that the item is saved at once and not
  // on leaving.
  const auto saved = nlohmann::json::parse(game.ReadDataFile("playerData.json"))["unlockedItems"];
  EXPECT_NE(std::find(saved.begin(), saved.end(), item), saved.end());
  // The handler that refuses the ad also ends a finished round.
  panel->OnRefuseButtonPressed();
  game.sim().Seconds(0.3);
  EXPECT_FALSE(panel->isOpen());
}

// With every item unlocked the round shows no item, neither on the shelf nor as its picture, and
// every chest pays money.
TEST_F(ChestPanels, WithEveryItemUnlockedTheRoundShowsNoItemAndPaysMoney) {
  // Done before the round opens, since its prizes are chosen on opening.
  for (const std::string& id : rewards->allMarketItemsIds) data->AddItemsToUnlockedItems(id);
  MultipleChestPanel* panel = OpenRound();
  EXPECT_FALSE(panel->bestRewardImage->gameObject().activeSelf());
  EXPECT_EQ(Pelko::Runtime::ChestShelf::current()->bestItem.get(), nullptr);
  const int gold = data->GetGold();
  for (int i : {0, 1, 2}) Press(*panel, i);
  EXPECT_EQ(rewards->multipleChestOpenedCount, 3);
  EXPECT_EQ(data->GetGold(), gold + Paid(0, 3));
  // Guards the line above: if the pool held no money, both sides could match without anything
  // being paid.
  EXPECT_GT(Paid(0, 3), 0);
}

// Each opening of the single chest unlocks one item, written at once; OK builds the saved level.
TEST_F(ChestPanels, TheSingleChestUnlocksOneItemPerOpening) {
  const size_t before = data->GetAllUnlockedItems().size();
  auto* panel = MenuManager::Instance()->SwitchPanel<SingleChestPanel>();
  game.sim().Frames(2);
  EXPECT_EQ(data->GetAllUnlockedItems().size(), before + 1);
  // New items are appended, so the last entry is the one just won.
  const std::string id = data->GetAllUnlockedItems().back();
  EXPECT_EQ(panel->rewardText->text, id);
  const auto saved = nlohmann::json::parse(game.ReadDataFile("playerData.json"))["unlockedItems"];
  EXPECT_EQ(saved.back(), id);
  EXPECT_FALSE(Shown(panel->okButton));
  ASSERT_TRUE(game.sim().RunUntil([panel] { return Shown(panel->okButton); }, 4))
      << "at the end of the opening";
  EXPECT_TRUE(panel->rewardHolder->activeInHierarchy());
  MenuManager::Instance()->OpenPanel<SingleChestPanel>();
  EXPECT_EQ(data->GetAllUnlockedItems().size(), before + 1) << "opening it again while open keeps its chest";
  // The second call finds the panel already on its way out and must do no harm.
  panel->OnOKButtonPressed();
  panel->OnOKButtonPressed();
  game.sim().Frames(2);
  EXPECT_FALSE(panel->isOpen());
  MenuManager::Instance()->SwitchPanel<SingleChestPanel>();
  game.sim().Frames(2);
  // One more than before, not two, across the repeated OpenPanel; the second item comes only from
  // the real reopening.
  EXPECT_EQ(data->GetAllUnlockedItems().size(), before + 2) << "a new opening, a new item";
}

TEST_F(ChestPanels, WithEveryItemUnlockedTheSingleChestPaysMoney) {
  for (const std::string& id : rewards->allMarketItemsIds) data->AddItemsToUnlockedItems(id);
  const size_t unlocked = data->GetAllUnlockedItems().size();
  // Both baselines are taken after unlocking everything, so only the chest's own effect is
  // measured.
  const int gold = data->GetGold();
  auto* panel = MenuManager::Instance()->SwitchPanel<SingleChestPanel>();
  game.sim().Frames(2);
  EXPECT_EQ(data->GetAllUnlockedItems().size(), unlocked);
  EXPECT_GT(data->GetGold(), gold);
  EXPECT_NE(panel->rewardText->text.find("Gold"), std::string::npos) << panel->rewardText->text;
}

// Space opens a chest round for QA, only with --debug-keys.
TEST(ChestRoundKey, SpaceOpensTheRoundOnlyWithTheFlag) {
  // Each flag value gets a session of its own, so the first round's keys cannot leak into the
  // second.
  for (const bool debugKeys : {true, false}) {
    GameSession game;
    engine::Simulator& sim = game.Start({debugKeys, 3});
    ASSERT_TRUE(game.RunToFirstPlayable());
    DataManager::Instance()->AddKey(2);
    sim.PressKey(engine::KeyCode::Space);
    sim.Frames(2);
    EXPECT_EQ(MenuManager::Instance()->GetPanel<MultipleChestPanel>()->isOpen(), debugKeys);
    // The keys are the second witness: an opened round takes both of them, while an ignored key
    // press leaves 2.
    EXPECT_EQ(DataManager::Instance()->GetKeyCount(), debugKeys ? 0 : 2);
  }
}

}  // namespace chest_panels_tests
}  // namespace game_test

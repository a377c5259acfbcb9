#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/ads_helper.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/vibration_handler.h"
#include "engine/platform/haptics.h"
#include "framework/market/item_unlocker.h"
#include "framework/market/market_shelf.h"
#include "framework/ui/item_offer_panel.h"
#include "framework/ui/market_panel.h"
#include "framework/ui/menu_manager.h"
#include "game_support/game_session.h"
#include "metastore/market_place.h"

namespace game_test {

// Haptic presets as they are played.
class RecordedHaptics : public engine::Haptics {
 public:
  void Play(engine::HapticPreset preset) override { played.push_back(preset); }
  std::vector<engine::HapticPreset> played;
};

// The game at its first level with quick rewarded ads, haptics recorded and the market place
// started; gold and the record are set by each test.
class MarketFixture : public ::testing::Test {
 protected:
  static constexpr const char* kQuickAds =
      R"({"ironsource": {"rewarded": {"adSeconds": 0.5, "autoClose": true}},
                                               "admob": {"rewarded": {"adSeconds": 0.5, "autoClose": true}}})";

  void SetUp() override {
    engine::Haptics::Install(haptics);
    game.Prepare();
    game.WriteDataFile("vendors.json", kQuickAds);
    game.Start();
    ASSERT_TRUE(game.RunToFirstPlayable());
    menus = Pelko::UI::MenuManager::Instance();
    market = metastore::MarketPlace::Instance();
    data = Pelko::Runtime::DataManager::Instance();
    ASSERT_NE(menus, nullptr);
    ASSERT_NE(market, nullptr);
    ASSERT_NE(data, nullptr);
    Pelko::Runtime::GameManager::Instance()->vibrationHandler->vibrationOn = true;
  }
  void TearDown() override { engine::Haptics::Install(nullptr); }

  void WaitForRewardedAd() {
    ASSERT_TRUE(game.AwaitRewardedAd());
  }
  Pelko::UI::MarketPanel* OpenMarket() {
    auto* panel = menus->OpenPanel<Pelko::UI::MarketPanel>();
    game.sim().Frames(2);
    return panel;
  }
  // The record as it is on disk now, as a player who quits at once would find it next time.
  nlohmann::json Saved() const { return nlohmann::json::parse(game.ReadDataFile("playerData.json")); }
  bool SavedOwns(const std::string& id) const {
    const auto items = Saved()["unlockedItems"].get<std::vector<std::string>>();
    return std::find(items.begin(), items.end(), id) != items.end();
  }
  int SavedGold() const { return Saved()["gold"].get<int>(); }
  bool Owns(const std::string& id) const {
    const auto& items = data->GetAllUnlockedItems();
    return std::find(items.begin(), items.end(), id) != items.end();
  }
  Pelko::Runtime::MarketShelf& Shelf(int index) { return *market->marketShelves[static_cast<size_t>(index)]; }
  // The record owns every item but keep, and the market shows it so.
  void OwnAllBut(const std::vector<std::string>& keep) {
    std::vector<std::string> owned;
    for (const std::string& id : Pelko::Runtime::ItemUnlocker::current()->allItemNames)
      if (std::find(keep.begin(), keep.end(), id) == keep.end()) owned.push_back(id);
    data->playerData.unlockedItems = owned;
    data->SaveData();
    market->CheckUnlockedItems();
  }
  size_t Played(engine::HapticPreset preset) const {
    return static_cast<size_t>(std::count(haptics->played.begin(), haptics->played.end(), preset));
  }

  std::shared_ptr<RecordedHaptics> haptics = std::make_shared<RecordedHaptics>();
  GameSession game;
  Pelko::UI::MenuManager* menus = nullptr;
  metastore::MarketPlace* market = nullptr;
  Pelko::Runtime::DataManager* data = nullptr;
};

}  // namespace game_test

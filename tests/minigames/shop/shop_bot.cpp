/*
 * Plays the shop level through simulated drags and taps, reading the level only to decide what to
 * do. For each good it drags the item to the scale, answers the ID check if one opens, then keys
 * in the code on display. A drop in the level's currentItemCount is the sign that a good is
 * finished, and WinLevel repeats this until none remain.
 */
#include "minigames/shop/shop_bot.h"

#include "engine/physics/collider.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "framework/sub_game/level.h"
#include "minigames/id_check/id_check_panel.h"

namespace shop_test {

using Pelko::Runtime::shop::ShopItem;
using Pelko::Runtime::shop::ShopLevel;

namespace bot {

constexpr double kKeySeconds = 0.25;  // a key takes no press until it is back up
constexpr double kWeighSeconds = 2, kConveyorSeconds = 1.2;

engine::Vector3 CentreOf(const engine::GameObject& object) {
  if (auto* collider = object.GetComponent<engine::Collider>()) return collider->bounds().center;
  return object.transform().position();
}

}  // namespace bot

using bot::CentreOf;
using bot::kConveyorSeconds;
using bot::kKeySeconds;
using bot::kWeighSeconds;

// Null when there is no current level or it is of another kind.
ShopLevel* ShopBot::Level() { return dynamic_cast<ShopLevel*>(Pelko::Runtime::Level::current()); }

bool ShopBot::IdCheckOpen() {
  auto* panel = engine::FindFirstObjectByType<Pelko::UI::IdCheckPanel>(true);
  return panel && panel->isOpen() && panel->idCheckParent && panel->idCheckParent->activeInHierarchy();
}

// The first good in list order that can still be dragged and is not yet on the scale, or null.
ShopItem* ShopBot::FrontGood() {
  ShopLevel* level = Level();
  if (!level) return nullptr;
  for (const auto& item : level->currentItems)
    if (item && item->gameObject().activeInHierarchy() && item->isDraggable && !item->isOnScale) return item.get();
  return nullptr;
}

bool ShopBot::WeighFrontGood() {
  ShopLevel* level = Level();
  ShopItem* good = FrontGood();
  if (!level || !good || !level->scale) return false;
  // The wait tests this reference before using it, so a good that is gone counts as not weighed.
  const engine::Ref<ShopItem> weighed(good);
  const engine::Vector2 from = engine::Simulator::WorldToScreen(CentreOf(good->gameObject()));
  const engine::Vector2 to = engine::Simulator::WorldToScreen(level->scale->position() + engine::Vector3(0, 0.1f, 0));
  sim_.Drag(from, to);
  return sim_.RunUntil([weighed] { return weighed && weighed->isOnScale; }, kWeighSeconds);
}

void ShopBot::Key(const std::string& digits, bool enter) {
  for (char digit : digits) {
    sim_.Tap(std::string("Key ") + digit);
    sim_.Seconds(kKeySeconds);
  }
  if (!enter) return;
  sim_.Tap("Enter Key");
  sim_.Seconds(kKeySeconds);
}

std::string ShopBot::ShownCode() {
  std::string code;
  if (ShopLevel* level = Level())
    for (const auto& text : level->code_texts)
      if (text && text->gameObject().activeInHierarchy()) code += text->text;
  return code;
}

// Passing wrong flips the answer: at 18 or over the right button is SellButton, and with wrong set
// it is PoliceButton. The age text must start with a number, or std::stoi throws.
bool ShopBot::AnswerIdCheck(bool wrong) {
  auto* panel = engine::FindFirstObjectByType<Pelko::UI::IdCheckPanel>(true);
  if (!panel || !panel->actualAgeText) return false;
  const bool ofAge = std::stoi(panel->actualAgeText->text) >= 18;
  return sim_.Tap(ofAge != wrong ? "SellButton" : "PoliceButton");
}

bool ShopBot::PlayGood(Move move) {
  ShopLevel* level = Level();
  if (!level) return false;
  const int before = level->currentItemCount;
  if (!WeighFrontGood()) return false;
  sim_.Frames(2);
  if (IdCheckOpen()) {
    if (!AnswerIdCheck()) return false;
    sim_.Frames(2);
    // A drop this early comes from the ID answer, so there is no code left to key.
    if (level->currentItemCount < before) {  // refused: the good is withdrawn
      sim_.Seconds(kConveyorSeconds);
      return true;
    }
  }
  std::string code = ShownCode();
  if (code.size() != 3) return false;
  // Changes only the first digit, so the result always differs: 123 becomes 223 and 456 becomes
  // 156.
  if (move == Move::wrongCode) code = code[0] == '1' ? "2" + code.substr(1) : "1" + code.substr(1);
  Key(code);
  sim_.Seconds(kConveyorSeconds);
  // A wrong code therefore returns false unless the level accepts it.
  return level->currentItemCount < before;
}

bool ShopBot::WinLevel() {
  ShopLevel* level = Level();
  if (!level) return false;
  // Each successful PlayGood has lowered the count, so the loop ends; the first failure stops it.
  while (level->currentItemCount > 0)
    if (!PlayGood(Move::right)) return false;
  return true;
}

}  // namespace shop_test

#pragma once

#include <string>
#include <vector>

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/callback_list.h"
#include "engine/core/object.h"
#include "framework/sub_game/sub_game.h"
#include "framework/ui/ui_panel.h"
#include "minigames/id_check/id_check_panel.h"

namespace Pelko::Runtime::shop {

class ShopGamePanel;

// The checkout mini-game: a level of goods to weigh, scan and key in, with an ID check on some
// plays; a wrong code or a wrong ID decision asks for the second chance.
class ShopGame : public SubGame {
 public:
  static constexpr float kTallScreenNoButtonFov = 85;
  static constexpr const char* kLoop = "ShopBG";

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;
  void ActivateSoundLoop() override;
  void SpawnLevel() override;
  void Continue() override;

  ShopGamePanel* panel() const;
  // The market items the player owns, from the list the market keeps.
  // Fills unlockedMarketItems with the templates of marketItems whose good is unlocked.
  void SetPossibleItemList();

  engine::Ref<engine::VirtualCamera> buttonCam, noButtonCam;
  std::vector<std::string> marketItems;          // good templates
  std::vector<std::string> unlockedMarketItems;  // those of marketItems the player owns
  std::vector<std::string> ageRestrictedItems;   // good templates sold after an ID check
  engine::Ref<Pelko::UI::UIPanel> shopGamePanel;
  engine::Ref<Pelko::UI::IdCheckPanel> idCheckPanel;

 private:
  engine::CallbackList<>::Id soundCallback_ = 0;
};

}  // namespace Pelko::Runtime::shop

#pragma once

#include <string>
#include <vector>

#include "core/all_market_items_name.h"
#include "engine/audio/audio_source.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh_3d.h"
#include "framework/sub_game/level.h"
#include "minigames/cashier/cashier_config.h"

namespace Pelko::Runtime {

class CashRegister;
class CashierCustomerSpawner;
class Scanner;
class SubGame;
class TutorialHand;

// One sale: scan the product, collect the payment, give back the exact change. It can only be
// won: a piece of change that is too much is refused.
class CashierLevel : public Level {
 public:
  enum class State { Menu = 0, Scanner = 1, TakeMoney = 2, GiveChange = 3, End = 4 };

  static constexpr int kLiveCameraPriority = 60;
  static constexpr float kDraggingDelay = 0.25f;      // unscaled, after the start
  static constexpr float kTutorialHandDelay = 1.05f;  // scaled, after the start
  static constexpr float kAfterScanPause = 1.5f;      // unscaled

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

  void OnStart();
  void OnScanComplete();
  bool CanSpawnMoney(int value) const;
  void MoneySpawned(int value);
  void CollectedMoney();
  void CreateLevel();
  void SetPossibleItemList();
  float GetRemainingChange() const { return static_cast<float>(_remainingChange) / 100; }
  State GetState() const { return _state; }

  int remainingChangeCents() const { return _remainingChange; }
  float price() const { return _price; }
  float payment() const { return _payment; }
  bool isFirstLoop() const { return _isFirstLoop; }
  const CashierConfig& config() const { return _config; }

  // Empty: every market item of "Pelko/AllMarketItemsName"; a level may list its own.
  Pelko::Data::AllMarketItemsName marketData;
  engine::Ref<engine::Transform> marketItemParent;
  engine::Ref<engine::VirtualCamera> scannerCam;
  engine::Ref<engine::VirtualCamera> cashierCam;
  engine::Ref<CashRegister> cashRegister;
  engine::Ref<Scanner> scanner;
  std::string cashierConfig = CashierConfig::kResourcePath;
  engine::Ref<engine::TextMesh3D> priceText;
  engine::Ref<engine::GameObject> barcode;
  engine::Ref<engine::GameObject> collectTutorial;
  engine::Ref<engine::GameObject> changeBackTutorial;
  engine::Ref<TutorialHand> tutorialHand;
  engine::Ref<engine::AudioSource> winSound;
  engine::Ref<CashierCustomerSpawner> customerSpawner;
  std::vector<engine::Ref<engine::GameObject>> scannerLevelObjects;
  engine::Ref<engine::ParticleSystem> winParticles;  // the burst of a won sale

 private:
  void LoadConfig();
  void ShowScannerObjects(bool shown);
  void HideTutorialHand();
  void TakeMoney();

  CashierConfig _config;
  std::vector<std::string> _unlockedMarketItems;
  engine::Ref<SubGame> _cashierGame;
  int _remainingChange = 0;  // cents
  float _price = 0;
  float _payment = 0;
  bool _isFirstLoop = false;
  State _state = State::Menu;
};

}  // namespace Pelko::Runtime

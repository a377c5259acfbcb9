#pragma once

#include <string>
#include <vector>

#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/render/figure_animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "framework/sub_game/level.h"
#include "minigames/id_check/id_check_config.h"
#include "minigames/id_check/shop_id_check_data.h"
#include "minigames/shop/shop_item.h"

namespace Pelko::Runtime::shop {

class ShopGame;

// The checkout of one shop play: the conveyor of goods, the scale and scanner, the screen with the
// code to key, the code pad, the cart and the customer, and the rules that move a good from the
// conveyor to the cart.
class ShopLevel : public Pelko::Runtime::Level {
 public:
  static constexpr float kItemSpacing = 0.75f;  // conveyor slot length
  static constexpr float kItemLift = 0.05f;
  static constexpr float kMaxItemTurn = 90;  // degrees about the vertical
  static constexpr int kIdCheckItemIndex = 1;
  static constexpr int kFemaleSkinCount = 3;  // the first customer figures are female
  static constexpr float kConveyorSeconds = 1;
  static constexpr float kPlateDownY = -1, kPlateUpY = -0.9f, kPlateSeconds = 0.75f;
  static constexpr float kScanLightX = -0.216f, kScanLightSeconds = 0.5f;
  static constexpr float kCartSeconds = 0.33f, kCartShrink = 0.2f, kCartShrinkSeconds = 0.1f;
  static constexpr float kIdFailSeconds = 2;
  static constexpr float kPuffSeconds = 1.5f;
  static constexpr float kHandTutorialDelay = 0.1f;
  static constexpr int kCodeLength = 3;

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;

  void CreateLevel();
  void SetColorsOfThisParticularLevel();
  void Weight(ShopItem& item);
  void FinishWeight();
  void Scan(ShopItem& item);
  void CreateCode(ShopItem& item);
  void ButtonBehaviours(int digit, const engine::Color& color);
  void EnterButtonFunction();
  void ItemInTrolley(bool correct);
  void HideIdCheckItem(bool showInReceipt);
  void Continue();
  void ShowHandTutorial();
  void HideHandTutorial();
  // The two answers of the ID-check panel.
  void OnIdCheckSell();
  void OnIdCheckDontSell();

  // How many goods the play with this index holds: at least minItem, at most maxItem.
  static int ItemCount(int playIndex, int minItem, int maxItem);
  // A number as the screen and the receipt show it: "2", "1.5", "0.99".
  static std::string Format(float value);

  bool isIdCheckLevel() const { return _isIDCheckLevel; }
  const IdCheckConfig& idCheckConfig() const { return _idCheckConfig; }

  // Positions.
  engine::Ref<engine::Transform> holder, scanLight, scale, snapPoint, buttonCartSnap;
  // Shown and hidden.
  engine::Ref<engine::GameObject> arrow_left, arrow_right, tutorialChatBox, pressEnterBox, buttonHolder, buttonCart,
      noButtonCart;
  std::string puff_fx;  // template of the smoke puff
  std::vector<engine::Ref<engine::GameObject>> buttonTexts;
  engine::Ref<engine::GameObject> codeAndInputHolder, checkSreen;
  // The scanner screen.
  std::vector<engine::Ref<engine::SpriteRenderer>> codes, inputs;
  std::vector<engine::Ref<engine::TextMesh3D>> code_texts, input_texts;
  engine::Ref<engine::TextMesh3D> scaleText, priceText, nameText;
  engine::Ref<engine::SpriteRenderer> passScreen;
  // Colours.
  engine::Color buttonColor_1 = engine::Color::White(), buttonColor_2 = engine::Color::White(),
      buttonColor_3 = engine::Color::White(), buttonColor_enter = engine::Color::White(), colorless = engine::Color::White(),
      screenTrueColor = engine::Color::White(), screenFalseColor = engine::Color::White(),
      outlineColor = engine::Color::White();
  float outlineWith = 4;
  int minItem = 2, maxItem = 5;
  std::vector<engine::Ref<ShopItem>> currentItems;
  engine::Ref<engine::MeshRenderer> scaleMesh, shoppingCartButton, shoppingCartNoButton;
  engine::Ref<engine::MeshRenderer> button_1, button_2, button_3, button_enter;
  std::vector<engine::Ref<engine::GameObject>> buttonSkins;
  std::vector<engine::Ref<ShopItem>> correctItems, falseItems;
  ShopIdCheckData shopIdCheckData;
  engine::Ref<engine::ParticleSystem> angryEmoji;
  engine::Ref<engine::ParticleSystem> cartSparkles;  // a burst as a sold good lands in the cart
  // Where the shop's camera stands for this level on a tall and on a wide screen (never live
  // themselves); a portrait pose is framed for a 9:16 screen.
  engine::Ref<engine::VirtualCamera> portraitCamera, landscapeCamera;
  float amount = 0;          // fill-bar share of one good
  int currentItemCount = 0;  // goods not yet dealt with
  int playerInputCount = 0;
  int correctButtonClickCount = 0;
  engine::Ref<ShopItem> currentItem;
  engine::Ref<ShopGame> shopGame;
  engine::Ref<engine::FigureAnimator> charAnimController;
  bool isFemale = false;

 private:
  const std::string* PickTemplate(const std::vector<std::string>& pool) const;
  ShopItem* SpawnItem(const std::string& templatePath, int index);
  void PlaceOnScreen(engine::GameObject& hand) const;
  void FrameCamera() const;
  void CustomerSays(const char* trigger);
  void PlaySad();
  void PlaySFX(const char* name);
  void Puff(const engine::Vector3& at);
  void SendToCart(ShopItem& item);
  void FailIdCheck(bool soldToMinor);
  // Every way to the end of the level comes here, so the play is won (and the receipt made) once.
  void WinLevel();

  bool _isIDCheckLevel = false;
  IdCheckConfig _idCheckConfig;
  engine::Ref<ShopItem> _idCheckItem;
  bool _won = false;
};

}  // namespace Pelko::Runtime::shop

/*
 * Builds one checkout round and takes each good through it. OnEnable must find the running game
 * before CreateLevel lays the goods out along the conveyor. A good that reaches the scale goes
 * through Weight and Scan, which shows its code at once or opens the ID check first; the digit
 * keys and Enter then judge the code. Each finished good, sold or failed, passes through
 * ItemInTrolley, which counts it off and moves the conveyor and fill bar. currentItem is the good
 * being handled and is cleared when that good is finished.
 */
#include "minigames/shop/shop_level.h"

#include <charconv>
#include <cmath>

#include "core/analytics_helper.h"
#include "core/audio_manager.h"
#include "core/camera_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/templates.h"
#include "engine/input/input.h"
#include "engine/localization/localization.h"
#include "engine/math/constants.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/material_tweens.h"
#include "engine/tween/tweens.h"
#include "minigames/id_check/customer_id.h"
#include "minigames/shop/shop_game.h"
#include "minigames/shop/shop_game_panel.h"

namespace Pelko::Runtime::shop {
namespace {

// Each input of the screen fades in at its own pace.
constexpr float kInputFadeSeconds[ShopLevel::kCodeLength] = {0.5f, 0.3f, 0.5f};
constexpr float kInputShakeSeconds = 0.3f, kInputShakeStrength = 0.02f, kInputShakeRandomness = 150;
constexpr int kInputShakeVibrato = 10;
// The screen a portrait pose is framed for; a narrower one widens the view to keep its width.
constexpr float kPortraitAspect = 9.0f / 16.0f;
// Goods lie kItemSpacing apart along z, so one step back brings the next good to where the last
// one was.
constexpr float kConveyorStep = -ShopLevel::kItemSpacing;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

void SetText(const engine::Ref<engine::TextMesh3D>& text, const std::string& value) {
  if (text) text->text = value;
}

void SetColor(engine::RendererComponent* renderer, const engine::Color& color) {
  if (!renderer) return;
  if (engine::MaterialPtr material = renderer->material()) material->SetColor(color);
}

}  // namespace

void ShopLevel::Reflect(engine::FieldVisitor& v) {
  v.Field("portraitCamera", portraitCamera);
  v.Field("landscapeCamera", landscapeCamera);
  v.Field("holder", holder);
  v.Field("scanLight", scanLight);
  v.Field("scale", scale);
  v.Field("snapPoint", snapPoint);
  v.Field("buttonCartSnap", buttonCartSnap);
  v.Field("arrow_left", arrow_left);
  v.Field("arrow_right", arrow_right);
  v.Field("tutorialChatBox", tutorialChatBox);
  v.Field("pressEnterBox", pressEnterBox);
  v.Field("buttonHolder", buttonHolder);
  v.Field("buttonCart", buttonCart);
  v.Field("noButtonCart", noButtonCart);
  v.Field("puff_fx", puff_fx);
  v.Field("buttonTexts", buttonTexts);
  v.Field("codeAndInputHolder", codeAndInputHolder);
  v.Field("checkSreen", checkSreen);
  v.Field("codes", codes);
  v.Field("inputs", inputs);
  v.Field("code_texts", code_texts);
  v.Field("input_texts", input_texts);
  v.Field("scaleText", scaleText);
  v.Field("priceText", priceText);
  v.Field("nameText", nameText);
  v.Field("passScreen", passScreen);
  v.Field("buttonColor_1", buttonColor_1);
  v.Field("buttonColor_2", buttonColor_2);
  v.Field("buttonColor_3", buttonColor_3);
  v.Field("buttonColor_enter", buttonColor_enter);
  v.Field("colorless", colorless);
  v.Field("screenTrueColor", screenTrueColor);
  v.Field("screenFalseColor", screenFalseColor);
  v.Field("outlineColor", outlineColor);
  v.Field("outlineWith", outlineWith);
  v.Field("minItem", minItem);
  v.Field("maxItem", maxItem);
  v.Field("scaleMesh", scaleMesh);
  v.Field("shoppingCartButton", shoppingCartButton);
  v.Field("shoppingCartNoButton", shoppingCartNoButton);
  v.Field("button_1", button_1);
  v.Field("button_2", button_2);
  v.Field("button_3", button_3);
  v.Field("button_enter", button_enter);
  v.Field("buttonSkins", buttonSkins);
  v.Field("shopIdCheckData", shopIdCheckData);
  v.Field("angryEmoji", angryEmoji);
  v.Field("cartSparkles", cartSparkles);
}

void ShopLevel::OnEnable() {
  shopGame = dynamic_cast<ShopGame*>(SubGame::current());
  if (!shopGame) {
    engine::Log::Error("[ShopLevel] ---> no shop game is running for " + gameObject().name());
    return;
  }
  if (ShopGamePanel* panel = shopGame->panel()) {
    SetActive(panel->leftHand, false);
    SetActive(panel->rightHand, false);
  }
  // The loop count picks the ID check setup; the result decides whether the good at
  // kIdCheckItemIndex comes from the restricted list.
  _isIDCheckLevel = shopIdCheckData.GetConfig(shopGame->loopCount, _idCheckConfig);
  ShowHandTutorial();
}

void ShopLevel::Update() {
  ShopGamePanel* panel = shopGame ? shopGame->panel() : nullptr;
  if (!panel) return;
  if (panel->leftHand && panel->leftHand->activeSelf()) PlaceOnScreen(*panel->leftHand);
  if (engine::Input::Current().GetMouseButtonDown(0)) SetActive(panel->tutorial, false);
}

// Raises or caps the play index to the allowed range: with limits 3 and 8, play 1 gives 3 goods,
// play 5 gives 5 and play 20 gives 8.
int ShopLevel::ItemCount(int playIndex, int minItem, int maxItem) {
  if (playIndex < minItem) return minItem;
  return std::min(playIndex, maxItem);
}

void ShopLevel::CreateLevel() {
  if (!shopGame) return;
  SetText(scaleText, "0lb");
  if (ShopGamePanel* panel = shopGame->panel()) {
    SetActive(panel->tutorial, true);
    SetActive(panel->receiptHolder, false);
  }
  const int L = shopGame->spawnIndex;
  const int n = ItemCount(L, minItem, maxItem);
  currentItemCount = n;
  // Each good's share of the fill bar: 4 goods give 0.25 each. A count of zero gives 1 rather than
  // a division by zero.
  amount = n > 0 ? 1.0f / float(n) : 1;

  if (!buttonSkins.empty()) {
    const int skin = L % int(buttonSkins.size());
    if (engine::GameObject* figure = buttonSkins[size_t(skin)].get()) {
      figure->SetActive(true);
      charAnimController = figure->GetComponentInChildren<engine::FigureAnimator>();
    }
    // Relies on the female figures standing first in buttonSkins; PlaySad picks its voice from
    // this.
    isFemale = skin < kFemaleSkinCount;
  }

  SetActive(buttonHolder, true);
  SetActive(buttonCart, true);
  SetActive(noButtonCart, false);
  FrameCamera();
  if (shopGame->buttonCam) shopGame->buttonCam->gameObject().SetActive(true);
  if (shopGame->noButtonCam) shopGame->noButtonCam->gameObject().SetActive(false);
  SetColorsOfThisParticularLevel();

  for (int i = 0; i < n; ++i) {
    const bool idCheck = i == kIdCheckItemIndex && _isIDCheckLevel;
    const std::string* good = PickTemplate(idCheck ? shopGame->ageRestrictedItems : shopGame->unlockedMarketItems);
    if (ShopItem* item = good ? SpawnItem(*good, i) : nullptr) currentItems.emplace_back(item);
  }
  if (int(currentItems.size()) != n) {
    // A level must be winnable with the goods it has.
    shopGame->Log("only " + std::to_string(currentItems.size()) + " of " + std::to_string(n) + " goods could be made");
    // Count and share are worked out again from the goods really made; otherwise currentItemCount
    // would not reach zero and the level could not be won.
    currentItemCount = int(currentItems.size());
    amount = currentItemCount > 0 ? 1.0f / float(currentItemCount) : 1;
  }
}

// Returns a pointer into one of the game's lists, valid only until that list changes, so the
// caller uses it at once. Null means the market list is empty too.
const std::string* ShopLevel::PickTemplate(const std::vector<std::string>& pool) const {
  if (!pool.empty()) return &pool[size_t(engine::Random::Range(0, int(pool.size())))];
  // Nothing unlocked (or no restricted goods listed): the first good of the market stands in.
  if (shopGame->marketItems.empty()) return nullptr;
  return &shopGame->marketItems.front();
}

// Loads the template and copies it under holder, one spacing further along z for each index, with
// a random turn about y. Returns null when the template does not load or has no ShopItem, and
// CreateLevel then leaves the good out.
ShopItem* ShopLevel::SpawnItem(const std::string& templatePath, int index) {
  auto original = engine::LoadTemplate(templatePath);
  if (!original) {
    shopGame->Log("good template \"" + templatePath + "\" did not load: " + original.error());
    return nullptr;
  }
  engine::GameObject* copy = engine::Instantiate(**original, holder.get(), false);
  copy->transform().SetLocalPosition({0, kItemLift, float(index) * kItemSpacing});
  copy->transform().SetLocalEulerAngles({0, engine::Random::Range(0.0f, kMaxItemTurn), 0});
  ShopItem* item = copy->GetComponent<ShopItem>();
  if (!item) shopGame->Log("good template \"" + templatePath + "\" holds no ShopItem");
  return item;
}

void ShopLevel::SetColorsOfThisParticularLevel() {
  const Pelko::Data::LevelColor& colors = shopGame->runtimeLevel.colors;
  SetColor(scaleMesh.get(), colors.background);
  if (scanLight)
    if (auto* line = scanLight->GetComponent<engine::LineRenderer>()) {
      line->startColor = line->endColor = colors.props_3;
      if (auto* glow = dynamic_cast<engine::GlowLine*>(line)) glow->glowColor = colors.props_3;
    }
  SetColor(shoppingCartButton.get(), colors.props_2);
  SetColor(shoppingCartNoButton.get(), colors.props_2);
  for (const auto& label : buttonTexts) SetActive(label, true);
  // The keys take the same colours that CreateCode gives the digits, so a code can be matched by
  // colour as well as by number.
  SetColor(button_1.get(), buttonColor_1);
  SetColor(button_2.get(), buttonColor_2);
  SetColor(button_3.get(), buttonColor_3);
  SetColor(button_enter.get(), buttonColor_enter);
}

// Called on a good's first contact with the scale. The good becomes a child of the plate so that
// it moves down with it. currentItem must be set before Scan, as the ID check callbacks and the
// keys work on it.
void ShopLevel::Weight(ShopItem& item) {
  item.isOnScale = true;
  if (scale) item.transform().SetParent(scale.get(), true);
  shopGame->Log("This Item on Scale: " + item.gameObject().name());
  SetActive(tutorialChatBox, true);
  shopGame->Haptic(HapticPreset::MediumImpact);
  currentItem = &item;
  SetText(scaleText, Format(item.weight) + "lb");
  if (scale) engine::Tweens::LocalMoveY(*scale, kPlateDownY, kPlateSeconds).SetEase(engine::Ease::Linear);
  Scan(item);
  HideHandTutorial();
}

// Resets the plate and its reading but leaves currentItem alone, so a good lifted off the scale
// can still have its code entered.
void ShopLevel::FinishWeight() {
  SetActive(tutorialChatBox, false);
  if (scale) engine::Tweens::LocalMoveY(*scale, kPlateUpY, kPlateSeconds).SetEase(engine::Ease::Linear);
  SetText(scaleText, "0lb");
}

void ShopLevel::Scan(ShopItem& item) {
  if (scanLight)
    engine::Tweens::LocalMoveX(*scanLight, kScanLightX, kScanLightSeconds).SetLoops(2, engine::LoopType::Yoyo);
  PlaySFX("ShopScan");
  const bool idCheck = _isIDCheckLevel && currentItems.size() > size_t(kIdCheckItemIndex) &&
                       currentItems[kIdCheckItemIndex].get() == &item;
  if (!idCheck) {
    // Forgets an earlier ID check, so a later Continue does not take this good for it.
    _idCheckItem = nullptr;
    CreateCode(item);
    return;
  }
  _idCheckItem = &item;
  // The right decision sets play again at once; after a wrong one that is left to Continue.
  shopGame->state = SubGame::State::pause;
  const CustomerID* card = nullptr;
  if (charAnimController) card = charAnimController->GetComponentInParent<CustomerID>();
  if (shopGame->idCheckPanel)
    shopGame->idCheckPanel->Show(
        _idCheckConfig, card, [this] { OnIdCheckSell(); }, [this] { OnIdCheckDontSell(); });
}

void ShopLevel::CreateCode(ShopItem& item) {
  SetActive(codeAndInputHolder, true);
  SetActive(checkSreen, false);
  // A new code on the last good's green or red would read as already judged.
  SetColor(passScreen.get(), engine::Color::White());
  playerInputCount = 0;
  correctButtonClickCount = 0;
  for (const auto& input : inputs) SetColor(input.get(), colorless);
  for (const auto& text : input_texts)
    if (text) text->gameObject().SetActive(false);
  const engine::Color digitColors[kCodeLength] = {buttonColor_1, buttonColor_2, buttonColor_3};
  for (size_t k = 0; k < item.code.size(); ++k) {
    const char c = item.code[k];
    // Bounds are checked before c - '1' is used as an index. Code "213" takes the colours of
    // buttons 2, 1 and 3; any other character leaves its slot untouched.
    if (c < '1' || c > '3' || k >= codes.size() || k >= code_texts.size()) continue;
    SetColor(codes[k].get(), digitColors[c - '1']);
    if (code_texts[k]) {
      code_texts[k]->gameObject().SetActive(true);
      code_texts[k]->text = std::string(1, c);
    }
  }
}

// Records one digit key, comparing it with the code at the same position: code "213" keyed as 2,
// 1, 1 scores two matches, so Enter will reject it. Reaching kCodeLength swaps the code display
// for the Enter prompt. One press beyond that is still counted but returns before it is scored or
// drawn, and further ones stop at the first check.
void ShopLevel::ButtonBehaviours(int digit, const engine::Color& color) {
  if (playerInputCount > kCodeLength || !currentItem) return;
  const int c = ++playerInputCount;
  if (c == kCodeLength) {
    SetActive(pressEnterBox, true);
    SetActive(checkSreen, true);
    SetActive(codeAndInputHolder, false);
    SetText(nameText, engine::Localization::Translate("ENTER"));
    if (nameText) nameText->color = engine::Color::Black();
    SetText(priceText, "");
    SetColor(passScreen.get(), engine::Color::White());
  } else {
    SetActive(pressEnterBox, false);
  }
  SetActive(tutorialChatBox, false);
  if (c > kCodeLength) return;
  const size_t k = size_t(c - 1);
  const std::string& code = currentItem->code;
  if (k < code.size() && code[k] == char('0' + digit)) ++correctButtonClickCount;
  if (k < inputs.size() && inputs[k]) {
    engine::SpriteRenderer& input = *inputs[k];
    if (engine::MaterialPtr material = input.material())
      engine::Tweens::ColorTo(*material, color, kInputFadeSeconds[k]).SetEase(engine::Ease::OutQuad);
    engine::Tweens::ShakeScale(input.transform(), kInputShakeSeconds, kInputShakeStrength, kInputShakeVibrato,
                               kInputShakeRandomness, true);
  }
  if (k < input_texts.size() && input_texts[k]) {
    input_texts[k]->gameObject().SetActive(true);
    input_texts[k]->text = std::to_string(digit);
  }
}

// Judges the keyed code once per good; scannedAlready turns a second Enter away. Either way the
// good is listed before ItemInTrolley counts it off, because a win there builds the receipt from
// these lists at once.
void ShopLevel::EnterButtonFunction() {
  if (playerInputCount < kCodeLength || !currentItem || currentItem->scannedAlready) return;
  ShopItem& item = *currentItem;
  item.scannedAlready = true;
  item.canDropInCart = true;
  SetActive(tutorialChatBox, false);
  SetActive(pressEnterBox, false);
  SetActive(checkSreen, true);
  SetActive(codeAndInputHolder, false);
  if (nameText) nameText->color = engine::Color::White();
  if (correctButtonClickCount == kCodeLength) {
    playerInputCount = 0;
    correctButtonClickCount = 0;
    correctItems.emplace_back(&item);
    ItemInTrolley(true);
    SendToCart(item);
    SetColor(passScreen.get(), screenTrueColor);
    SetText(nameText, engine::Localization::TryTranslate(item.ID).value_or(item.ID));
    SetText(priceText, "$" + Format(item.price));
    SetText(scaleText, Format(item.weight) + "lb");
    CustomerSays("yes");
    PlaySFX("CashRegister");
    ShowHandTutorial();
  } else {
    // Runs before the texts below, which replace its "0lb" with an empty reading.
    FinishWeight();
    falseItems.emplace_back(&item);
    ItemInTrolley(false);
    SetColor(passScreen.get(), screenFalseColor);
    Puff(item.transform().position());
    item.gameObject().SetActive(false);
    CustomerSays("no");
    PlaySad();
    SetText(nameText, engine::Localization::Translate("Error") + " :" + engine::Localization::Translate("Wrong Code"));
    SetText(priceText, "");
    SetText(scaleText, "");
    PlaySFX("CashRegisterFail");
    // The failed good is already counted off, so if it was the last one, Continue finds the count
    // at zero and wins.
    shopGame->CheckContinue();
  }
  // Digit keys and Enter do nothing until the next good is weighed.
  currentItem = nullptr;
}

// Moves the good to the cart and gives it back to physics only on arrival, as a body freed earlier
// would work against the tween. The callback holds guarded references, because the good or the
// sparkles may be gone by then.
void ShopLevel::SendToCart(ShopItem& item) {
  if (item._outline) item._outline->width = 0;
  if (!buttonCartSnap) return;
  item.transform().SetParent(buttonCartSnap.get(), true);
  engine::Ref<ShopItem> good(&item);
  engine::Ref<engine::ParticleSystem> sparkles = cartSparkles;
  engine::Tweens::Move(item.transform(), buttonCartSnap->position(), kCartSeconds).OnComplete([good, sparkles] {
    if (sparkles) sparkles->Play();
    if (!good) return;
    if (good->rb) {
      good->rb->SetKinematic(false);
      good->rb->SetConstraints(engine::kFreezeNone);
    }
    const engine::Vector3 smaller = good->transform().localScale() - engine::Vector3(kCartShrink);
    engine::Tweens::Scale(good->transform(), smaller, kCartShrinkSeconds).SetEase(engine::Ease::Linear);
  });
}

// Counts off one finished good, whatever its outcome, then brings the next one forward. Only a
// correct outcome may win here; a failure on the last good waits for Continue. With 4 goods, each
// call adds 0.25 to the bar.
void ShopLevel::ItemInTrolley(bool correct) {
  shopGame->Haptic(HapticPreset::MediumImpact);
  currentItemCount -= 1;
  if (currentItemCount <= 0 && correct) WinLevel();
  if (holder)
    engine::Tweens::LocalMoveZ(*holder, kConveyorStep, kConveyorSeconds)
        .SetRelative()
        .SetEase(engine::Ease::InOutSine);
  if (ShopGamePanel* panel = shopGame->panel()) panel->UpdateFillBar(amount);
}

// Takes the checked good out of play without a code. With showInReceipt it counts as a failure and
// is listed in red at $0; otherwise it counts as handled correctly, is not listed, and may win the
// level at once.
void ShopLevel::HideIdCheckItem(bool showInReceipt) {
  engine::Ref<ShopItem> good = currentItem;
  if (good) good->gameObject().SetActive(false);
  SetActive(tutorialChatBox, false);
  ShowHandTutorial();
  PlaySFX("MidGameWin");
  CustomerSays("no");
  if (good) Puff(good->transform().position());
  if (angryEmoji) angryEmoji->Play();
  if (showInReceipt) {
    ItemInTrolley(false);
    if (good) falseItems.push_back(good);
  } else {
    ItemInTrolley(true);
  }
  currentItem = nullptr;
}

// Selling is right only for a CorrectID scenario. The good then goes on to its code like any
// other; otherwise the failure is shown and the state is left paused.
void ShopLevel::OnIdCheckSell() {
  const bool adult = _idCheckConfig.idCheckScenarioType == IdCheckScenarioType::CorrectID;
  if (!adult) {
    FailIdCheck(true);
    return;
  }
  if (currentItem) CreateCode(*currentItem);
  PlaySFX("MidGameWin");
  CustomerSays("yes");
  shopGame->state = SubGame::State::play;
  AnalyticsHelper::SendIdCheckEvent(true);
}

// Refusing is right for every scenario other than CorrectID. The good is then removed without a
// receipt line and play goes on.
void ShopLevel::OnIdCheckDontSell() {
  const bool adult = _idCheckConfig.idCheckScenarioType == IdCheckScenarioType::CorrectID;
  if (adult) {
    FailIdCheck(false);
    return;
  }
  HideIdCheckItem(false);
  shopGame->state = SubGame::State::play;
  AnalyticsHelper::SendIdCheckEvent(true);
}

// Shows the matching failure message and, after kIdFailSeconds, asks for the second chance before
// closing the panel. currentItem and _idCheckItem are kept, which is how Continue recognises a
// failed ID check.
void ShopLevel::FailIdCheck(bool soldToMinor) {
  if (shopGame->idCheckPanel) {
    if (soldToMinor)
      shopGame->idCheckPanel->ShowFailIllegal();
    else
      shopGame->idCheckPanel->ShowFaiLegal();
  }
  PlaySad();
  CustomerSays("no");
  AnalyticsHelper::SendIdCheckEvent(false);
  engine::Tweens::DelayedCall(
      *this, kIdFailSeconds,
      [this] {
        shopGame->CheckContinue();
        if (shopGame->idCheckPanel) shopGame->idCheckPanel->Close();
      },
      true);
}

void ShopLevel::Continue() {
  SetColor(passScreen.get(), engine::Color::White());
  SetText(nameText, "");
  SetText(priceText, "");
  SetText(scaleText, "");
  shopGame->state = SubGame::State::play;
  // True after a wrong ID decision. A wrong code has already cleared currentItem, so that good is
  // not removed or counted twice. A good refused to a CorrectID customer goes on the receipt as
  // failed; one sold on a bad ID does not.
  if (_isIDCheckLevel && _idCheckItem && _idCheckItem == currentItem)
    HideIdCheckItem(_idCheckConfig.idCheckScenarioType == IdCheckScenarioType::CorrectID);
  if (currentItemCount <= 0) WinLevel();
}

void ShopLevel::WinLevel() {
  // Needed because Continue can win through HideIdCheckItem and then test the count again.
  if (_won) return;
  _won = true;
  shopGame->Win();
  if (ShopGamePanel* panel = shopGame->panel()) panel->SetReceipt(correctItems, falseItems);
}

void ShopLevel::ShowHandTutorial() {
  engine::Tweens::DelayedCall(*this, kHandTutorialDelay, [this] {
    if (!shopGame) return;
    if (ShopGamePanel* panel = shopGame->panel()) SetActive(panel->leftHand, true);
    // Switched off first, so that it is enabled afresh even when it was already on.
    SetActive(arrow_right, false);
    SetActive(arrow_right, true);
  });
}

// The hands' holder follows the front of the conveyor on screen, in portrait and landscape alike
// and as the canvas rescales; the hand's own tween moves it from there towards the scale.
void ShopLevel::PlaceOnScreen(engine::GameObject& hand) const {
  engine::Camera* cam = engine::Camera::main();
  engine::Transform* holderTransform = hand.transform().parent();
  engine::Transform* areaTransform = holderTransform ? holderTransform->parent() : nullptr;
  auto* holderRect = holderTransform ? holderTransform->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  auto* area = areaTransform ? areaTransform->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!cam || !holderRect || !area || !snapPoint) return;
  const engine::Vector3 screen = cam->WorldToScreenPoint(snapPoint->position());
  engine::Vector2 local;
  if (engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, {screen.x, screen.y}, nullptr, local))
    holderRect->SetAnchoredPosition(local);
}

void ShopLevel::HideHandTutorial() {
  SetActive(arrow_left, false);
  SetActive(arrow_right, false);
  if (ShopGamePanel* panel = shopGame ? shopGame->panel() : nullptr) {
    SetActive(panel->leftHand, false);
    SetActive(panel->rightHand, false);
  }
}

void ShopLevel::CustomerSays(const char* trigger) {
  if (charAnimController) charAnimController->SetTrigger(trigger);
}

void ShopLevel::PlaySad() { PlaySFX(isFemale ? "FemaleSad" : "MaleSad"); }

void ShopLevel::PlaySFX(const char* name) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(name);
}

void ShopLevel::Puff(const engine::Vector3& at) {
  if (puff_fx.empty()) return;
  auto original = engine::LoadTemplate(puff_fx);
  if (!original) {
    shopGame->Log("puff template \"" + puff_fx + "\" did not load: " + original.error());
    return;
  }
  // Parented to the level and destroyed after kPuffSeconds, so the copies do not pile up.
  engine::Destroy(engine::Instantiate(**original, at, engine::Quaternion(1, 0, 0, 0), &transform()), kPuffSeconds);
}

// Writes the shortest text that reads back as the same float: 2.5 gives "2.5" and 3 gives "3".
// to_chars adds no terminating zero, so the string is built up to the end pointer.
std::string ShopLevel::Format(float value) {
  char text[32];
  const auto result = std::to_chars(text, text + sizeof(text), value);
  return std::string(text, result.ptr);
}

// The shop's camera takes this level's pose for the screen's shape.
void ShopLevel::FrameCamera() const {
  engine::VirtualCamera* camera = shopGame ? shopGame->buttonCam.get() : nullptr;
  const CameraManager* cameras = CameraManager::Instance();
  const bool wide = cameras && cameras->iPad;
  // The wide pose is used as it stands; only the portrait pose is corrected for a narrower screen.
  const engine::VirtualCamera* pose = (wide ? landscapeCamera : portraitCamera).get();
  if (!camera || !pose) return;
  camera->transform().SetPositionAndRotation(pose->transform().position(), pose->transform().rotation());
  camera->fieldOfView = pose->fieldOfView;
  const engine::Camera* screen = engine::Camera::main();
  if (wide || !screen || screen->aspect() >= kPortraitAspect) return;
  // The field of view is vertical, so the visible width grows with its half tangent times the
  // aspect. Dividing by 360 rather than 180 gives the half angle in radians. For a 60 degree pose
  // at aspect 0.45, 0.577 * 0.5625 / 0.45 is about 0.722, which widens the view to about 71.6
  // degrees.
  const float halfTan = std::tan(pose->fieldOfView * engine::kPi / 360) * kPortraitAspect / screen->aspect();
  camera->fieldOfView = std::atan(halfTan) * 360 / engine::kPi;
}

}  // namespace Pelko::Runtime::shop

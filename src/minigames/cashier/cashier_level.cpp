/*
 * Runs one sale as a chain of states, from scanning through payment to change. Start fixes the
 * price, payment and owed change for the loop and hooks up the game's start and the scanner. After
 * that each stage is entered by a callback: OnStart opens scanning, the scanner's completion leads
 * to TakeMoney after a pause, and CollectedMoney opens the giving of change. CanSpawnMoney and
 * MoneySpawned then work on the same remaining cents until they reach zero and the game is won.
 */
#include "minigames/cashier/cashier_level.h"

#include "engine/assets/field_visitor.h"
#include "engine/assets/resources.h"
#include "engine/assets/templates.h"
#include "engine/platform/random.h"
#include "engine/render/drawable.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tweens.h"
#include "framework/market/item_unlocker.h"
#include "framework/sub_game/sub_game.h"
#include "minigames/cashier/cash_register.h"
#include "minigames/cashier/cashier_customer_spawner.h"
#include "minigames/cashier/money_text.h"
#include "minigames/cashier/scanner.h"
#include "minigames/cashier/tutorial_hand.h"
#include "minigames/shop/shop_item.h"

namespace Pelko::Runtime {
namespace {

// Goods are modelled around their middle; on the counter they stand on the product's place.
void StandOnParent(engine::GameObject& product) {
  // Marks whether a first box has been taken, so the union starts from a real renderer and not
  // from a default Bounds.
  bool any = false;
  engine::Bounds all;
  for (const engine::RendererComponent* renderer :
       product.GetComponentsInChildren<engine::RendererComponent>()) {
    const engine::Bounds b = renderer->bounds();
    if (any)
      all.Encapsulate(b);
    else
      all = b;
    any = true;
  }
  // With no renderer there is no lowest point to measure, so the product keeps its place.
  if (!any) return;
  // With the parent at height 1 and the lowest point at 0.75, the lift is 0.25. The product must
  // already have a parent, which CreateLevel ensures by instantiating it under marketItemParent.
  const float lift = product.transform().parent()->position().y - all.min().y;
  product.transform().SetPosition(product.transform().position() + engine::Vector3(0, lift, 0));
}

}  // namespace

void CashierLevel::Reflect(engine::FieldVisitor& v) {
  v.Field("marketData", marketData);
  v.Field("marketItemParent", marketItemParent);
  v.Field("scannerCam", scannerCam);
  v.Field("cashierCam", cashierCam);
  v.Field("cashRegister", cashRegister);
  v.Field("scanner", scanner);
  v.Field("cashierConfig", cashierConfig);
  v.Field("priceText", priceText);
  v.Field("barcode", barcode);
  v.Field("collectTutorial", collectTutorial);
  v.Field("changeBackTutorial", changeBackTutorial);
  v.Field("tutorialHand", tutorialHand);
  v.Field("winSound", winSound);
  v.Field("customerSpawner", customerSpawner);
  v.Field("scannerLevelObjects", scannerLevelObjects);
  v.Field("winParticles", winParticles);
}

void CashierLevel::LoadConfig() {
  // A config that does not load is logged by the loader, and the defaults play.
  if (auto loaded = engine::Resources::Load<CashierConfig>(cashierConfig)) _config = **loaded;
}

void CashierLevel::Start() {
  // Must come first, because the price, the payment and its later split are all computed from
  // _config.
  LoadConfig();
  SubGame* game = SubGame::current();
  _cashierGame = engine::Ref<SubGame>(game);
  // Without a current sub-game the count is 0, which selects the tutorial price and payment.
  const int loopCount = game ? game->loopCount : 0;
  _isFirstLoop = loopCount == 0;
  _price = _config.GetRandomProductPrice(loopCount);
  // With the default price range and a draw of 0.5, the price is 2 + 48 * 0.5 = 26 and the payment
  // is 26 + 5 + 12 = 43, which leaves 1700 cents of change.
  _payment = static_cast<float>(_config.GetRandomPayment(_price, loopCount));
  _remainingChange = CashierConfig::ChangeInCents(_price, _payment);
  SetPossibleItemList();
  CreateLevel();
  // The register receives this level only after the price, payment and change are set, so it can
  // read them at once.
  if (cashRegister) cashRegister->Initialize(this);
  if (customerSpawner) customerSpawner->SpawnCustomer(loopCount);
  // The game stores this callback, so it holds a Ref that is tested on each call rather than a
  // bare pointer to the level.
  engine::Ref<CashierLevel> self(this);
  if (game)
    game->onStart = [self] {
      if (self) self->OnStart();
    };
  if (scanner) {
    scanner->onScanComplete.Add(*this, [this] { OnScanComplete(); });
    scanner->onScanStart.Add(*this, [this] { HideTutorialHand(); });
  }
  if (game)
    game->Log("cashier level: price " + MoneyText::Price(_price) + ", payment $" +
              std::to_string(int(_payment)) + ", change " + std::to_string(_remainingChange) + " cents");
}

void CashierLevel::SetPossibleItemList() {
  // A list set on the level itself takes precedence; the shared one is loaded only when that list
  // is empty.
  if (marketData.allMarketItems.empty())
    if (auto all = engine::Resources::Load<Pelko::Data::AllMarketItemsName>(
            Pelko::Data::AllMarketItemsName::kResourcePath))
      marketData = **all;
  _unlockedMarketItems.clear();
  const std::vector<std::string> unlocked = ItemUnlocker::OwnedItems();
  for (const std::string& item : marketData.allMarketItems) {
    // Owned ids are compared with the last part of the path: "goods/Milk" gives "Milk". Without a
    // slash, npos + 1 wraps to 0 and the whole string is used.
    const std::string name = item.substr(item.find_last_of('/') + 1);
    for (const std::string& id : unlocked)
      if (id == name) {
        _unlockedMarketItems.push_back(item);
        // Stops at the first match, so an id owned twice does not add the item twice and make it
        // likelier to be drawn.
        break;
      }
  }
  // With nothing owned, the first market item is used so that there is still a product to scan.
  if (_unlockedMarketItems.empty() && !marketData.allMarketItems.empty())
    _unlockedMarketItems.push_back(marketData.allMarketItems.front());
}

void CashierLevel::CreateLevel() {
  // Needs SetPossibleItemList to have run; with no candidates or no parent, no product is placed.
  if (_unlockedMarketItems.empty() || !marketItemParent) return;
  const std::string& item = _unlockedMarketItems[static_cast<size_t>(
      engine::Random::Range(0, static_cast<int>(_unlockedMarketItems.size())))];
  auto product = engine::LoadTemplate(item);
  if (!product) return;  // logged by the loader
  engine::GameObject* copy = engine::Instantiate(**product, &*marketItemParent);
  copy->transform().SetLocalPosition(engine::Vector3(0));
  // The product is only shown: its own price, collider and body play no part here.
  if (auto* item = copy->GetComponent<shop::ShopItem>()) item->SetForCashierGame();
  // Comes after the local position is zeroed, because the lift is measured from where the product
  // stands at this moment.
  StandOnParent(*copy);
}

void CashierLevel::ShowScannerObjects(bool shown) {
  for (const auto& object : scannerLevelObjects)
    if (object) object->SetActive(shown);
}

void CashierLevel::HideTutorialHand() {
  if (tutorialHand) tutorialHand->Hide();
}

void CashierLevel::OnStart() {
  _state = State::Scanner;
  // The two cameras trade places by priority alone: TakeMoney drops this one to 0 and raises the
  // cashier's to this same value.
  if (scannerCam) scannerCam->priority = kLiveCameraPriority;
  ShowScannerObjects(true);
  if (barcode) barcode->SetActive(true);
  engine::Tweens::DelayedCall(
      *this, kDraggingDelay,
      [this] {
        if (scanner) scanner->EnableDragging();
      },
      true);
  // The conditions are tested when the delay ends, not when it is scheduled. This delay follows
  // scaled time while the others do not, so the sale may have moved on by then.
  engine::Tweens::DelayedCall(*this, kTutorialHandDelay, [this] {
    if (_state == State::Scanner && _isFirstLoop && tutorialHand && scanner && barcode)
      tutorialHand->Show(scanner->transform().position(), barcode->transform().position());
  });
}

// The state stays Scanner during the pause that follows; only TakeMoney changes it.
void CashierLevel::OnScanComplete() {
  if (priceText) priceText->text = MoneyText::Price(_price);
  HideTutorialHand();
  if (_cashierGame) _cashierGame->Haptic(HapticPreset::MediumImpact);
  engine::Tweens::DelayedCall(
      *this, kAfterScanPause, [this] { TakeMoney(); }, true);
}

void CashierLevel::TakeMoney() {
  _state = State::TakeMoney;
  if (scannerCam) scannerCam->priority = 0;
  if (cashierCam) cashierCam->priority = kLiveCameraPriority;
  if (cashRegister) cashRegister->ShowCollect();
  ShowScannerObjects(false);
  // Splits the whole payment, not the price: 43 dollars becomes pieces of 2500, 1000, 500, 100,
  // 100 and 100 cents with the default denominations.
  if (cashRegister) cashRegister->SpawnCustomerPaymentMoney(_config.CreatePayment(_payment));
  if (_cashierGame) _cashierGame->Haptic(HapticPreset::MediumImpact);
  if (_isFirstLoop && collectTutorial) collectTutorial->SetActive(true);
}

void CashierLevel::CollectedMoney() {
  if (_cashierGame) _cashierGame->Haptic(HapticPreset::MediumImpact);
  // From here on CanSpawnMoney can accept pieces; in every other state it refuses them.
  _state = State::GiveChange;
  if (cashRegister) cashRegister->ShowChange();
  if (collectTutorial) collectTutorial->SetActive(false);
  if (barcode) barcode->SetActive(false);
  if (_isFirstLoop && changeBackTutorial) changeBackTutorial->SetActive(true);
}

bool CashierLevel::CanSpawnMoney(int value) const {
  if (_state != State::GiveChange) return false;
  // The tutorial takes only the one piece that settles the sale: with 5 and 6 dollars that is 100
  // cents. Later loops take any piece that fits, so with 1700 left 1000 passes and 2500 is
  // refused.
  return _isFirstLoop ? value == _remainingChange : _remainingChange - value >= 0;
}

// Expects a value that CanSpawnMoney has just accepted, since the subtraction here does not check
// it again.
void CashierLevel::MoneySpawned(int value) {
  if (_cashierGame) _cashierGame->Haptic(HapticPreset::LightImpact);
  // Compared before the subtraction. For 1700 the pieces 1000, 500 and 100 leave 100, and the next
  // 100 is the last.
  const bool last = value == _remainingChange;
  _remainingChange -= value;
  if (_isFirstLoop && changeBackTutorial) changeBackTutorial->SetActive(false);
  if (!last) return;
  // Set before Win, so anything the win sets off already finds that no more change is accepted.
  _state = State::End;
  if (_cashierGame) _cashierGame->Win();
  if (winSound) winSound->Play();
  if (winParticles) winParticles->Play();
  if (customerSpawner) customerSpawner->AnimateWin();
}

}  // namespace Pelko::Runtime

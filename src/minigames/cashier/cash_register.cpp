/*
 * Handles the money on the counter. SpawnCustomerPaymentMoney lays out copies of the templates,
 * CollectMoney sends them to the register and informs the level, and SpawnMoney then pays change
 * from the slots, one piece per tap. CashierLevel decides what is allowed and keeps the remaining
 * amount, so Initialize must come before collecting or giving change. Two counters, for banknotes
 * and coins, set the height of the next piece; CollectMoney zeroes them so the change starts a new
 * pile.
 */
#include "minigames/cashier/cash_register.h"

#include "engine/assets/field_visitor.h"
#include "engine/assets/templates.h"
#include "engine/localization/localization.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tweens.h"
#include "minigames/cashier/cash_register_money_slot.h"
#include "minigames/cashier/cashier_level.h"
#include "minigames/cashier/money_text.h"

namespace Pelko::Runtime {
namespace {

constexpr const char* kCollectTerm = "Collect Payment!";
constexpr const char* kGiveBackTerm = "Give Back";

}  // namespace

void CashRegister::Reflect(engine::FieldVisitor& v) {
  v.Field("customerMoneyArea", customerMoneyArea);
  v.Field("customerMoneyPaymentArea", customerMoneyPaymentArea);
  v.Field("customerCoinArea", customerCoinArea);
  v.Field("infoText", infoText);
  v.Field("coinSound", coinSound);
  v.Field("cashSound", cashSound);
  v.Field("collectSound", collectSound);
  v.Field("customerGlowParticle", customerGlowParticle);
  v.Field("slots", slots);
  v.Field("moneyList", moneyList);
}

void CashRegister::Initialize(CashierLevel* level) { _cashierLevel = engine::Ref<CashierLevel>(level); }

// The instruction line stays hidden until it has something to say.
void CashRegister::ShowCollect() {
  if (!infoText) return;
  infoText->text = engine::Localization::Translate(kCollectTerm);
  infoText->gameObject().SetActive(true);
}

void CashRegister::ShowChange() {
  // Written first because UpdateMoneyText builds the line from the text already there. The object
  // is not activated here, so ShowCollect has to have shown it.
  if (infoText) infoText->text = engine::Localization::Translate(kGiveBackTerm) + ": ";
  UpdateMoneyText();
}

void CashRegister::UpdateMoneyText() {
  if (!infoText || !_cashierLevel) return;
  infoText->text = MoneyText::WithRemainingChange(infoText->text, _cashierLevel->remainingChangeCents());
}

const Cashier::Money* CashRegister::FindMoney(int value) const {
  for (const std::string& path : moneyList) {
    auto original = engine::LoadTemplate(path);
    const auto* money = original ? (*original)->GetComponent<Cashier::Money>() : nullptr;
    // This is the template's own component, so callers copy it and do not move or hide it. The
    // first match in moneyList wins.
    if (money && money->value == value) return money;
  }
  return nullptr;
}

CashRegisterMoneySlot* CashRegister::SlotFor(int value) const {
  for (const auto& slot : slots)
    if (slot && slot->IsSameMoney(value)) return slot.get();
  return nullptr;
}

void CashRegister::SpawnCustomerPaymentMoney(const std::vector<int>& values) {
  if (customerGlowParticle) customerGlowParticle->SetActive(true);
  // Drops the references to the previous payment; it does not destroy those pieces.
  customerPayment.clear();
  if (!customerMoneyPaymentArea) return;
  for (const int value : values) {
    const Cashier::Money* original = FindMoney(value);
    if (!original) {
      engine::Log::Warn("CashRegister: no money template of " + std::to_string(value) + " cents");
      // An unknown value is logged and left out, and the rest of the payment is still laid down.
      continue;
    }
    auto* copy = engine::Instantiate(*original, &*customerMoneyPaymentArea);
    // Placed before it is counted, so the first piece lies at the area's own height.
    copy->transform().SetPosition(GetCustomerMoneySpawnPosition(*copy, *customerMoneyPaymentArea));
    CountStacked(*copy);
    customerPayment.emplace_back(copy);
  }
}

engine::Vector3 CashRegister::GetCustomerMoneySpawnPosition(const Cashier::Money& money,
                                                            const engine::Transform& banknoteArea) const {
  const bool banknote = money.IsBanknote();
  const engine::Transform* area = banknote ? &banknoteArea : customerCoinArea.get();
  // Without a coin area, coins go to the banknote area.
  if (!area) area = &banknoteArea;
  const int counter = banknote ? _banknoteStackCounter : _coinStackCounter;
  // The counter is the number of pieces already lying there: with two banknotes down, the third
  // goes 0.03 above the area.
  return area->position() + engine::Vector3(0, static_cast<float>(counter) * kStackStep, 0);
}

void CashRegister::CountStacked(const Cashier::Money& money) {
  if (money.IsBanknote())
    ++_banknoteStackCounter;
  else
    ++_coinStackCounter;
}

void CashRegister::CollectMoney() {
  // Taps outside the TakeMoney state are ignored.
  if (!_cashierLevel || _cashierLevel->GetState() != CashierLevel::State::TakeMoney) return;
  if (customerGlowParticle) customerGlowParticle->SetActive(false);
  if (collectSound) collectSound->Play();
  for (size_t i = 0; i < customerPayment.size(); ++i) {
    Cashier::Money* piece = customerPayment[i].get();
    if (!piece) continue;
    const CashRegisterMoneySlot* slot = SlotFor(piece->value);
    // A piece whose value has no slot flies to the register's own position.
    const engine::Vector3 to = slot ? slot->transform().position() : transform().position();
    // Pieces leave one after another: the third waits 0.2 seconds and lands at 0.7. Each is hidden
    // on landing.
    Fly(piece->transform(), to, static_cast<float>(i) * kCollectStagger, true);
  }
  _cashierLevel->CollectedMoney();
  _banknoteStackCounter = 0;
  _coinStackCounter = 0;
}

void CashRegister::SpawnMoney(const Cashier::Money* money, CashRegisterMoneySlot* slot) {
  if (!money || !slot || !customerMoneyArea || !_cashierLevel) return;
  // Asked before anything is copied, so a refused tap leaves no piece, sound or count behind.
  if (!_cashierLevel->CanSpawnMoney(money->value)) return;
  auto* copy = engine::Instantiate(*money, &*customerMoneyArea);
  copy->transform().SetPosition(slot->transform().position());
  // Takes the template's local scale, whatever Instantiate set under the new parent.
  copy->transform().SetLocalScale(money->transform().localScale());
  // Starts at the slot and flies to the pile. The target is worked out before CountStacked, or the
  // piece would land one step too high.
  Fly(copy->transform(), GetCustomerMoneySpawnPosition(*copy, *customerMoneyArea), 0, false);
  // A bump still running is finished first, so quick taps never leave the slot grown.
  engine::Tweens::KillTarget(slot->transform(), true);
  engine::Tweens::PunchScale(slot->transform(), engine::Vector3(kSlotPunch), kSlotPunchSeconds, 6, 0.5f);
  const bool banknote = copy->IsBanknote();
  if (auto& sound = banknote ? cashSound : coinSound) sound->Play();
  CountStacked(*copy);
  // The level is told first, so the text below shows the change left after this piece.
  _cashierLevel->MoneySpawned(money->value);
  UpdateMoneyText();
}

void CashRegister::Fly(engine::Transform& piece, const engine::Vector3& to, float delay, bool hideAtEnd) {
  const engine::Vector3 from = piece.position();
  // Halfway across, with the height taken from the start and not the target: from (0, 1, 0) to
  // (0.4, 1, 0.2) the middle is (0.2, 1.7, 0.1).
  const engine::Vector3 mid((from.x + to.x) / 2, from.y + kFlightArc, (from.z + to.z) / 2);
  engine::Tween flight =
      engine::Tweens::Path(piece, {mid, to}, kFlightSeconds, engine::PathType::CatmullRom, kFlightResolution)
          .SetEase(engine::Ease::InOutSine)
          .SetDelay(delay);
  if (!hideAtEnd) return;
  engine::Ref<engine::GameObject> flown(&piece.gameObject());
  // Holds a reference and tests it, since the piece may be destroyed before its flight ends.
  flight.OnComplete([flown] {
    if (flown) flown->SetActive(false);
  });
}

}  // namespace Pelko::Runtime

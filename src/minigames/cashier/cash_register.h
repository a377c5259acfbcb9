#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/scene/component.h"
#include "minigames/cashier/money.h"

namespace Pelko::Runtime {

class CashierLevel;
class CashRegisterMoneySlot;

// The register: lays down the customer's payment, takes it in, and pays out the change tapped
// on its slots, each piece flying along a curve to its pile.
class CashRegister : public engine::Component {
 public:
  static constexpr float kStackStep = 0.015f;  // height of one piece in a pile
  static constexpr float kFlightArc = 0.7f;    // how far a flight rises above its start
  static constexpr float kFlightSeconds = 0.5f;
  static constexpr int kFlightResolution = 10;
  static constexpr float kCollectStagger = 0.1f;  // seconds between collected pieces
  static constexpr float kSlotPunch = 0.12f;      // a slot's bump when its piece is given
  static constexpr float kSlotPunchSeconds = 0.25f;

  void Reflect(engine::FieldVisitor& v) override;

  void Initialize(CashierLevel* level);
  void ShowCollect();
  void ShowChange();
  void SpawnCustomerPaymentMoney(const std::vector<int>& values);
  void SpawnMoney(const Cashier::Money* money, CashRegisterMoneySlot* slot);
  void CollectMoney();
  engine::Vector3 GetCustomerMoneySpawnPosition(const Cashier::Money& money,
                                                const engine::Transform& banknoteArea) const;
  void UpdateMoneyText();

  // The template of a denomination, from moneyList.
  const Cashier::Money* FindMoney(int value) const;
  const std::vector<engine::Ref<Cashier::Money>>& payment() const { return customerPayment; }

  engine::Ref<engine::Transform> customerMoneyArea;
  engine::Ref<engine::Transform> customerMoneyPaymentArea;
  engine::Ref<engine::Transform> customerCoinArea;
  engine::Ref<engine::TextMesh3D> infoText;
  engine::Ref<engine::AudioSource> coinSound;
  engine::Ref<engine::AudioSource> cashSound;
  engine::Ref<engine::AudioSource> collectSound;
  engine::Ref<engine::GameObject> customerGlowParticle;
  std::vector<engine::Ref<CashRegisterMoneySlot>> slots;
  std::vector<std::string> moneyList;  // one template per denomination

 private:
  CashRegisterMoneySlot* SlotFor(int value) const;
  void CountStacked(const Cashier::Money& money);
  static void Fly(engine::Transform& piece, const engine::Vector3& to, float delay, bool hideAtEnd);

  int _banknoteStackCounter = 0;
  int _coinStackCounter = 0;
  engine::Ref<CashierLevel> _cashierLevel;
  std::vector<engine::Ref<Cashier::Money>> customerPayment;
};

}  // namespace Pelko::Runtime

#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/render/mesh_effects.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime::shop {

// One good of the checkout: it becomes draggable at the front of the conveyor, slides sideways
// onto the scale, is weighed there and, once its code is entered, drops into the cart. The
// cashier, long-digit and debit-card games show goods of the same templates with their physics or
// their dragging turned off.
class ShopItem : public engine::Component {
 public:
  static constexpr const char* kFrontTag = "LastObjectTrigger";
  static constexpr const char* kSnapTag = "SnapCheck";
  static constexpr const char* kScaleTag = "Scale";
  static constexpr float kSnapSeconds = 0.33f;
  static constexpr float kSnapRaise = 0.02f;

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  void OnPointerDown(const engine::PointerEventData& e) override;
  void OnDrag(const engine::PointerEventData& e) override;
  void OnPointerUp(const engine::PointerEventData& e) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Only shown: no collider, no body.
  void SetForCashierGame();
  // The long-digit game's own item behaviour takes over; this one then ignores presses, drags
  // and contacts.
  template <class DigitItem>
  DigitItem* SetForDigitGame() {
    auto* item = gameObject().AddComponent<DigitItem>();
    SetEnabled(false);
    return item;
  }

  // A good's identity: its object name up to the first "(" (copies carry a bracketed suffix).
  static std::string IdOf(const std::string& objectName);

  std::string ID;
  std::string code;             // three characters from "1", "2", "3"
  bool canDropInCart = false;   // entered: a release no longer snaps it
  bool scannedAlready = false;  // Enter was pressed for it
  float price = 0;              // dollars
  float weight = 0;             // pounds
  float offset = 0;             // how far above its resting height it is held while dragged
  bool isDraggable = false;
  bool selected = false;
  bool alreadyGetPoint = false;  // has reached the front once
  bool isOnScale = false;        // weighed; never cleared, so it is weighed once
  bool isSnapable = false;       // has touched the snap zone; kept after leaving it
  engine::Ref<engine::Outline> _outline;
  engine::Ref<engine::Rigidbody> rb;
  engine::Vector3 screenPoint{0};  // where the good was on screen at the press
  engine::Vector3 snapPoint{0};    // where a release sends it once snapable

 private:
  bool Interactive() const { return enabled() && isDraggable; }
  void ReachFront();
  void EnterSnapZone(engine::Collider& zone);

  float _offset = 0;  // the height it is held at during a drag
};

}  // namespace Pelko::Runtime::shop

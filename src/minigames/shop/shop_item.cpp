/*
 * Turns pointer and trigger events into the movement of one good. Touching the front trigger makes
 * it draggable, a press records the depth and height for the drag, and a release tweens it to the
 * snap point. Contact with the scale hands it to the current level for weighing, and leaving the
 * scale tells the level to reset the reading.
 */
#include "minigames/shop/shop_item.h"

#include "core/audio_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/input/pointer_event.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/tween/tweens.h"
#include "framework/sub_game/sub_game.h"
#include "minigames/shop/shop_level.h"

namespace Pelko::Runtime::shop {
namespace {

ShopLevel* CurrentShopLevel() { return dynamic_cast<ShopLevel*>(Level::current()); }

void MediumHaptic() {
  if (SubGame* game = SubGame::current()) game->Haptic(HapticPreset::MediumImpact);
}

}  // namespace

void ShopItem::Reflect(engine::FieldVisitor& v) {
  v.Field("code", code);
  v.Field("price", price);
  v.Field("weight", weight);
  v.Field("offset", offset);
  v.Field("_outline", _outline);
  v.Field("rb", rb);
}

void ShopItem::Awake() {
  ID = IdOf(gameObject().name());
  if (!rb) rb = GetComponent<engine::Rigidbody>();
  if (!_outline) _outline = GetComponent<engine::Outline>();
}

// "Milk (2)" is cut at the bracket to "Milk " and then trimmed to "Milk". Without a bracket, find
// gives npos and substr keeps the whole name.
std::string ShopItem::IdOf(const std::string& objectName) {
  std::string id = objectName.substr(0, objectName.find('('));
  while (!id.empty() && id.back() == ' ') id.pop_back();
  return id;
}

void ShopItem::OnPointerDown(const engine::PointerEventData&) {
  if (!Interactive()) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("ShopPop");
  // Ends a snap still under way, which would otherwise pull against the drag.
  engine::Tweens::KillTarget(transform());
  MediumHaptic();
  if (engine::Camera* cam = engine::Camera::main()) screenPoint = cam->WorldToScreenPoint(transform().position());
  if (rb) rb->SetKinematic(true);
  selected = true;
  _offset = offset + transform().position().y;
}

void ShopItem::OnDrag(const engine::PointerEventData& e) {
  if (!Interactive() || !selected) return;
  engine::Camera* cam = engine::Camera::main();
  if (!cam) return;
  // The z stored at the press is the depth, so the pointer is projected at the good's own
  // distance. Only x is taken from the result; height and z stay fixed.
  const engine::Vector3 world = cam->ScreenToWorldPoint({e.position.x, e.position.y, screenPoint.z});
  transform().SetPosition({world.x, _offset, transform().position().z});
}

void ShopItem::OnPointerUp(const engine::PointerEventData&) {
  if (!Interactive()) return;
  MediumHaptic();
  selected = false;
  // An entered good is already on its way to the cart, and a snap would pull it back.
  if (canDropInCart) return;
  engine::Vector3 to = snapPoint;
  if (!isSnapable) {
    ShopLevel* level = CurrentShopLevel();
    if (!level || !level->snapPoint) return;
    to = level->snapPoint->position();
  }
  engine::Tweens::Move(transform(), to, kSnapSeconds);
}

void ShopItem::OnTriggerEnter(engine::Collider& other) {
  if (other.CompareTag(kFrontTag)) ReachFront();
  if (other.CompareTag(kSnapTag)) EnterSnapZone(other);
  // Weight sets isOnScale, so a good that touches the scale again is not weighed twice.
  if (other.CompareTag(kScaleTag) && !isOnScale)
    if (ShopLevel* level = CurrentShopLevel()) level->Weight(*this);
}

// Repeats the snap update during contact, so snapPoint follows a zone that moves.
void ShopItem::OnTriggerStay(engine::Collider& other) {
  if (other.CompareTag(kSnapTag)) EnterSnapZone(other);
}

void ShopItem::OnTriggerExit(engine::Collider& other) {
  if (other.CompareTag(kScaleTag))
    if (ShopLevel* level = CurrentShopLevel()) level->FinishWeight();
}

void ShopItem::ReachFront() {
  isDraggable = true;
  // The outline is switched on once; a later contact only renews isDraggable.
  if (alreadyGetPoint) return;
  alreadyGetPoint = true;
  ShopLevel* level = CurrentShopLevel();
  if (_outline && level) {
    _outline->color = level->outlineColor;
    _outline->width = level->outlineWith;
    _outline->SetEnabled(true);
  }
}

void ShopItem::EnterSnapZone(engine::Collider& zone) {
  isSnapable = true;
  if (engine::Transform* parent = zone.transform().parent())
    snapPoint = parent->position() + engine::Vector3(0, kSnapRaise, 0);
}

void ShopItem::SetForCashierGame() {
  for (engine::Collider* collider : gameObject().GetComponents<engine::Collider>()) collider->SetEnabled(false);
  if (rb) engine::Destroy(rb.get());
}

}  // namespace Pelko::Runtime::shop

/*
 * Passes the player's entry on to the key, then switches off its own box collider so that box
 * raises no second entry.
 */
#include "framework/sub_game/key_holder.h"

#include "engine/assets/field_visitor.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime {

void KeyHolder::Reflect(engine::FieldVisitor& v) { v.Field("key", key); }

void KeyHolder::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag(kPlayerTag)) return;
  if (key) key->Collected();
  if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

}  // namespace Pelko::Runtime

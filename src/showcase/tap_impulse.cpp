/*
 * Turns a press on the object into a single physics impulse along the main camera's ray through
 * the pressed point.
 */
#include "showcase/tap_impulse.h"

#include "engine/assets/field_visitor.h"
#include "engine/input/pointer_event.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace showcase {

void TapImpulse::Reflect(engine::FieldVisitor& v) { v.Field("impulse", impulse); }

void TapImpulse::OnPointerDown(const engine::PointerEventData& e) {
  engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
  const engine::Camera* camera = engine::Camera::main();
  if (!body || !camera) return;
  const engine::Ray ray = camera->ScreenPointToRay(e.position);
  // The cast may miss or meet another body first; the push then goes through the centre of mass,
  // which moves the body without turning it.
  engine::RaycastHit hit;
  // The picking ray found this object; its hit point is where the push lands.
  const engine::Vector3 at = engine::Physics::Raycast(ray, &hit) && hit.rigidbody == body ? hit.point
                                                                                          : body->worldCenterOfMass();
  body->WakeUp();
  // An impulse acts at once, whatever the frame time: with a unit-length direction, 1
  // newton-second on a 0.5 kg body adds 2 m/s.
  body->AddForceAtPosition(ray.direction * impulse, at, engine::ForceMode::Impulse);
}

}  // namespace showcase

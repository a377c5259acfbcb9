/*
 * Turns screen points into world objects and back through the main camera, with one shared ray
 * test. Raycast finds the object under a point; ScreenPointOf projects an object's collider and
 * repeats the test to confirm the point.
 */
#include "engine/physics/physics_pointer_raycaster.h"

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Limits hits to what the camera can show: within its far plane, and on layers in both its culling
// mask and the default raycast set.
bool Pick(const Camera& camera, Vector2 screenPoint, RaycastHit* hit) {
  return Physics::Raycast(camera.ScreenPointToRay(screenPoint), hit, camera.farClipPlane,
                          camera.cullingMask & Physics::kDefaultRaycastLayers);
}

}  // namespace

std::optional<PointerHit> PhysicsPointerRaycaster::Raycast(Vector2 screenPoint) {
  Camera* camera = Camera::main();
  RaycastHit hit;
  if (!camera || !Pick(*camera, screenPoint, &hit)) return std::nullopt;
  return PointerHit{&hit.collider->gameObject(), hit.distance};
}

std::optional<Vector2> PhysicsPointerRaycaster::ScreenPointOf(const GameObject& object) {
  Camera* camera = Camera::main();
  const Collider* collider = object.GetComponentInChildren<Collider>();
  if (!camera || !collider) return std::nullopt;
  // Just the centre of the first collider found is tried, so an object covered there yields
  // nothing even if its edges show.
  const Vector3 screen = camera->WorldToScreenPoint(collider->bounds().center);
  RaycastHit hit;
  // Only where a tap would really reach it, not where something stands in front.
  if (screen.z <= 0 || !Pick(*camera, Vector2(screen), &hit) || !hit.transform->IsChildOf(object.transform()))
    return std::nullopt;
  return Vector2(screen);
}

}  // namespace engine

/*
 * Carries points between the screen and a rect's plane. The calls build on one another: a screen
 * point becomes a ray, the ray meets the plane at a world point, the Transform brings that into
 * local space, and the containment test compares it with rect(). Output parameters are left unset
 * when a conversion returns false.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/rect_transform.h"

namespace engine {

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector3& worldPoint) {
  // Without a camera the screen point is itself a world x and y, and the ray runs straight along
  // z.
  Ray ray{{screenPoint.x, screenPoint.y, -1}, {0, 0, 1}};
  if (camera) ray = camera->ScreenPointToRay(screenPoint);
  const Transform& t = rect.transform();
  const Vector3 normal = t.rotation() * Vector3(0, 0, 1);
  const float facing = glm::dot(normal, ray.direction);
  // The ray is nearly parallel to the plane, and the division below would blow up.
  if (std::abs(facing) < 1e-6f) return false;
  // For an unrotated overlay rect at z 0, facing is 1 and the distance is (0 + 1) / 1 = 1, which
  // gives the screen point at z 0.
  const float distance = glm::dot(normal, t.position() - ray.origin) / facing;
  worldPoint = ray.origin + ray.direction * distance;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* camera, Vector2& localPoint) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, camera, world)) return false;
  const Vector3 local = rect.transform().InverseTransformPoint(world);
  localPoint = {local.x, local.y};
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* camera) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const Vector3& worldPoint) {
  if (!camera) return {worldPoint.x, worldPoint.y};
  const Vector3 p = camera->WorldToScreenPoint(worldPoint);
  return {p.x, p.y};
}

}  // namespace engine

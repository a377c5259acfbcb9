#include "engine/render/camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/platform/screen.h"
#include "engine/scene/find.h"

namespace engine {

void Camera::Reflect(FieldVisitor& v) {
  v.Field("fieldOfView", fieldOfView);
  v.Field("nearClipPlane", nearClipPlane);
  v.Field("farClipPlane", farClipPlane);
  v.Field("orthographic", orthographic);
  v.Field("orthographicSize", orthographicSize);
  v.Field("backgroundColor", backgroundColor);
  v.Field("cullingMask", cullingMask);
  v.Field("depth", depth);
}

Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : FindObjectsByType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

int Camera::pixelWidth() const { return targetWidth_ > 0 ? targetWidth_ : Screen::width(); }
int Camera::pixelHeight() const { return targetHeight_ > 0 ? targetHeight_ : Screen::height(); }

// Left-handed view space looking down +z, as the game's world is authored.
Matrix4x4 Camera::worldToCameraMatrix() const {
  const Matrix4x4 world = glm::translate(Matrix4x4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(world);
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    const float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
  const Vector4 clip = projectionMatrix() * view;
  const Vector3 ndc = clip.w != 0 ? Vector3(clip) / clip.w : Vector3(clip);
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  return {v.x * pixelWidth(), v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Ray ray = ScreenPointToRay(Vector2(screen));
  // The ray's direction has a view-space z of cos(angle); scale so the point sits at depth z.
  const float forwardness = glm::dot(ray.direction, transform().forward());
  if (orthographic) return ray.origin + ray.direction * (screen.z - nearClipPlane);
  return ray.origin + ray.direction * (forwardness > 0 ? screen.z / forwardness : screen.z);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
  const Vector2 ndc(screenPoint.x / pixelWidth() * 2 - 1, screenPoint.y / pixelHeight() * 2 - 1);
  const Matrix4x4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  Vector4 nearP = inv * Vector4(ndc, -1, 1);
  Vector4 farP = inv * Vector4(ndc, 1, 1);
  nearP /= nearP.w;
  farP /= farP.w;
  Ray ray;
  ray.direction = glm::normalize(Vector3(farP - nearP));
  ray.origin = orthographic ? Vector3(nearP) : transform().position();
  if (orthographic) ray.origin -= ray.direction * nearClipPlane;
  return ray;
}

}  // namespace engine

/*
 * Builds view and projection matrices from a camera's fields and transform, and uses them to carry
 * points from world to viewport to target pixels, and pixels back to world rays. Sizes feed each
 * other in order: target size gives the pixel rectangle, which gives the viewport's width and
 * height, whose ratio shapes the projection. Nothing is kept between calls, so a changed field,
 * transform or target shows in the next result.
 */
#include "engine/render/camera.h"

#include <algorithm>
#include <cmath>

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
  v.Field("clearFlags", clearFlags);
  // The rectangle is visited as one four-part value, then copied back so that a visitor that
  // writes also changes the camera.
  Vector4 r(rect.x, rect.y, rect.width, rect.height);
  v.Field("rect", r);
  rect = {r.x, r.y, r.z, r.w};
}

// Null when no camera is enabled.
Camera* Camera::main() {
  Camera* first = nullptr;
  for (Camera* c : FindObjectsByType<Camera>()) {
    if (!c->enabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

// A texture wins over the size from SetTargetSize, and that over the screen.
int Camera::targetPixelWidth() const {
  if (const RenderTexture* t = targetTexture()) return t->width();
  return targetWidth_ > 0 ? targetWidth_ : Screen::width();
}
int Camera::targetPixelHeight() const {
  if (const RenderTexture* t = targetTexture()) return t->height();
  return targetHeight_ > 0 ? targetHeight_ : Screen::height();
}

Rect Camera::pixelRect() const {
  const float w = float(targetPixelWidth()), h = float(targetPixelHeight());
  return {std::round(rect.x * w), std::round(rect.y * h), std::round(rect.width * w), std::round(rect.height * h)};
}

// At least 1 even for an empty rectangle, since ScreenPointToRay divides by it.
int Camera::pixelWidth() const { return std::max(1, int(pixelRect().width)); }
int Camera::pixelHeight() const { return std::max(1, int(pixelRect().height)); }

// Left-handed view space looking down +z, as the game's world is authored.
Matrix4x4 Camera::worldToCameraMatrix() const {
  // Scale is left out, so a scaled object does not stretch its view.
  const Matrix4x4 world = glm::translate(Matrix4x4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(world);
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    // With size 5 and a viewport of 800 by 400, aspect is 2 and the view spans 20 by 10 units.
    const float h = orthographicSize, w = h * aspect();
    return glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector4 view = worldToCameraMatrix() * Vector4(world, 1);
  const Vector4 clip = projectionMatrix() * view;
  // In perspective w is the view depth, zero for a point level with the camera, which is left
  // undivided.
  const Vector3 ndc = clip.w != 0 ? Vector3(clip) / clip.w : Vector3(clip);
  return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  const Vector3 v = WorldToViewportPoint(world);
  const Rect r = pixelRect();
  return {r.x + v.x * pixelWidth(), r.y + v.y * pixelHeight(), v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  const Ray ray = ScreenPointToRay(Vector2(screen));
  // The ray's direction has a view-space z of cos(angle); scale so the point sits at depth z.
  const float forwardness = glm::dot(ray.direction, transform().forward());
  if (orthographic) return ray.origin + ray.direction * (screen.z - nearClipPlane);
  return ray.origin + ray.direction * (forwardness > 0 ? screen.z / forwardness : screen.z);
}

Ray Camera::ScreenPointToRay(const Vector2& screenPoint) const {
  const Rect r = pixelRect();
  // Undoes the viewport mapping: pixel 600 in an 800-wide viewport starting at 0 becomes 0.5.
  const Vector2 ndc((screenPoint.x - r.x) / pixelWidth() * 2 - 1, (screenPoint.y - r.y) / pixelHeight() * 2 - 1);
  const Matrix4x4 inv = glm::inverse(projectionMatrix() * worldToCameraMatrix());
  // Depths -1 and 1 are the near and far planes in this projection's clip range.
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

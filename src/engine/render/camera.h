#pragma once

#include "engine/core/object.h"
#include "engine/math/ray.h"
#include "engine/math/types.h"
#include "engine/platform/screen.h"
#include "engine/render/render_texture.h"
#include "engine/scene/component.h"

namespace engine {

// What a camera clears before drawing: everything to the background colour, only depth (drawing
// over the cameras before it), or nothing.
enum class CameraClearFlags { SolidColor, Depth, Nothing };

// A view into the world. Screen points are in pixels with the origin at the bottom left;
// z of a screen point is the distance in front of the camera.
class Camera : public Component {
 public:
  void Reflect(FieldVisitor& v) override;

  // The first enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();

  float fieldOfView = 60;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  bool orthographic = false;
  float orthographicSize = 5;  // half the view height in world units
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  int cullingMask = ~0;  // bit per layer
  float depth = 0;       // cameras draw in increasing depth
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Rect rect{0, 0, 1, 1};  // viewport as a fraction of the target, origin bottom left

  // Where it draws: a render texture (not owned; a destroyed one reads as none) or the screen.
  RenderTexture* targetTexture() const { return targetTexture_.get(); }
  void SetTargetTexture(RenderTexture* texture) { targetTexture_ = texture; }

  // Pixel size of the camera's viewport within what it draws to.
  int pixelWidth() const;
  int pixelHeight() const;
  // Pixel size of what it draws to (the screen unless it renders into a texture).
  int targetPixelWidth() const;
  int targetPixelHeight() const;
  // The viewport in target pixels.
  Rect pixelRect() const;
  float aspect() const { return float(pixelWidth()) / float(pixelHeight() > 0 ? pixelHeight() : 1); }
  void SetTargetSize(int width, int height) {
    targetWidth_ = width;
    targetHeight_ = height;
  }

  Matrix4x4 projectionMatrix() const;
  Matrix4x4 worldToCameraMatrix() const;
  Ray ScreenPointToRay(const Vector2& screenPoint) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 WorldToViewportPoint(const Vector3& world) const;

 private:
  int targetWidth_ = 0, targetHeight_ = 0;  // 0: the screen
  Ref<RenderTexture> targetTexture_;
};

}  // namespace engine

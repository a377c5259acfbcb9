#pragma once

#include <optional>

#include "engine/math/types.h"

namespace engine {

class GameObject;

struct PointerHit {
  GameObject* object = nullptr;
  float depth = 0;  // distance from the viewer; smaller is in front
};

// Finds what a screen point touches. Systems that own pickable things (the UI, the physics)
// register one with the PointerDispatcher; a hit of a higher priority wins over any hit of a
// lower one, and among equal priorities the nearest hit wins.
class PointerRaycaster {
 public:
  virtual ~PointerRaycaster() = default;
  virtual int priority() const = 0;
  // UI raycasters are the ones IsPointerOverUI asks.
  virtual bool isUI() const { return false; }
  // The front-most object under the point (pixels, origin bottom-left).
  virtual std::optional<PointerHit> Raycast(Vector2 screenPoint) = 0;
  // A screen point at which this raycaster would hit the object, for taps by name.
  virtual std::optional<Vector2> ScreenPointOf(const GameObject&) { return std::nullopt; }
};

}  // namespace engine

#pragma once

#include "engine/math/types.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(const Vector2& p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  bool operator==(const Rect&) const = default;
};

// The screen the game draws to, in pixels. The window (or the simulator) keeps it current.
class Screen {
 public:
  static int width() { return width_; }
  static int height() { return height_; }
  static float dpi() { return dpi_; }
  // Area not covered by notches and rounded corners; the whole screen on a desktop.
  static Rect safeArea() { return safeArea_.width > 0 ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }
  static void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  static void SetSafeArea(const Rect& r) { safeArea_ = r; }
  static void SetDpi(float dpi) { dpi_ = dpi; }

 private:
  // Portrait phone by default, the shape the game is laid out for.
  static inline int width_ = 1080 / 2;
  static inline int height_ = 1920 / 2;
  static inline float dpi_ = 160;
  static inline Rect safeArea_{};
};

}  // namespace engine

#pragma once

#include "engine/math/types.h"
#include "engine/platform/screen.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

// Fill origins: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
// Radial360 0 bottom, 1 right, 2 top, 3 left.
struct FillSettings {
  FillMethod method = FillMethod::Radial360;
  int origin = 0;
  bool clockwise = true;
  float amount = 1;
};

// The whole rect with uvs spanning uvMin..uvMax.
void AddSimpleQuad(UIMesh& mesh, const Rect& rect, const Vector2& uvMin, const Vector2& uvMax, const Color& color);

// Nine slices: the borders (left, bottom, right, top) keep their size in rect units, shrunk
// together when the rect is smaller than they are; uvBorder is the same in uv units.
void AddSliced(UIMesh& mesh, const Rect& rect, const Vector4& border, const Vector4& uvBorder, const Color& color);

// The part of the rect that fill shows; uvs follow the positions linearly across the rect.
void AddFilled(UIMesh& mesh, const Rect& rect, const FillSettings& fill, const Color& color);

}  // namespace engine

#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/math/types.h"
#include "engine/platform/screen.h"

namespace engine {

class Texture;
class RenderTexture;

// Screen-space 2D geometry drawn over the 3D scene: UI canvases, ad overlays, debug panels.
// Positions are in screen pixels with the origin at the bottom left.
struct OverlayVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

struct OverlayCommand {
  const Texture* texture = nullptr;              // nullptr and no render texture: plain colour
  const RenderTexture* renderTexture = nullptr;  // shown by raw images
  bool clip = false;
  Rect clipRect{};  // scissor in screen pixels, when clip is set
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  // Plain colour at full alpha: every pixel it covers is replaced, so it is drawn without
  // blending, which spares a software driver the read of each pixel behind it.
  bool opaque = false;
};

struct OverlayDrawList {
  std::vector<OverlayVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<OverlayCommand> commands;
  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
};

class GlyphAtlas;

// Points the commands whose texture is placed in the atlas at the atlas itself, their uvs mapped
// into its cells, and, when the atlas is in use anyway, small blended plain commands at its white block:
// neighbouring text, pictures and plain colour then share one texture and merge into one draw.
// Render textures, other textures and clip changes still break a run.
void ReadFromAtlas(OverlayDrawList& list, const GlyphAtlas& atlas);

// Producers of overlay geometry, drawn in increasing order after the cameras.
class Overlays {
 public:
  using Producer = std::function<void(OverlayDrawList&)>;
  // Returns an id for Remove.
  static int Add(int order, Producer producer);
  static void Remove(int id);
  // Fills the list from every producer in order (the renderer calls it once per frame).
  static void Build(OverlayDrawList& out);
};

}  // namespace engine

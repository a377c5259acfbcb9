#pragma once

#include "engine/render/texture.h"

namespace engine {

// Small textures made in code for effects; created on first use, alive until exit.
class GeneratedTextures {
 public:
  // A white disc whose alpha falls off smoothly to the rim (particles).
  static const Texture* SoftDot();
  // White, opaque along the middle of v and fading to both edges (glowing line halos).
  static const Texture* SoftEdge();
};

}  // namespace engine

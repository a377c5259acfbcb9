#pragma once

#include "engine/render/renderer.h"

namespace engine {

// Headless back end: draws nothing.
class NullRenderer : public Renderer {
 public:
  void RenderFrame() override {}
  bool SaveScreenshot(const std::filesystem::path& file) override;
};

}  // namespace engine

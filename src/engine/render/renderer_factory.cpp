/*
 * Picks the back end: OpenGL when a window is given and it starts, otherwise the null one, so
 * callers always get a renderer.
 */
#include "engine/platform/log.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/render/null_renderer.h"

namespace engine {

std::unique_ptr<Renderer> CreateRenderer(Window* window, const std::filesystem::path& programFolder) {
  if (window) {
    if (auto gl = GlRenderer::Create(*window, programFolder)) return gl;
    Log::Error("the OpenGL renderer could not start; drawing nothing");
  }
  return std::make_unique<NullRenderer>();
}

}  // namespace engine

/*
 * Refuses each screenshot request by logging the file name as an error and returning false.
 */
#include "engine/render/null_renderer.h"

#include "engine/platform/log.h"

namespace engine {

bool NullRenderer::SaveScreenshot(const std::filesystem::path& file) {
  Log::Error("screenshot " + file.string() + " not written: the headless renderer draws nothing");
  return false;
}

}  // namespace engine

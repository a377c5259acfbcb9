#include "engine/render/null_renderer.h"

namespace engine {

std::unique_ptr<Renderer> CreateRenderer(Window*) { return std::make_unique<NullRenderer>(); }

}  // namespace engine

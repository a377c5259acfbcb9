#include "engine/render/render_world.h"

#include <algorithm>

#include "engine/runtime.h"

namespace engine {

RenderWorld* RenderWorld::Current() { return Runtime::Exists() ? &Runtime::Current().Service<RenderWorld>() : nullptr; }

void RenderWorld::Remove(Drawable& d) { std::erase(drawables_, &d); }

}  // namespace engine

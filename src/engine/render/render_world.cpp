#include "engine/render/render_world.h"

#include <algorithm>

#include "engine/render/drawable.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {

RenderWorld* RenderWorld::Current() { return Runtime::Exists() ? &Runtime::Current().Service<RenderWorld>() : nullptr; }

void RenderWorld::Remove(Drawable& d) { std::erase(drawables_, &d); }

void RenderWorld::Collect(const RenderView& view, DrawList& out) const {
  for (Drawable* d : drawables_)
    if (view.cullingMask & (1 << d->gameObject().layer())) d->Collect(view, out);
}

}  // namespace engine

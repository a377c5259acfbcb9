#pragma once

#include <vector>

namespace engine {

class Drawable;
class DrawList;
struct RenderView;

// The drawables of one runtime that are active and enabled, plus counts that let renderers skip
// looking for effects no object uses. Reached as Runtime::Service<RenderWorld>().
class RenderWorld {
 public:
  static RenderWorld* Current();  // nullptr without a runtime

  void Add(Drawable& d) { drawables_.push_back(&d); }
  void Remove(Drawable& d);
  const std::vector<Drawable*>& drawables() const { return drawables_; }
  // What a camera sees: the drawables on layers in its culling mask.
  void Collect(const RenderView& view, DrawList& out) const;

  int outlines = 0;  // live Outline components
  int bulges = 0;    // live MeshBulge components

 private:
  std::vector<Drawable*> drawables_;
};

}  // namespace engine

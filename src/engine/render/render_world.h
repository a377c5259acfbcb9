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

  void Add(Drawable& d) {
    drawables_.push_back(&d);
    ++membership_;
  }
  void Remove(Drawable& d);
  const std::vector<Drawable*>& drawables() const { return drawables_; }
  // What a camera sees: the drawables on layers in its culling mask.
  void Collect(const RenderView& view, DrawList& out) const;

  int outlines = 0;  // live Outline components
  int bulges = 0;    // live MeshBulge components

 private:
  // The drawables on a culling mask's layers, in the order they came: a camera filming a few
  // layers visits only theirs. Kept until a drawable comes or goes or an object changes layer.
  struct Masked {
    int mask;
    uint64_t membership, hierarchy;
    std::vector<Drawable*> drawables;
  };
  const std::vector<Drawable*>& OnLayers(int mask) const;

  std::vector<Drawable*> drawables_;
  uint64_t membership_ = 0;
  mutable std::vector<Masked> masked_;
};

}  // namespace engine

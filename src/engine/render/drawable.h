#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/bounds.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/scene/component.h"

namespace engine {

// A component that puts geometry in front of cameras. Registered with the RenderWorld while it
// is active and enabled; a subclass overriding OnEnable or OnDisable calls these versions.
class Drawable : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  // Adds what this component shows to a camera's list.
  virtual void Collect(const RenderView& view, DrawList& out) = 0;
};

// A drawable with materials, one per submesh. sharedMaterial() is the material as assigned,
// possibly shared with other renderers; material() gives this renderer its own copy on first
// use and returns it from then on, so changing it affects this renderer only.
class RendererComponent : public Drawable {
 public:
  void Reflect(FieldVisitor& v) override;

  MaterialPtr sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
  void SetSharedMaterial(MaterialPtr m);
  const std::vector<MaterialPtr>& sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<MaterialPtr> list);
  MaterialPtr material();
  std::vector<MaterialPtr> materials();
  void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }

  // The material drawn in submesh slot i (the last one when there are fewer materials).
  const Material* MaterialFor(size_t slot) const;

  // World-space bounds of what it draws.
  virtual Bounds bounds() const { return {}; }

  int sortingOrder = 0;

 protected:
  // The material new renderers of this kind start with.
  virtual MaterialPtr DefaultMaterial() const;

 private:
  MaterialPtr Instance(size_t slot);
  // Shares the named materials; the slots keep their names (an instance made later too).
  void UseNamed(std::vector<std::string> names);
  std::vector<MaterialPtr> materials_;
  std::vector<bool> instanced_;
  std::vector<std::string> named_;  // per slot, the Materials.json name it came from, or ""
  mutable MaterialPtr fallback_;  // drawn while no material is assigned
};

}  // namespace engine

#pragma once

#include "engine/math/types.h"
#include "engine/platform/screen.h"
#include "engine/scene/component.h"
#include "engine/ui/ui_mesh.h"

namespace engine {

class Texture;
class RenderTexture;
class RectTransform;

// Something a canvas draws in its rect: the base of Image, RawImage and Text. Geometry is built
// in the rect's local space and kept until the rect's size, the colour or the widget's own
// fields change; moving, rotating, scaling and group fades only re-transform it. Fields are
// public so that tweens and screens may write them directly.
class Graphic : public Component {
 public:
  ~Graphic() override;
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  Color color = Color::White();
  // Whether the UI raycaster can hit this graphic (and so take the pointer from the world).
  bool raycastTarget = true;

  RectTransform& rectTransform() const;

  // A colour multiplied in at draw time without a rebuild (button and toggle state tints).
  Color tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }

  // Forces a rebuild at the next draw.
  void SetVerticesDirty() { dirty_ = true; }

  // The geometry for the rect, rebuilt first when stale. pixelsPerUnit is the canvas scale
  // (screen pixels per canvas unit), so text can rasterise sharply.
  const UIMesh& Mesh(const Rect& rect, float pixelsPerUnit);
  // Goes up each time Mesh rebuilds the geometry.
  uint64_t meshVersion() const { return meshVersion_; }
  virtual const Texture* mainTexture() const { return nullptr; }
  virtual const RenderTexture* renderTexture() const { return nullptr; }

 protected:
  virtual void Populate(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) = 0;
  // Subclasses compare their fields with what the last Populate used.
  virtual bool Changed() const { return false; }
  virtual bool UsesPixelScale() const { return false; }

 private:
  UIMesh mesh_;
  Rect builtRect_{};
  Color builtColor_;
  float builtScale_ = 0;
  bool dirty_ = true;
  uint64_t meshVersion_ = 0;
  Color tint_ = Color::White();
};

}  // namespace engine

#pragma once

#include <optional>
#include <vector>

#include "engine/core/object.h"
#include "engine/input/pointer_raycaster.h"
#include "engine/math/types.h"
#include "engine/platform/screen.h"
#include "engine/render/overlay.h"
#include "engine/runtime.h"

namespace engine {

class Canvas;
class Graphic;
class GameObject;
class RectTransform;

// What the UI raycaster found: the graphic under the point and the object its pointer hooks go to.
struct UIHit {
  GameObject* graphic = nullptr;
  GameObject* handler = nullptr;
};

// The UI of one runtime: its canvases, the layout pass, the overlay geometry and the raycaster.
// Layout runs every frame at the render phase (and before each raycast); geometry is rebuilt only
// for widgets that changed; everything is drawn through one overlay producer.
class UISystem {
 public:
  static constexpr int kOverlayOrder = 100;
  static constexpr int kRaycastPriority = 100;  // above any world picking

  UISystem();
  ~UISystem();
  UISystem(const UISystem&) = delete;
  UISystem& operator=(const UISystem&) = delete;

  static UISystem& Current() { return Runtime::Current().Service<UISystem>(); }

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // Root canvases in draw order.
  std::vector<Canvas*> Canvases() const;

  // Places every rect from its anchors (screen size and scaler included).
  void Layout();
  // Layout, then the draw list of the frame. Runs once per frame; force repeats it.
  void Refresh(bool force = false);
  const OverlayDrawList& drawList() const { return drawList_; }

  // The front-most raycast target under a screen point, honouring canvas order, groups that
  // let the pointer through, masks and inactive objects.
  std::optional<UIHit> Raycast(Vector2 screenPoint);
  // A screen point where a press would reach the object, when one exists.
  std::optional<Vector2> ScreenPointOf(const GameObject& object);

 private:
  struct Visible {
    Graphic* graphic;
    Matrix4x4 toScreen;
    Rect rect;
    float alpha;
    float pixelsPerUnit;
    bool blocksRaycasts;
    bool clip;
    Rect clipRect;
  };
  struct Branch {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool clip = false;
    Rect clipRect{};
    float pixelsPerUnit = 1;
  };
  class Raycaster : public PointerRaycaster {
   public:
    explicit Raycaster(UISystem& ui) : ui_(ui) {}
    int priority() const override { return kRaycastPriority; }
    bool isUI() const override { return true; }
    std::optional<PointerHit> Raycast(Vector2 screenPoint) override;
    std::optional<Vector2> ScreenPointOf(const GameObject& object) override;

   private:
    UISystem& ui_;
  };

  void Walk(RectTransform& rt, const Rect& parentRect, Branch branch, bool root);
  std::optional<UIHit> HitTest(Vector2 screenPoint) const;
  void Emit(const Visible& v);
  static GameObject* HandlerOf(GameObject& hit);
  void UpdateRaycasterRegistration();

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Visible> visible_;
  OverlayDrawList drawList_;
  Raycaster raycaster_;
  bool raycasterRegistered_ = false;
  int overlayId_ = 0;
  Runtime::HookId hook_ = 0;
  uint64_t refreshedFrame_ = ~uint64_t(0);
};

}  // namespace engine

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
class CanvasGroup;
class Graphic;
class GameObject;
class LayoutGroup;
class RectTransform;
struct UIMesh;

// What the UI raycaster found: the graphic under the point and the object its pointer hooks go to.
struct UIHit {
  GameObject* graphic = nullptr;
  GameObject* handler = nullptr;
};

// The UI of one runtime: its canvases, the layout pass, the overlay geometry and the raycaster.
// Layout runs at the render phase (and before each raycast) when something it reads changed
// (see LayoutGeneration, plus the fields of canvas and layout groups and the canvases' order);
// geometry is rebuilt only for widgets that changed, and the draw list only when one did;
// everything is drawn through one overlay producer.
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

  // Places every rect from its anchors (screen size and scaler included), changed or not.
  void Layout();
  // How many layout passes have run: a frame in which nothing changed adds none.
  uint64_t layoutPasses() const { return layoutPasses_; }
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
    // What the draw list was last built from.
    struct Look {
      uint64_t meshVersion = ~uint64_t(0);
      Color tint;
      const Texture* texture = nullptr;
      const RenderTexture* renderTexture = nullptr;
      bool operator==(const Look&) const = default;
    } emitted{};
    // Where Emit put its geometry in the draw list; no vertices: it drew nothing.
    uint32_t firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    bool opaque = false;
  };
  struct GroupSeen {
    CanvasGroup* group;  // a destroyed group moves LayoutGeneration first
    float alpha;
    bool blocksRaycasts, ignoreParentGroups;
  };
  struct Arranged {
    Ref<LayoutGroup> group;
    Rect rect;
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

  void LayOut(const std::vector<Canvas*>& canvases);
  // Lays out when something the layout reads changed since the last pass; true when it did.
  bool EnsureLayout();
  bool GroupsChanged() const;
  static Visible::Look LookOf(const Visible& v);
  void Walk(RectTransform& rt, const Rect& parentRect, Branch branch, bool root);
  std::optional<UIHit> HitTest(Vector2 screenPoint) const;
  void Emit(Visible& v);
  // Rewrites a changed graphic's geometry where Emit put it; false when it no longer fits there
  // (other counts, texture or blending), and the whole list must be emitted again.
  bool Patch(Visible& v);
  // The screen vertices of a graphic's mesh, tinted and faded.
  static void Place(const Visible& v, const UIMesh& mesh, OverlayVertex* out);
  // Whether it is drawn without blending; nullopt when it is wholly transparent.
  static std::optional<bool> OpaqueOf(const Visible& v, const UIMesh& mesh);
  static GameObject* HandlerOf(GameObject& hit);
  void UpdateRaycasterRegistration();

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Visible> visible_;
  std::vector<GroupSeen> groups_;
  std::vector<Arranged> arranged_;
  std::vector<Canvas*> laidOutCanvases_;
  uint64_t layoutGeneration_ = 0;
  bool laidOut_ = false;
  uint64_t layoutPasses_ = 0;
  OverlayDrawList drawList_;
  Raycaster raycaster_;
  bool raycasterRegistered_ = false;
  int overlayId_ = 0;
  Runtime::HookId hook_ = 0;
  uint64_t refreshedFrame_ = ~uint64_t(0);
};

}  // namespace engine

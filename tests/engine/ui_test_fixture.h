/*
 * Gives UI tests a running engine on a 1080 by 1920 screen, builders for canvases, rects and
 * images, and simulated mouse input. Tests build their widgets, run a frame so they are laid out,
 * then press at screen positions. Input is injected first and takes effect in the frame that
 * follows, so Press and Release each advance time by one frame.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"

namespace engine {

// A runtime with a portrait screen and helpers to build and press UI.
class UiTest : public ::testing::Test {
 protected:
  // The screen size is global and outlives the test, so the old one is kept and put back by the
  // destructor.
  UiTest() : savedWidth_(Screen::width()), savedHeight_(Screen::height()) { Screen::SetSize(1080, 1920); }
  ~UiTest() override { Screen::SetSize(savedWidth_, savedHeight_); }

  Canvas* MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0, float match = 0) {
    RectTransform* rt = CreateUIObject(name);
    Canvas* canvas = rt->gameObject().AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    rt->gameObject().AddComponent<CanvasScaler>()->matchWidthOrHeight = match;
    return canvas;
  }

  // A rect with both anchors at one point.
  RectTransform* MakeRect(const std::string& name, Component* parent, Vector2 anchor, Vector2 position, Vector2 size,
                          Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform* rt = CreateUIObject(name, &parent->transform());
    // With both anchors at one point the parent's size adds nothing, so the size delta is the
    // rect's full size.
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(position);
    return rt;
  }

  Image* MakeImage(const std::string& name, Component* parent, Vector2 position, Vector2 size) {
    return MakeRect(name, parent, {0.5f, 0.5f}, position, size)->gameObject().AddComponent<Image>();
  }

  // Screen-space bounds of a rect, from its world corners (world is screen for overlay canvases).
  static Rect ScreenRect(const RectTransform& rt) {
    Vector3 c[4];
    rt.GetWorldCorners(c);
    // Corners 0 and 2 are opposite, which is enough for an unrotated rect; a rotated one would not
    // get its true bounds.
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
  }

  void Frame() { runtime.Step(1.0 / 60); }
  Input& input() { return Input::Current(); }
  UISystem& ui() { return UISystem::Current(); }

  void Press(Vector2 at) {
    input().InjectMouseButton(0, true, at);
    Frame();
  }
  void Release(Vector2 at) {
    input().InjectMouseButton(0, false, at);
    Frame();
  }
  // Takes two frames, so the press and the release are seen as separate events.
  void Tap(Vector2 at) {
    Press(at);
    Release(at);
  }

  Runtime runtime;

 private:
  int savedWidth_, savedHeight_;
};

}  // namespace engine

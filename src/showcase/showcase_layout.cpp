/*
 * Shares the screen between a UI panel and the camera's picture, then places the camera so that a
 * box around `focus` fits its view. Start finds the panel and its scaler, and LateUpdate calls
 * Apply when the screen size differs from the one last applied. Apply scales and docks the panel,
 * gives the camera the remaining area and ends with Frame.
 */
#include "showcase/showcase_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"

namespace showcase {

using engine::Vector2;
using engine::Vector3;

void ShowcaseLayout::Reflect(engine::FieldVisitor& v) {
  v.Field("panel", panel);
  v.Field("panelSize", panelSize);
  v.Field("maxWidthShare", maxWidthShare);
  v.Field("maxHeightShare", maxHeightShare);
  v.Field("minScale", minScale);
  v.Field("focus", focus);
  v.Field("extents", extents);
  v.Field("pitch", pitch);
  v.Field("yaw", yaw);
  v.Field("margin", margin);
}

void ShowcaseLayout::Start() {
  engine::GameObject* found = engine::FindGameObject(panel);
  panel_ = found ? found->GetComponent<engine::RectTransform>() : nullptr;
  if (!panel_) engine::Log::Warn("ShowcaseLayout on '" + name() + "': no UI panel named '" + panel + "'");
  scaler_ = found ? found->GetComponentInParent<engine::CanvasScaler>() : nullptr;
  // Kept because Apply overwrites scaleFactor; measuring from the designed value lets the panel
  // grow back when the screen does.
  if (scaler_) designedScale_ = scaler_->scaleFactor;
}

void ShowcaseLayout::LateUpdate() {
  if (engine::Screen::width() != appliedWidth_ || engine::Screen::height() != appliedHeight_)
    Apply(engine::Screen::width(), engine::Screen::height());
}

void ShowcaseLayout::Apply(int screenWidth, int screenHeight) {
  // Stored before the checks, so a size that cannot be applied is not tried again every frame.
  appliedWidth_ = screenWidth;
  appliedHeight_ = screenHeight;
  engine::Camera* camera = GetComponent<engine::Camera>();
  if (!camera || screenWidth <= 0 || screenHeight <= 0) return;
  const bool landscape = screenWidth >= screenHeight;
  engine::RectTransform* rt = panel_.get();
  const engine::Canvas* canvas = rt ? rt->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
  float scale = canvas ? canvas->scaleFactor() : 1;
  if (engine::CanvasScaler* scaler = scaler_.get();
      scaler && scaler->uiScaleMode == engine::CanvasScaler::ScaleMode::ConstantPixelSize && panelSize > 0) {
    const float room = landscape ? maxWidthShare * float(screenWidth) : maxHeightShare * float(screenHeight);
    // Shrinks the panel to its share of the screen, but never beyond the designed scale. With 300
    // pixels of room, a panelSize of 400, a designed scale of 1 and a minScale of 0.5, the scale
    // is 0.75. std::clamp needs minScale to be at most 1.
    scaler->scaleFactor = scale = std::clamp(room / panelSize, designedScale_ * minScale, designedScale_);
  }
  const float pixels = rt ? panelSize * scale : 0;
  if (landscape) {
    // The 300 pixels of that panel on a 1000 pixel wide screen give 0.3, leaving the camera 0.7.
    // The cap keeps at least 0.4 for the camera.
    const float share = std::min(0.6f, pixels / float(screenWidth));
    camera->rect = {0, 0, 1 - share, 1};
    if (rt) {
      // Anchored to the whole right edge: the height follows the parent, so only the width is
      // given. Portrait does the same along the bottom edge.
      rt->SetAnchors({1, 0}, {1, 1});
      rt->SetPivot({1, 0.5f});
      rt->SetSizeDelta({panelSize, 0});
      rt->SetAnchoredPosition({0, 0});
    }
  } else {
    const float share = std::min(0.6f, pixels / float(screenHeight));
    camera->rect = {0, share, 1, 1 - share};
    if (rt) {
      rt->SetAnchors({0, 0}, {1, 0});
      rt->SetPivot({0.5f, 0});
      rt->SetSizeDelta({0, panelSize});
      rt->SetAnchoredPosition({0, 0});
    }
  }
  Frame();
}

// Backs the camera off along its view until every corner of the box is inside the frustum.
void ShowcaseLayout::Frame() {
  engine::Camera* camera = GetComponent<engine::Camera>();
  const engine::Quaternion rotation = engine::EulerDegrees({pitch, yaw, 0});
  const Vector3 right = rotation * Vector3(1, 0, 0), up = rotation * Vector3(0, 1, 0),
                forward = rotation * Vector3(0, 0, 1);
  // The margin narrows the view used for fitting: 0.1 leaves a tenth of each half free.
  const float tanV = std::tan(glm::radians(camera->fieldOfView) * 0.5f) * (1 - margin);
  const float tanH = tanV * camera->aspect();
  float distance = 0;
  for (int i = 0; i < 8; ++i) {
    // The three bits of i choose the signs of x, y and z, so i = 5 gives (+, -, +); `extents` are
    // therefore half sizes.
    const Vector3 corner = extents * Vector3(i & 1 ? 1 : -1, i & 2 ? 1 : -1, i & 4 ? 1 : -1);
    const float depth = glm::dot(corner, forward);
    // A corner lies distance + depth in front of the camera and fits while its sideways offset is
    // at most tanH times that. Solved for distance, this gives offset / tanH - depth, and the
    // largest need of all corners wins.
    distance = std::max({distance, std::abs(glm::dot(corner, right)) / tanH - depth,
                         std::abs(glm::dot(corner, up)) / tanV - depth});
  }
  camera->transform().SetPositionAndRotation(focus - forward * distance, rotation);
}

}  // namespace showcase

/*
 * Links a mask to its object's RectTransform, adding one if there is none, and bumps the layout
 * generation whenever the mask is turned on or off.
 */
#include "engine/ui/rect_mask_2d.h"

#include "engine/scene/game_object.h"
#include "engine/scene/layout_generation.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void RectMask2D::Awake() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) rt = gameObject().AddComponent<RectTransform>();
  rt->Link(this);
}

void RectMask2D::OnEnable() { LayoutGeneration::BumpFor(gameObject()); }
void RectMask2D::OnDisable() { LayoutGeneration::BumpFor(gameObject()); }

}  // namespace engine

/*
 * Ties UI component classes, and LocalizedText with them, to string names in a registry, so a type
 * can be found by name alone. The registry has to be filled before anything looks up one of these
 * names.
 */
#include "engine/ui/ui_components.h"

#include "engine/assets/component_registry.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/grid_layout_group.h"
#include "engine/ui/input_field.h"
#include "engine/ui/linear_layout_group.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/toggle_group.h"
#include "engine/ui/ui_particle_burst.h"

namespace engine {

void RegisterUiComponents(ComponentRegistry& registry) {
  // The name is a separate string, not derived from the class: renaming the class leaves it alone,
  // while editing the string cuts off data that uses the old name. A new component type needs its
  // own line here.
  registry.Add<RectTransform>("RectTransform");
  registry.Add<Canvas>("Canvas");
  registry.Add<CanvasScaler>("CanvasScaler");
  registry.Add<CanvasGroup>("CanvasGroup");
  registry.Add<RectMask2D>("RectMask2D");
  registry.Add<Image>("Image");
  registry.Add<RawImage>("RawImage");
  registry.Add<Text>("Text");
  registry.Add<Button>("Button");
  registry.Add<Toggle>("Toggle");
  registry.Add<ToggleGroup>("ToggleGroup");
  registry.Add<InputField>("InputField");
  registry.Add<Slider>("Slider");
  registry.Add<LocalizedText>("LocalizedText");
  registry.Add<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  registry.Add<VerticalLayoutGroup>("VerticalLayoutGroup");
  registry.Add<GridLayoutGroup>("GridLayoutGroup");
  registry.Add<UIParticleBurst>("UIParticleBurst");
}

}  // namespace engine

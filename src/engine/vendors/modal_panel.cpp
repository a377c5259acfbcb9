/*
 * Builds a dialog out of UI objects: a scaled canvas as root, a backdrop stretched over it, a
 * centred panel with title and body, and a row of equally wide buttons along the panel's bottom
 * edge. The button listeners share one heap-held callback; the press that takes it destroys the
 * root and then passes on the button's name.
 */
#include "engine/vendors/modal_panel.h"

#include <memory>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine::vendors {
namespace {

constexpr Vector2 kPanelSize{880, 640};
constexpr float kButtonHeight = 120;
constexpr float kButtonGap = 40;
constexpr float kPadding = 48;
const Color kBackdrop{0, 0, 0, 0.6f};
const Color kPanel{0.97f, 0.97f, 0.97f, 1};
const Color kInk{0.13f, 0.13f, 0.16f, 1};
const Color kButtonColor{0.16f, 0.45f, 0.86f, 1};

// Offsets are measured from the anchors: equal anchors give a fixed size, while anchors set apart
// stretch the rectangle with its parent.
RectTransform* Rect(const std::string& name, Transform& parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 offsetMin, Vector2 offsetMax) {
  RectTransform* rt = CreateUIObject(name, &parent);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetOffsetMin(offsetMin);
  rt->SetOffsetMax(offsetMax);
  return rt;
}

Text* AddText(RectTransform& rt, const std::string& words, int size, FontStyle style, TextAnchor alignment,
              const Color& color) {
  Text* text = rt.gameObject().AddComponent<Text>();
  text->text = words;
  text->fontSize = size;
  text->fontStyle = style;
  text->alignment = alignment;
  text->color = color;
  // Keeps text out of hit testing, so it does not take the taps meant for the button it labels.
  text->raycastTarget = false;
  return text;
}

}  // namespace

GameObject* ShowModalPanel(const ModalPanelSpec& spec, std::function<void(const std::string&)> onChoice) {
  RectTransform* root = CreateUIObject(spec.name);
  GameObject& object = root->gameObject();
  object.AddComponent<Canvas>()->sortingOrder = spec.sortingOrder;
  // Half-way between width and height, so the panel fits a landscape window as well as a phone.
  object.AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
  DontDestroyOnLoad(&object);

  RectTransform* backdrop = CreateUIObject("Backdrop", &root->transform());
  backdrop->Stretch();
  backdrop->gameObject().AddComponent<Image>()->color = kBackdrop;

  // With both anchors at the centre, offsets from (-440, -320) to (440, 320) place the 880 by 640
  // panel in the middle.
  RectTransform* panel = Rect("Panel", backdrop->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, -kPanelSize / 2.0f,
                              kPanelSize / 2.0f);
  panel->gameObject().AddComponent<Image>()->color = kPanel;
  // Anchored to the top edge: the title spans from 128 to 48 units below it, so it is 80 high.
  AddText(*Rect("Title", panel->transform(), {0, 1}, {1, 1}, {kPadding, -kPadding - 80}, {-kPadding, -kPadding}),
          spec.title, 44, FontStyle::Bold, TextAnchor::MiddleCenter, kInk);
  // The bottom edge sits at 2 * 48 + 120 = 216, which is 48 above the buttons' top at 168. The top
  // edge is 148 below the panel's top, 20 under the title.
  AddText(*Rect("Body", panel->transform(), {0, 0}, {1, 1}, {kPadding, 2 * kPadding + kButtonHeight},
                {-kPadding, -kPadding - 100}),
          spec.body, 32, FontStyle::Normal, TextAnchor::UpperCenter, kInk);

  // The callback outlives each button's listener: the first press wins, later ones find it gone.
  auto choice = std::make_shared<std::function<void(const std::string&)>>(std::move(onChoice));
  const float count = static_cast<float>(spec.buttons.size());
  // Two buttons get (880 - 96 - 40) / 2 = 372 each; the second starts at 48 + 412 = 460 and ends
  // at 832, leaving the same 48 of padding. The divisor 1 avoids dividing by zero when there are
  // no buttons.
  const float width = (kPanelSize.x - 2 * kPadding - (count - 1) * kButtonGap) / (count > 0 ? count : 1);
  for (size_t i = 0; i < spec.buttons.size(); ++i) {
    const float left = kPadding + static_cast<float>(i) * (width + kButtonGap);
    RectTransform* rt = Rect(spec.buttons[i].name, panel->transform(), {0, 0}, {0, 0}, {left, kPadding},
                             {left + width, kPadding + kButtonHeight});
    rt->gameObject().AddComponent<Image>()->color = kButtonColor;
    Button* button = rt->gameObject().AddComponent<Button>();
    RectTransform* label = CreateUIObject("Label", &rt->transform());
    label->Stretch();
    AddText(*label, spec.buttons[i].label, 34, FontStyle::Bold, TextAnchor::MiddleCenter, Color::White());
    button->onClick.AddPersistentListener([choice, name = spec.buttons[i].name, root = Ref<GameObject>(&object)] {
      if (!*choice) return;
      // Moved into a local and cleared explicitly, because a moved-from std::function is not
      // guaranteed to be empty. The local also keeps the callback alive while the panel is torn
      // down.
      auto call = std::move(*choice);
      *choice = nullptr;
      if (root) Destroy(root.get());
      call(name);
    });
  }
  return &object;
}

}  // namespace engine::vendors

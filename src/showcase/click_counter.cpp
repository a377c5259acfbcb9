/*
 * Awake hooks a listener to the Button and shows the zero count; each click then raises the count
 * and rewrites the label.
 */
#include "showcase/click_counter.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"

namespace showcase {

void ClickCounter::Reflect(engine::FieldVisitor& v) {
  v.Field("label", label);
  v.Field("format", format);
}

void ClickCounter::Awake() {
  auto* button = GetComponent<engine::Button>();
  if (!button) {
    engine::Log::Warn("ClickCounter on '" + name() + "': no Button to count");
    return;
  }
  button->onClick.AddPersistentListener(*this, [this] {
    ++clicks_;
    Show();
  });
  Show();
}

void ClickCounter::Show() {
  engine::Text* text = label.get();
  if (!text) return;
  std::string s = format;
  // Works on a copy, so the pattern survives for the next click. Only the first "{}" is filled in,
  // and a format without one is shown unchanged.
  if (const size_t at = s.find("{}"); at != std::string::npos) s.replace(at, 2, std::to_string(clicks_));
  text->text = s;
}

}  // namespace showcase

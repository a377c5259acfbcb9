#include "framework/ui/display_ui.h"

#include "engine/assets/field_visitor.h"
#include "engine/localization/localized_text.h"
#include "engine/scene/game_object.h"

namespace Pelko::UI {

void DisplayUI::Reflect(engine::FieldVisitor& v) { v.Field("text", text); }

void DisplayUI::Set(const std::string& value) {
  if (!text) text = GetComponent<engine::Text>();
  if (!text) return;
  // A term on the same object would write its translation back over the value.
  if (auto* term = text->GetComponent<engine::LocalizedText>()) term->SetEnabled(false);
  text->text = value;
}

std::string DisplayUI::Get() const {
  engine::Text* t = text ? text.get() : GetComponent<engine::Text>();
  return t ? t->text : std::string();
}

}  // namespace Pelko::UI

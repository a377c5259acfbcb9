/*
 * Writes a term's translation into the object's Text on enabling, when fields are visited or the
 * term is set while active, and when the language changes.
 */
#include "engine/localization/localized_text.h"

#include "engine/assets/field_visitor.h"
#include "engine/localization/localization.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"

namespace engine {

void LocalizedText::Reflect(FieldVisitor& v) {
  v.Field("term", term_);
  if (isActiveAndEnabled()) Apply();
}

void LocalizedText::OnEnable() {
  listener_ = Localization::AddLanguageChangedListener([this] { Apply(); });
  Apply();
}

void LocalizedText::OnDisable() {
  Localization::RemoveLanguageChangedListener(listener_);
  listener_ = 0;
}

void LocalizedText::SetTerm(const std::string& term) {
  term_ = term;
  if (isActiveAndEnabled()) Apply();
}

void LocalizedText::Apply() {
  // With no term, the Text keeps what it already shows.
  if (term_.empty()) return;
  if (Text* text = GetComponent<Text>()) text->text = Localization::Translate(term_);
}

}  // namespace engine

/*
 * Start sets the Toggle from the current language and then lets each change of the Toggle choose
 * between the two names.
 */
#include "showcase/language_toggle.h"

#include "engine/assets/field_visitor.h"
#include "engine/localization/localization.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/toggle.h"

namespace showcase {

void LanguageToggle::Reflect(engine::FieldVisitor& v) {
  v.Field("on", on);
  v.Field("off", off);
}

void LanguageToggle::Start() {
  // Any current language other than `on` shows as switched off, even if it is not `off` either.
  // The names are read at each change, not stored in the listener.
  auto* toggle = GetComponent<engine::Toggle>();
  if (!toggle) {
    engine::Log::Warn("LanguageToggle on '" + name() + "': no Toggle to follow");
    return;
  }
  // The switch starts where the language is.
  toggle->SetIsOnWithoutNotify(engine::Localization::currentLanguage() == on);
  toggle->onValueChanged.AddPersistentListener(
      *this, [this](bool isOn) { engine::Localization::SetLanguage(isOn ? on : off); });
}

}  // namespace showcase

/*
 * Animates the loading text through a routine started on enabling; without a text component
 * nothing runs.
 */
#include "core/default_loading_screen.h"

#include <array>
#include <string>

#include "engine/assets/field_visitor.h"
#include "engine/localization/localization.h"

namespace PelkoSdk {

void DefaultLoadingScreen::Reflect(engine::FieldVisitor& v) { v.Field("loading", loading); }

void DefaultLoadingScreen::Awake() {
  if (loading) loading->text = engine::Localization::Translate(kTerm);
}

void DefaultLoadingScreen::OnEnable() {
  if (loading) StartRoutine(Animate());
}

engine::Routine DefaultLoadingScreen::Animate() {
  const std::string word = engine::Localization::Translate(kTerm);
  // The word is translated once per start, so a language change shows only after the next
  // enabling.
  const std::array<std::string, 4> frames{word, word + ".", word + "..", word + "..."};
  for (size_t i = 0;; i = (i + 1) % frames.size()) {
    // Checked on every frame, because the text may be destroyed during the wait.
    if (loading) loading->text = frames[i];
    co_await engine::WaitForSecondsRealtime(kFrameSeconds);
  }
}

}  // namespace PelkoSdk

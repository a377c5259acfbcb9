/*
 * Writes a term's translation into the 3D text beside it, on enabling and after each language
 * change while enabled.
 */
#include "minigames/shop/localized_text_mesh.h"

#include "engine/assets/field_visitor.h"
#include "engine/localization/localization.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/scene/game_object.h"

namespace Pelko::Runtime::shop {

void LocalizedTextMesh::Reflect(engine::FieldVisitor& v) { v.Field("term", term); }

void LocalizedTextMesh::OnEnable() {
  listener_ = engine::Localization::AddLanguageChangedListener([this] { Apply(); });
  // The listener reports only changes, so the current language is applied here, including one set
  // while this was disabled.
  Apply();
}

void LocalizedTextMesh::OnDisable() {
  // The listener captures a bare this, so it must not stay registered after the component is
  // disabled.
  engine::Localization::RemoveLanguageChangedListener(listener_);
  listener_ = 0;
}

void LocalizedTextMesh::Apply() {
  if (term.empty()) return;
  if (auto* text = GetComponent<engine::TextMesh3D>()) text->text = engine::Localization::Translate(term);
}

}  // namespace Pelko::Runtime::shop

/*
 * Fills a sub-game's header with translated texts and shows it through UIPanel. Set writes the
 * texts before Open, so the panel never appears with the previous level's number.
 */
#include "framework/ui/sub_game_panel.h"

#include "engine/assets/field_visitor.h"
#include "engine/localization/localization.h"
#include "engine/scene/game_object.h"

namespace Pelko::UI {

void SubGamePanel::Reflect(engine::FieldVisitor& v) {
  UIPanel::Reflect(v);
  v.Field("subGameInfoDisplay", subGameInfoDisplay);
  v.Field("levelDisplay", levelDisplay);
}

void SubGamePanel::Set(const std::string& subGameName, int level) {
  if (subGameInfoDisplay) subGameInfoDisplay->Set(engine::Localization::Translate(subGameName));
  if (levelDisplay) levelDisplay->Set(engine::Localization::Translate("Level") + " " + std::to_string(level));
  Open();
}

void SubGamePanel::HideInfo() {
  // Hides only the info text; the level number stays. Repeated calls do nothing.
  if (subGameInfoDisplay && subGameInfoDisplay->gameObject().activeSelf())
    subGameInfoDisplay->gameObject().SetActive(false);
}

}  // namespace Pelko::UI

#include "framework/ui/meta_store_placeholder.h"

#include "core/game_manager.h"
#include "core/meta/meta_save_system.h"
#include "core/sub_game_seam.h"
#include "engine/assets/field_visitor.h"

namespace Pelko::UI {

void MetaStorePlaceholder::Reflect(engine::FieldVisitor& v) { v.Field("closeButton", closeButton); }

void MetaStorePlaceholder::Awake() {
  // Entering counts as the first visit, as the store's own entry tutorial will; otherwise the
  // unlock level would ask for a visit for ever.
  metastore::MetaSaveSystem::SetFirstEntranceTutorialShowed();
  if (Pelko::Runtime::ISubGame* current = Pelko::Runtime::ISubGame::Current()) current->IsMetaEnterTutorialActive = false;
  if (!closeButton) return;
  closeButton->onClick.AddPersistentListener([] {
    if (auto* game = Pelko::Runtime::GameManager::Instance()) game->OnClickCloseMetaStore();
  });
}

}  // namespace Pelko::UI

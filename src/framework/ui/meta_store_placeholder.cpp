#include "framework/ui/meta_store_placeholder.h"

#include "core/game_manager.h"
#include "engine/assets/field_visitor.h"

namespace Pelko::UI {

void MetaStorePlaceholder::Reflect(engine::FieldVisitor& v) { v.Field("closeButton", closeButton); }

void MetaStorePlaceholder::Awake() {
  if (!closeButton) return;
  closeButton->onClick.AddPersistentListener([] {
    if (auto* game = Pelko::Runtime::GameManager::Instance()) game->OnClickCloseMetaStore();
  });
}

}  // namespace Pelko::UI

/*
 * Reports the panel list to reflection, finishes start-up through a callback that checks the
 * manager still exists, and closes panels in list order, skipping empty references.
 */
#include "framework/ui/menu_manager.h"

#include "engine/assets/field_visitor.h"

namespace Pelko::UI {

void MenuManager::Reflect(engine::FieldVisitor& v) { v.Field("panels", panels); }

engine::Routine MenuManager::WaitInitStep() {
  engine::Ref<MenuManager> self(this);
  return WaitInit([self] {
    if (self) self->Init();
  });
}

void MenuManager::CloseAllPanels() {
  for (const auto& panel : panels)
    if (panel) panel->Close();
}

}  // namespace Pelko::UI

#pragma once

#include <vector>

#include "core/singleton.h"
#include "core/start_up/startup_manager.h"
#include "framework/ui/ui_panel.h"

namespace Pelko::UI {

// Holds every panel of the game scene and opens, closes and switches them by type: each lookup
// takes the first panel in list order that is of the type (or derives from it).
class MenuManager : public Pelko::Runtime::Singleton<MenuManager>, public Pelko::Runtime::IStartupManager {
 public:
  void Reflect(engine::FieldVisitor& v) override;

  void Init() { SetStatus(Status::ready); }
  engine::Routine WaitInitStep() override;

  void CloseAllPanels();

  template <class T>
  T* GetPanel() const {
    for (const auto& panel : panels)
      if (auto* typed = dynamic_cast<T*>(panel.get())) return typed;
    return nullptr;
  }
  template <class T>
  T* OpenPanel() {
    T* panel = GetPanel<T>();
    if (panel) panel->Open();
    return panel;
  }
  template <class T>
  T* ClosePanel() {
    T* panel = GetPanel<T>();
    if (panel) panel->Close();
    return panel;
  }
  template <class T>
  T* SwitchPanel() {
    CloseAllPanels();
    return OpenPanel<T>();
  }

  std::vector<engine::Ref<UIPanel>> panels;
};

}  // namespace Pelko::UI

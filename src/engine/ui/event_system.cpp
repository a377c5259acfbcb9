#include "engine/ui/event_system.h"

#include "engine/input/pointer_dispatcher.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {
// Focus of the current runtime; a handle, so a destroyed field simply reads as no focus.
struct Selection {
  Ref<GameObject> selected;
};
}  // namespace

bool EventSystem::IsPointerOverUI() { return PointerDispatcher::Current().IsPointerOverUI(); }

bool EventSystem::IsPointerOverUI(int fingerId) { return PointerDispatcher::Current().IsPointerOverUI(fingerId); }

GameObject* EventSystem::currentSelectedGameObject() { return Runtime::Current().Service<Selection>().selected.get(); }

void EventSystem::SetSelectedGameObject(GameObject* object) {
  Runtime::Current().Service<Selection>().selected = Ref<GameObject>(object);
}

}  // namespace engine

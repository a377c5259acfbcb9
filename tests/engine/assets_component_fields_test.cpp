#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/field_lister.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// A component entry of a template holds the header members next to the fields, so a field under
// one of their names could never be set from data.
TEST(ComponentFields, NoRegisteredComponentReflectsAFieldNamedLikeTheTemplateHeader) {
  Runtime runtime;
  const ComponentRegistry& registry = ComponentRegistry::Instance();
  for (const std::string& name : registry.Names()) {
    // Attached to an inactive object, as a template builds them: no hook runs.
    GameObject* holder = GameObject::Create(name);
    holder->SetActive(false);
    Component* component = &holder->transform();
    if (name != "Transform") component = holder->AddComponent(registry.Create(name));
    ASSERT_NE(component, nullptr) << name;
    std::vector<FieldInfo> fields;
    FieldLister lister(fields);
    component->Reflect(lister);
    for (const FieldInfo& f : fields) {
      EXPECT_NE(f.name, "type") << name;
      EXPECT_NE(f.name, "enabled") << name;
    }
  }
}

}  // namespace
}  // namespace engine

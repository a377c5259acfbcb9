/*
 * Turns an object tree into JSON depth first: a node writes its own fields, then its components,
 * then its children. Defaults are dropped by writing a default-built counterpart the same way and
 * comparing the two. One TreeNamer serves the whole walk and turns references into paths measured
 * from the node being written at the time.
 */
#include "engine/assets/template_writer.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/json_writer.h"
#include "engine/assets/object_paths.h"
#include "engine/assets/template_nodes.h"
#include "engine/assets/templates.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Compares top-level members only, so a nested value is dropped whole or kept whole.
void DropDefaults(nlohmann::json& actual, const nlohmann::json& defaults) {
  for (auto& [key, value] : defaults.items())
    if (auto it = actual.find(key); it != actual.end() && *it == value) actual.erase(it);
}

class TreeNamer : public RefNamer {
 public:
  explicit TreeNamer(const GameObject& root) : root_(root) {}
  const GameObject* holder = nullptr;

  // A component reference gets a "#Type" suffix: a Camera whose object has the path "Child"
  // becomes "Child#Camera", and one on the holder itself, where the path is ".", becomes just
  // "#Camera".
  nlohmann::json Name(Object* target) override {
    auto* object = dynamic_cast<GameObject*>(target);
    auto* component = object ? nullptr : dynamic_cast<Component*>(target);
    if (component) object = &component->gameObject();
    if (!object) return nullptr;
    const std::string suffix = component ? std::string("#") + component->TypeName() : "";
    if (object->transform().IsChildOf(root_.transform())) {
      const std::string path = ObjectPathBetween(*holder, *object);
      return path == "." && component ? suffix : path + suffix;
    }
    // Outside the tree, only the root of a loaded template, or a component on it, can be named.
    if (const TemplateCache* templates = Runtime::Current().FindService<TemplateCache>())
      if (const std::string* path = templates->PathOf(*object)) return {{"template", *path + suffix}};
    return nullptr;
  }

 private:
  const GameObject& root_;
};

nlohmann::json WriteComponent(Component& component, TreeNamer& namer) {
  const char* type = component.TypeName();
  const ComponentRegistry::Entry* entry = ComponentRegistry::Instance().Find(type);
  if (!entry) {
    Log::Warn(std::string("WriteObjectTree: '") + component.gameObject().name() + "' has a component of an " +
              "unregistered type; left out");
    return nullptr;
  }
  nlohmann::json out = nlohmann::json::object();
  JsonWriter writer(out, &namer);
  component.Reflect(writer);
  // A newly created component supplies the defaults, so they follow the type's own initial values.
  nlohmann::json defaults = nlohmann::json::object();
  JsonWriter defaultWriter(defaults);
  entry->create()->Reflect(defaultWriter);
  DropDefaults(out, defaults);
  out["type"] = type;
  if (!component.enabled()) out["enabled"] = false;
  return out;
}

nlohmann::json WriteNode(const GameObject& object, TreeNamer& namer) {
  nlohmann::json node = WriteRecord(NodeFields::Of(object));
  nlohmann::json defaults = WriteRecord(NodeFields{});
  defaults.erase("name");
  DropDefaults(node, defaults);
  // Name needs the holder before any component is written. The recursion below moves it on to the
  // children, so this node's components must come first.
  namer.holder = &object;
  nlohmann::json components = nlohmann::json::array();
  for (auto& c : object.components()) {
    if (c.get() == &object.transform()) continue;  // position, rotation and scale are the node's own
    if (nlohmann::json entry = WriteComponent(*c, namer); !entry.is_null()) components.push_back(std::move(entry));
  }
  if (!components.empty()) node["components"] = std::move(components);
  nlohmann::json children = nlohmann::json::array();
  for (Transform* child : object.transform().children()) children.push_back(WriteNode(child->gameObject(), namer));
  if (!children.empty()) node["children"] = std::move(children);
  return node;
}

}  // namespace

nlohmann::json WriteObjectTree(const GameObject& root) {
  TreeNamer namer(root);
  return WriteNode(root, namer);
}

}  // namespace engine

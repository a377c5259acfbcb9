/*
 * Builds live objects in a scene from a template or scene document. TreeReader descends through
 * the nodes, creating each object before its components and its children, while one ReadContext
 * gathers the errors. Component fields that refer to other objects by path go to TreeBinder, which
 * keeps them until the whole tree stands and then points them at their targets. Nodes with an
 * "instance" start as a copy of another template, over which the node's own fields and overrides
 * are read.
 */
#include "engine/assets/template_reader.h"

#include <memory>

#include "engine/assets/component_registry.h"
#include "engine/assets/json_reader.h"
#include "engine/assets/json_values.h"
#include "engine/assets/object_paths.h"
#include "engine/assets/template_nodes.h"
#include "engine/assets/templates.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// For messages: a field may take a type that has no registered name.
std::string TypeNameOf(const RefSlot& slot) {
  const char* name = ComponentRegistry::Instance().NameOf(slot.TargetType());
  return name ? name : "component of the field's type";
}

// Points the slot at the object, or at its component: the one named by type, else the first
// that fits the field. Returns what went wrong.
std::string Aim(RefSlot& slot, GameObject& object, std::string_view type, const std::string& path) {
  if (slot.PointsAtGameObject()) {
    if (!type.empty()) return "\"" + path + "\": an object reference takes no \"#" + std::string(type) + "\"";
    slot.Set(&object);
    return {};
  }
  for (auto& c : object.components()) {
    // With a type given, the first component of exactly that name decides: if the field cannot
    // take it, the result is an error and no later component is tried. Without one, components are
    // offered in order until the slot accepts one.
    if (!type.empty() && type != c->TypeName()) continue;
    if (slot.Set(c.get())) return {};
    if (!type.empty()) return "\"" + path + "\" is a " + std::string(type) + ", the field takes a " + TypeNameOf(slot);
  }
  return "no " + (type.empty() ? TypeNameOf(slot) : std::string(type)) + " on \"" + path + "\"";
}

// Paths wait until the whole tree exists; template references resolve at once.
class TreeBinder : public RefBinder {
 public:
  // The object whose component is being read, from which relative paths start. It must be set
  // before each component's Reflect.
  GameObject* holder = nullptr;

  void Bind(RefSlot& slot, const nlohmann::json& value, const std::string& pointer, ReadContext& context) override {
    if (value.is_string()) {
      // The target may be a later sibling that has not been created yet. The slot is cloned
      // because it is filled only in ResolvePaths.
      pending_.push_back({slot.Clone(), value.get<std::string>(), holder, pointer});
      return;
    }
    // Exactly one member is allowed, so an object with anything beside "template" is reported
    // rather than partly used.
    const auto name = value.is_object() && value.size() == 1 ? value.find("template") : value.end();
    if (name == value.end() || !name->is_string()) {
      context.Error(pointer, Expected("a path, {\"template\": path} or null", value));
      return;
    }
    const std::string path = name->get<std::string>();
    // "Chest#Camera" loads the template "Chest" and takes the Camera on its root; the part before
    // '#' is a template path, not an object path.
    const RefPath split = SplitRefPath(path);
    Result<GameObject*> root = LoadTemplate(std::string(split.object));
    if (!root) {
      context.Error(pointer, "template \"" + std::string(split.object) + "\" could not be loaded");
      return;
    }
    if (std::string error = Aim(slot, **root, split.type, path); !error.empty()) context.Error(pointer, error);
  }

  // Needs the finished list of roots for paths that start with "/". A path that fails is reported
  // at its own place in the document and the others are still resolved.
  void ResolvePaths(const std::vector<GameObject*>& roots, ReadContext& context) {
    for (Pending& p : pending_) {
      const RefPath split = SplitRefPath(p.path);
      GameObject* target = FindObjectByPath(*p.holder, split.object, roots);
      std::string error = target ? Aim(*p.slot, *target, split.type, p.path) : "no object at \"" + p.path + "\"";
      if (!error.empty()) context.Error(p.pointer, error);
    }
    pending_.clear();
  }

 private:
  struct Pending {
    std::unique_ptr<RefSlot> slot;
    std::string path;
    GameObject* holder;
    std::string pointer;
  };
  std::vector<Pending> pending_;
};

// Reads one document: the binder's pending references and the context's errors build up over a
// single Read.
class TreeReader {
 public:
  TreeReader(const std::string& source, Scene& scene) : context_(source, &binder_), scene_(scene) {}

  Result<std::vector<GameObject*>> Read(const nlohmann::json& document) {
    std::vector<GameObject*> roots;
    // A document with "objects" holds a list of roots; one without is itself the single root node.
    const auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end()) {
      if (GameObject* root = Node(document, "", nullptr)) roots.push_back(root);
    } else if (!objects->is_array()) {
      context_.Error("/objects", Expected("an array", *objects));
    } else {
      for (size_t i = 0; i < objects->size(); ++i)
        if (GameObject* root = Node((*objects)[i], JsonPointerChild("/objects", i), nullptr)) roots.push_back(root);
    }
    // Runs even when nodes had errors, so that bad paths are reported as well.
    binder_.ResolvePaths(roots, context_);
    if (context_.failed()) return Failure{context_.Outcome().error()};
    return roots;
  }

 private:
  // A missing member and one of the wrong type both give nullptr, but only the wrong type is an
  // error.
  const nlohmann::json* Array(const nlohmann::json& node, const char* key, const std::string& pointer) {
    auto it = node.find(key);
    if (it == node.end()) return nullptr;
    if (it->is_array()) return &*it;
    context_.Error(JsonPointerChild(pointer, key), Expected("an array", *it));
    return nullptr;
  }

  // The object comes first because components and children attach to it. When it cannot be made,
  // nullptr is returned and the node's components and children are skipped.
  GameObject* Node(const nlohmann::json& node, const std::string& pointer, Transform* parent) {
    if (!node.is_object()) {
      context_.Error(pointer, Expected("an object", node));
      return nullptr;
    }
    GameObject* object = node.contains("instance") ? Instance(node, pointer, parent) : Plain(node, pointer, parent);
    if (!object) return nullptr;
    if (const nlohmann::json* components = Array(node, "components", pointer))
      for (size_t i = 0; i < components->size(); ++i)
        AddComponent(*object, (*components)[i], JsonPointerChild(JsonPointerChild(pointer, "components"), i));
    if (const nlohmann::json* children = Array(node, "children", pointer))
      for (size_t i = 0; i < children->size(); ++i)
        Node((*children)[i], JsonPointerChild(JsonPointerChild(pointer, "children"), i), &object->transform());
    return object;
  }

  GameObject* Plain(const nlohmann::json& node, const std::string& pointer, Transform* parent) {
    NodeFields fields;
    JsonReader reader(node, pointer, context_);
    fields.Reflect(reader);
    // These two members are read later by Node, so they must not be reported as unknown.
    reader.WarnUnclaimed({"components", "children"});
    // The fields are read before this because the object is created with its name.
    GameObject* object = scene_.Create(fields.name, parent);
    fields.ApplyTo(*object);
    return object;
  }

  // A copy of another template's root, its node fields and overrides read over the copy's.
  GameObject* Instance(const nlohmann::json& node, const std::string& pointer, Transform* parent) {
    const nlohmann::json& name = node["instance"];
    const std::string at = JsonPointerChild(pointer, "instance");
    if (!name.is_string()) {
      context_.Error(at, Expected("a template path", name));
      return nullptr;
    }
    const std::string path = name.get<std::string>();
    Result<GameObject*> original = LoadTemplate(path);
    if (!original) {
      context_.Error(at, "template \"" + path + "\" could not be loaded: " + original.error());
      return nullptr;
    }
    // A copy with a parent belongs below it; only a root copy is given the scene.
    GameObject* object = InstantiateTree(**original, {parent, parent ? nullptr : &scene_});
    // Starts from the template's values instead of the defaults, so a node that gives only
    // "position" keeps the template's name, tag, layer and scale.
    NodeFields fields = NodeFields::Of(**original);
    JsonReader reader(node, pointer, context_);
    fields.Reflect(reader);
    reader.WarnUnclaimed({"instance", "overrides", "components", "children"});
    // ApplyTo leaves the name out, so a name given in the node has to be set here.
    object->SetName(fields.name);
    fields.ApplyTo(*object);
    // Applied before Node adds this node's own components and children, so overrides reach only
    // what came from the template.
    if (auto overrides = node.find("overrides"); overrides != node.end())
      Overrides(*object, *overrides, JsonPointerChild(pointer, "overrides"));
    return object;
  }

  // {"Child/Path#Type": {fields}} sets a component's fields, {"Child/Path": {fields}} an object's
  // node fields; the path is from the instance's root ("#Type" alone for the root's component).
  void Overrides(GameObject& instance, const nlohmann::json& overrides, const std::string& pointer) {
    if (!overrides.is_object()) {
      context_.Error(pointer, Expected("an object", overrides));
      return;
    }
    for (auto& [key, fields] : overrides.items()) {
      const std::string at = JsonPointerChild(pointer, key);
      if (!fields.is_object()) {
        context_.Error(at, Expected("an object", fields));
        continue;
      }
      const RefPath split = SplitRefPath(key);
      // No roots are passed, so a path starting with "/" finds nothing and overrides stay within
      // the instance. An empty object part, as in "#Camera", is the instance's root.
      GameObject* target = FindObjectByPath(instance, split.object, {});
      if (!target) {
        context_.Error(at, "no object at \"" + std::string(split.object) + "\" in the instance");
        continue;
      }
      if (split.type.empty())
        OverrideNode(*target, fields, at);
      else
        OverrideComponent(*target, split.type, fields, at);
    }
  }

  void OverrideNode(GameObject& object, const nlohmann::json& fields, const std::string& pointer) {
    // Begins with the object's present values, so members the override leaves out stay as they
    // are.
    NodeFields node = NodeFields::Of(object);
    JsonReader reader(fields, pointer, context_);
    node.Reflect(reader);
    reader.WarnUnclaimed();
    object.SetName(node.name);
    node.ApplyTo(object);
  }

  void OverrideComponent(GameObject& object, std::string_view type, const nlohmann::json& fields,
                         const std::string& pointer) {
    Component* component = nullptr;
    // Takes the first component with exactly this type name; a derived type does not match its
    // base's name.
    for (auto& c : object.components())
      if (type == c->TypeName()) {
        component = c.get();
        break;
      }
    if (!component) {
      context_.Error(pointer, "no " + std::string(type) + " on \"" + object.name() + "\"");
      return;
    }
    // Preset with the present state, which stays when the override has no "enabled".
    bool enabled = component->enabled();
    JsonReader headerReader(fields, pointer, context_);
    headerReader.Field("enabled", enabled);
    component->SetEnabled(enabled);
    binder_.holder = &object;
    // A second reader over the same JSON handles the component's own fields. It does not know what
    // the first one read, so "enabled" is named to it below.
    JsonReader reader(fields, pointer, context_);
    component->Reflect(reader);
    reader.WarnUnclaimed({"enabled"});
  }

  void AddComponent(GameObject& object, const nlohmann::json& entry, const std::string& pointer) {
    if (!entry.is_object()) {
      context_.Error(pointer, Expected("an object", entry));
      return;
    }
    ComponentHeader header;
    JsonReader headerReader(entry, pointer, context_);
    header.Reflect(headerReader);
    // Checked in the JSON itself, since header.type is just as empty when the member is missing as
    // when it is "".
    const auto typeMember = entry.find("type");
    if (typeMember == entry.end()) {
      context_.Error(pointer, "a component needs a \"type\"");
      return;
    }
    if (!typeMember->is_string()) return;  // the header reader said so
    const ComponentRegistry::Entry* type = ComponentRegistry::Instance().Find(header.type);
    if (!type) {
      context_.Error(JsonPointerChild(pointer, "type"), "unknown component type \"" + header.type + "\"");
      return;
    }
    // Every object has its Transform already; an entry for it sets its fields.
    Component* component =
        type->type == typeid(Transform) ? &object.transform() : object.AddComponent(type->create());
    component->SetEnabled(header.enabled);
    // Set again for each component, as reading other nodes in between moves it to other objects.
    binder_.holder = &object;
    JsonReader reader(entry, pointer, context_);
    component->Reflect(reader);
    // The header's members were read by the other reader and would otherwise be reported here.
    reader.WarnUnclaimed({"type", "enabled"});
  }

  // Declared before the context, which is given its address, so it is constructed first and
  // destroyed last.
  TreeBinder binder_;
  ReadContext context_;
  Scene& scene_;
};

}  // namespace

// Returns the roots in document order, or the context's errors as one Failure if anything in the
// tree failed.
Result<std::vector<GameObject*>> ReadObjectTree(const nlohmann::json& document, const std::string& source,
                                                Scene& scene) {
  return TreeReader(source, scene).Read(document);
}

}  // namespace engine

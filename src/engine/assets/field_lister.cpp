/*
 * Turns reflected fields into lines of text, appended to one shared output vector. Nested values
 * get a new FieldLister that differs only in how it builds names: a prefix for record members, a
 * fixed name for list elements and map values. For a list "levels" of records, the item visitor is
 * named "levels[3]", the record turns that into the prefix "levels[3].", and its member "reward"
 * is listed as "levels[3].reward".
 */
#include "engine/assets/field_lister.h"

#include "engine/assets/component_registry.h"
#include "engine/assets/json_values.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// Joins the first n components, so n must not exceed what the vector type can index.
template <class V>
std::string Tuple(const V& v, int n) {
  std::string out = "(";
  for (int i = 0; i < n; ++i) out += (i ? ", " : "") + FormatFloat(v[i]);
  return out + ")";
}

std::string RefText(Object* target) {
  if (!target) return "None";
  if (auto* object = dynamic_cast<GameObject*>(target)) return object->name();
  if (auto* component = dynamic_cast<Component*>(target)) {
    // typeid on the dereferenced pointer gives the component's actual class, not the Component
    // base. An unregistered class has no name and shows as "Component".
    const char* type = ComponentRegistry::Instance().NameOf(typeid(*component));
    return component->gameObject().name() + " (" + (type ? type : "Component") + ")";
  }
  return "Object";
}

}  // namespace

void FieldLister::Add(const char* name, std::string type, std::string value) {
  out_.push_back({NameOf(name), std::move(type), std::move(value)});
}

void FieldLister::Visit(const char* name, bool& value) { Add(name, "bool", value ? "true" : "false"); }
void FieldLister::Visit(const char* name, int& value) { Add(name, "int", std::to_string(value)); }
void FieldLister::Visit(const char* name, float& value) { Add(name, "float", FormatFloat(value)); }
void FieldLister::Visit(const char* name, double& value) { Add(name, "double", FormatDouble(value)); }
void FieldLister::Visit(const char* name, std::string& value) { Add(name, "string", value); }
void FieldLister::Visit(const char* name, Vector2& value) { Add(name, "Vector2", Tuple(value, 2)); }
void FieldLister::Visit(const char* name, Vector3& value) { Add(name, "Vector3", Tuple(value, 3)); }
void FieldLister::Visit(const char* name, Vector4& value) { Add(name, "Vector4", Tuple(value, 4)); }
// Shown as three Euler angles in degrees rather than the four stored components.
void FieldLister::Visit(const char* name, Quaternion& value) { Add(name, "Quaternion", Tuple(TidyEulerDegrees(value), 3)); }
void FieldLister::Visit(const char* name, Color& value) {
  Add(name, "Color", "RGBA" + Tuple(Vector4(value.r, value.g, value.b, value.a), 4));
}
void FieldLister::Visit(const char* name, nlohmann::json& value) { Add(name, "json", value.dump()); }

void FieldLister::Visit(const char* name, RefSlot& ref) {
  // This names the type the field is declared to hold, while RefText describes the object it
  // currently points to.
  const char* target = ComponentRegistry::Instance().NameOf(ref.TargetType());
  Add(name, std::string("Ref<") + (target ? target : "Component") + ">", RefText(ref.Get()));
}

void FieldLister::VisitEnum(const char* name, int& value, EnumNames names) {
  const char* word = EnumNameOf(value, names);
  // A value without a matching name is shown as its number.
  Add(name, "enum", word ? word : std::to_string(value));
}

void FieldLister::VisitList(const char* name, size_t& size, const std::function<void(size_t size)>&,
                            const std::function<void(size_t index, FieldVisitor& v)>& element) {
  // Taken once as the full path, so a list within a list gives names such as "grid[0][1]".
  const std::string list = NameOf(name);
  Add(name, "list", std::to_string(size) + (size == 1 ? " item" : " items"));
  for (size_t i = 0; i < size; ++i) {
    FieldLister item(out_, prefix_, list + "[" + std::to_string(i) + "]");
    element(i, item);
  }
}

// A record adds no line of its own; only its members appear.
void FieldLister::VisitRecord(const char* name, const std::function<void(FieldVisitor& v)>& fields) {
  FieldLister members(out_, NameOf(name) + ".");
  fields(members);
}

void FieldLister::VisitMap(const char* name, const std::function<std::vector<std::string>()>& keys,
                           const std::function<void()>&,
                           const std::function<void(const std::string& key, FieldVisitor& v)>& element) {
  const std::string map = NameOf(name);
  // The count and the loop use the same snapshot of the keys, so the lines follow the order in
  // which keys() returned them.
  const std::vector<std::string> present = keys();
  Add(name, "map", std::to_string(present.size()) + (present.size() == 1 ? " entry" : " entries"));
  for (const std::string& key : present) {
    FieldLister item(out_, prefix_, map + "[" + key + "]");
    element(key, item);
  }
}

}  // namespace engine

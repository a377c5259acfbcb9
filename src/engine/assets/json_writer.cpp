/*
 * Copies visited fields into a JSON tree, leaving the fields themselves unchanged: values are only
 * read, and the resize and clear callbacks of lists and maps are ignored. Each visit assigns to
 * the JSON that Slot returns for the field. Containers first assign an empty array or object, then
 * run further writers on the nodes inside it, passing refs_ along so that nested references can be
 * named too.
 */
#include "engine/assets/json_writer.h"

#include "engine/assets/json_values.h"

namespace engine {

// Anything but an object, such as a fresh null, is replaced by an empty object. An existing object
// keeps its members.
JsonWriter::JsonWriter(nlohmann::json& object, RefNamer* refs) : JsonWriter(Mode::Object, object, refs) {
  if (!node_.is_object()) node_ = nlohmann::json::object();
}

void JsonWriter::Visit(const char* name, bool& value) { Slot(name) = ToJson(value); }
void JsonWriter::Visit(const char* name, int& value) { Slot(name) = ToJson(value); }
void JsonWriter::Visit(const char* name, float& value) { Slot(name) = ToJson(value); }
void JsonWriter::Visit(const char* name, double& value) { Slot(name) = ToJson(value); }
void JsonWriter::Visit(const char* name, std::string& value) { Slot(name) = ToJson(value); }
void JsonWriter::Visit(const char* name, Vector2& value) { Slot(name) = ToJson(value); }
void JsonWriter::Visit(const char* name, Vector3& value) { Slot(name) = ToJson(value); }
void JsonWriter::Visit(const char* name, Vector4& value) { Slot(name) = ToJson(value); }
void JsonWriter::Visit(const char* name, Quaternion& value) { Slot(name) = ToJson(value); }
void JsonWriter::Visit(const char* name, Color& value) { Slot(name) = ToJson(value); }
void JsonWriter::Visit(const char* name, nlohmann::json& value) { Slot(name) = value; }
void JsonWriter::VisitEnum(const char* name, int& value, EnumNames names) { Slot(name) = ToJson(value, names); }

void JsonWriter::Visit(const char* name, RefSlot& ref) {
  Object* target = ref.Get();
  // Null stands for an empty reference and also for a set one when there is no namer.
  Slot(name) = target && refs_ ? refs_->Name(target) : nlohmann::json(nullptr);
}

void JsonWriter::VisitList(const char* name, size_t& size, const std::function<void(size_t size)>&,
                           const std::function<void(size_t index, FieldVisitor& v)>& element) {
  nlohmann::json& list = Slot(name);
  list = nlohmann::json::array();
  // The array reaches its full length before any element is written, so nothing is moved by later
  // growth. An element whose visit writes nothing stays null.
  for (size_t i = 0; i < size; ++i) list.push_back(nullptr);
  for (size_t i = 0; i < size; ++i) {
    JsonWriter item(Mode::Value, list[i], refs_);
    element(i, item);
  }
}

void JsonWriter::VisitRecord(const char* name, const std::function<void(FieldVisitor& v)>& fields) {
  nlohmann::json& record = Slot(name);
  // Drops what the slot held before, and lets a record without fields come out as {}.
  record = nlohmann::json::object();
  JsonWriter members(Mode::Object, record, refs_);
  fields(members);
}

void JsonWriter::VisitMap(const char* name, const std::function<std::vector<std::string>()>& keys,
                          const std::function<void()>&,
                          const std::function<void(const std::string& key, FieldVisitor& v)>& element) {
  nlohmann::json& map = Slot(name);
  map = nlohmann::json::object();
  // keys returns a list of its own, so looking up values in the map cannot disturb this loop.
  for (const std::string& key : keys()) {
    JsonWriter item(Mode::Value, map[key], refs_);
    element(key, item);
  }
}

}  // namespace engine

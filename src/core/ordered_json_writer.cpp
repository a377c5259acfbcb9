/*
 * Builds ordered JSON from a record's reflected fields. Each visit asks Slot for its target and
 * assigns to it: in Object mode that is the member with the field's name, in Value mode the node
 * itself. Lists and records nest by handing a new writer a reference to the child node.
 */
#include "core/ordered_json_writer.h"

#include "engine/assets/json_values.h"

namespace Pelko::Runtime {

OrderedJsonWriter::OrderedJsonWriter(nlohmann::ordered_json& object) : OrderedJsonWriter(Mode::Object, object) {
  // An object passed in keeps its keys, and fields of the same name are overwritten in place;
  // anything else is replaced.
  if (!node_.is_object()) node_ = nlohmann::ordered_json::object();
}

void OrderedJsonWriter::Visit(const char* name, bool& value) { Slot(name) = value; }
void OrderedJsonWriter::Visit(const char* name, int& value) { Slot(name) = value; }
void OrderedJsonWriter::Visit(const char* name, float& value) { Slot(name) = engine::ToJson(value); }
void OrderedJsonWriter::Visit(const char* name, double& value) { Slot(name) = engine::ToJson(value); }
void OrderedJsonWriter::Visit(const char* name, std::string& value) { Slot(name) = value; }
void OrderedJsonWriter::Visit(const char* name, engine::Vector2& value) { Slot(name) = engine::ToJson(value); }
void OrderedJsonWriter::Visit(const char* name, engine::Vector3& value) { Slot(name) = engine::ToJson(value); }
void OrderedJsonWriter::Visit(const char* name, engine::Vector4& value) { Slot(name) = engine::ToJson(value); }
void OrderedJsonWriter::Visit(const char* name, engine::Quaternion& value) { Slot(name) = engine::ToJson(value); }
void OrderedJsonWriter::Visit(const char* name, engine::Color& value) { Slot(name) = engine::ToJson(value); }
// nlohmann::json sorts its object keys, so members inside this value come out in that order.
void OrderedJsonWriter::Visit(const char* name, nlohmann::json& value) { Slot(name) = value; }
void OrderedJsonWriter::Visit(const char* name, engine::RefSlot&) { Slot(name) = nullptr; }
void OrderedJsonWriter::VisitEnum(const char* name, int& value, engine::EnumNames names) {
  Slot(name) = engine::ToJson(value, names);
}

// The resize callback goes unused, since writing never changes the record's list.
void OrderedJsonWriter::VisitList(const char* name, size_t& size, const std::function<void(size_t size)>&,
                                  const std::function<void(size_t index, FieldVisitor& v)>& element) {
  nlohmann::ordered_json& list = Slot(name);
  list = nlohmann::ordered_json::array();
  // The array gets its full length first, so no push_back can move an element while a writer
  // refers to it.
  for (size_t i = 0; i < size; ++i) list.push_back(nullptr);
  for (size_t i = 0; i < size; ++i) {
    // Value mode ignores the name the element is visited with and writes straight into the array
    // entry.
    OrderedJsonWriter item(Mode::Value, list[i]);
    element(i, item);
  }
}

void OrderedJsonWriter::VisitRecord(const char* name, const std::function<void(FieldVisitor& v)>& fields) {
  nlohmann::ordered_json& record = Slot(name);
  record = nlohmann::ordered_json::object();
  OrderedJsonWriter members(Mode::Object, record);
  // The members must be written before the parent gains another key, as ordered_json stores
  // members in a vector and growth may move this record.
  fields(members);
}

}  // namespace Pelko::Runtime

/*
 * Walks the fields of a component or record and pulls a value for each out of a JSON tree. A visit
 * asks Member for the field's JSON, converts it and hands problems to the shared ReadContext, so
 * one read collects several errors instead of stopping at the first. Lists, maps and records
 * recurse through a new JsonReader on the child node, with a longer pointer and the same context.
 * Readers hold references to node and context, so both must outlive them. WarnUnclaimed has to run
 * after the visits, because they fill the list of claimed names.
 */
#include "engine/assets/json_reader.h"

#include <algorithm>

#include "engine/assets/json_values.h"
#include "engine/platform/log.h"

namespace engine {

// For source "a.json", pointer "/size/0" gives "a.json: /size/0: ". The root's pointer is empty
// and is left out, giving "a.json: ".
std::string ReadContext::Where(std::string_view pointer) const {
  std::string where = source_ + ": ";
  if (!pointer.empty()) where.append(pointer).append(": ");
  return where;
}

void ReadContext::Error(std::string_view pointer, std::string_view message) {
  errors_.push_back(Where(pointer) + std::string(message));
}

void ReadContext::Warn(std::string_view pointer, std::string_view message) const {
  Log::Warn(Where(pointer) + std::string(message));
}

Result<void> ReadContext::Outcome() const {
  if (errors_.empty()) return {};
  std::string all;
  for (const std::string& e : errors_) all += (all.empty() ? "" : "\n") + e;
  return Failure{all};
}

Result<void> ReadObject(const nlohmann::json& json, const std::string& source,
                        const std::function<void(FieldVisitor& v)>& fields) {
  ReadContext context(source);
  // Without this check an array would get as far as WarnUnclaimed, which would report its indices
  // as unknown fields.
  if (!json.is_object()) {
    context.Error("", Expected("an object", json));
    return context.Outcome();
  }
  JsonReader reader(json, "", context);
  fields(reader);
  reader.WarnUnclaimed();
  return context.Outcome();
}

template <class T>
void JsonReader::Read(const char* name, T& value) {
  std::string pointer;
  if (const nlohmann::json* j = Member(name, pointer))
    if (std::string error = FromJson(*j, value); !error.empty()) context_.Error(pointer, error);
}

void JsonReader::Visit(const char* name, bool& value) { Read(name, value); }
void JsonReader::Visit(const char* name, int& value) { Read(name, value); }
void JsonReader::Visit(const char* name, float& value) { Read(name, value); }
void JsonReader::Visit(const char* name, double& value) { Read(name, value); }
void JsonReader::Visit(const char* name, std::string& value) { Read(name, value); }
void JsonReader::Visit(const char* name, Vector2& value) { Read(name, value); }
void JsonReader::Visit(const char* name, Vector3& value) { Read(name, value); }
void JsonReader::Visit(const char* name, Vector4& value) { Read(name, value); }
void JsonReader::Visit(const char* name, Quaternion& value) { Read(name, value); }
void JsonReader::Visit(const char* name, Color& value) { Read(name, value); }

// In Value mode the name is ignored: for "sizes": [4, 5], the reader of element 1 answers every
// visit with 5 and pointer "/sizes/1". In Object mode pointer is set only when the member exists.
const nlohmann::json* JsonReader::Member(const char* name, std::string& pointer) {
  if (mode_ == Mode::Value) {
    pointer = pointer_;
    return &node_;
  }
  // Claimed before the lookup, present or not. The list holds views, so the characters of name
  // must live until WarnUnclaimed has run, as string literals do.
  claimed_.push_back(name);
  auto it = node_.find(name);
  if (it == node_.end()) return nullptr;
  pointer = JsonPointerChild(pointer_, name);
  return &*it;
}

void JsonReader::WarnUnclaimed(std::initializer_list<std::string_view> known) const {
  // A Value reader claims no names, so it would report every key of its node.
  if (mode_ != Mode::Object) return;
  for (auto& [key, value] : node_.items()) {
    const auto named = [&](std::string_view n) { return n == key; };
    if (std::none_of(claimed_.begin(), claimed_.end(), named) && std::none_of(known.begin(), known.end(), named))
      context_.Warn(JsonPointerChild(pointer_, key), "unknown field");
  }
}

void JsonReader::Visit(const char* name, nlohmann::json& value) {
  std::string pointer;
  if (const nlohmann::json* j = Member(name, pointer)) value = *j;
}

void JsonReader::Visit(const char* name, RefSlot& ref) {
  std::string pointer;
  const nlohmann::json* j = Member(name, pointer);
  if (!j) return;
  // Null clears the reference and needs no binder, so it also works outside templates and scenes.
  if (j->is_null())
    ref.Set(nullptr);
  else if (RefBinder* binder = context_.refs())
    binder->Bind(ref, *j, pointer, context_);
  else
    context_.Error(pointer, "references can only be set in templates and scenes");
}

void JsonReader::VisitEnum(const char* name, int& value, EnumNames names) {
  std::string pointer;
  if (const nlohmann::json* j = Member(name, pointer))
    if (std::string error = FromJson(*j, value, names); !error.empty()) context_.Error(pointer, error);
}

void JsonReader::VisitList(const char* name, size_t& size, const std::function<void(size_t size)>& resize,
                           const std::function<void(size_t index, FieldVisitor& v)>& element) {
  std::string pointer;
  const nlohmann::json* j = Member(name, pointer);
  if (!j) return;
  if (!j->is_array()) {
    context_.Error(pointer, Expected("an array", *j));
    return;
  }
  // The JSON length wins: three elements read from an array of two lose the last. Resizing comes
  // before the loop because element indexes the list. Elements that survive the resize serve as
  // defaults for their own members.
  size = j->size();
  resize(size);
  for (size_t i = 0; i < size; ++i) {
    JsonReader item(Mode::Value, (*j)[i], JsonPointerChild(pointer, i), context_);
    element(i, item);
  }
}

void JsonReader::VisitRecord(const char* name, const std::function<void(FieldVisitor& v)>& fields) {
  std::string pointer;
  const nlohmann::json* j = Member(name, pointer);
  if (!j) return;
  if (!j->is_object()) {
    context_.Error(pointer, Expected("an object", *j));
    return;
  }
  // A nested record gets its own reader and its own check, so its claimed names do not mix with
  // those of the parent.
  JsonReader members(*j, pointer, context_);
  fields(members);
  members.WarnUnclaimed();
}

void JsonReader::VisitMap(const char* name, const std::function<std::vector<std::string>()>&,
                          const std::function<void()>& clear,
                          const std::function<void(const std::string& key, FieldVisitor& v)>& element) {
  std::string pointer;
  const nlohmann::json* j = Member(name, pointer);
  if (!j) return;
  if (!j->is_object()) {
    context_.Error(pointer, Expected("an object", *j));
    return;
  }
  // The JSON replaces the map rather than merging into it. Clearing waits until the type check has
  // passed, so a value of the wrong type leaves the old entries in place.
  clear();
  for (auto& [key, value] : j->items()) {
    JsonReader item(Mode::Value, value, JsonPointerChild(pointer, key), context_);
    element(key, item);
  }
}

}  // namespace engine

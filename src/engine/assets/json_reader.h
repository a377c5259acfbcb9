#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/field_visitor.h"
#include "engine/assets/result.h"

namespace engine {

class ReadContext;

// Sets reference fields from their JSON (paths, template names); only templates have one.
class RefBinder {
 public:
  virtual ~RefBinder() = default;
  // value is never null; problems go to context.Error(pointer, ...).
  virtual void Bind(RefSlot& slot, const nlohmann::json& value, const std::string& pointer, ReadContext& context) = 0;
};

// One read of one document: where it came from, the errors found (each fails the read) and the
// binder for references. Messages read "<source>: <JSON pointer>: <what>".
class ReadContext {
 public:
  explicit ReadContext(std::string source, RefBinder* refs = nullptr) : source_(std::move(source)), refs_(refs) {}

  const std::string& source() const { return source_; }
  RefBinder* refs() const { return refs_; }
  void SetRefs(RefBinder* refs) { refs_ = refs; }

  void Error(std::string_view pointer, std::string_view message);
  // Logged at once: warnings do not fail the read.
  void Warn(std::string_view pointer, std::string_view message) const;
  bool failed() const { return !errors_.empty(); }
  // Success, or every error, one a line.
  Result<void> Outcome() const;
  std::string Where(std::string_view pointer) const;

 private:
  std::string source_;
  RefBinder* refs_;
  std::vector<std::string> errors_;
};

// Fills reflected fields from a JSON object. A member that is absent leaves its field as it was
// (the member's initial value is the default); a member no field claims is warned about; a value
// of the wrong type is an error and leaves the field alone.
class JsonReader : public FieldVisitor {
 public:
  JsonReader(const nlohmann::json& object, std::string pointer, ReadContext& context)
      : JsonReader(Mode::Object, object, std::move(pointer), context) {}

  // Warns about members no field claimed; known names are read by the caller itself.
  void WarnUnclaimed(std::initializer_list<std::string_view> known = {}) const;

  void Visit(const char* name, bool& value) override;
  void Visit(const char* name, int& value) override;
  void Visit(const char* name, float& value) override;
  void Visit(const char* name, double& value) override;
  void Visit(const char* name, std::string& value) override;
  void Visit(const char* name, Vector2& value) override;
  void Visit(const char* name, Vector3& value) override;
  void Visit(const char* name, Vector4& value) override;
  void Visit(const char* name, Quaternion& value) override;
  void Visit(const char* name, Color& value) override;
  void Visit(const char* name, nlohmann::json& value) override;
  void Visit(const char* name, RefSlot& ref) override;
  void VisitList(const char* name, size_t& size, const std::function<void(size_t size)>& resize,
                 const std::function<void(size_t index, FieldVisitor& v)>& element) override;
  void VisitEnum(const char* name, int& value, EnumNames names) override;
  void VisitRecord(const char* name, const std::function<void(FieldVisitor& v)>& fields) override;
  void VisitMap(const char* name, const std::function<std::vector<std::string>()>& keys,
                const std::function<void()>& clear,
                const std::function<void(const std::string& key, FieldVisitor& v)>& element) override;

 private:
  // Object: fields are members of node. Value: node is the one value every field visit reads
  // (a list element or map value).
  enum class Mode { Object, Value };
  JsonReader(Mode mode, const nlohmann::json& node, std::string pointer, ReadContext& context)
      : mode_(mode), node_(node), pointer_(std::move(pointer)), context_(context) {}

  // The JSON for a field and its pointer; nullptr when absent.
  const nlohmann::json* Member(const char* name, std::string& pointer);
  template <class T>
  void Read(const char* name, T& value);

  Mode mode_;
  const nlohmann::json& node_;
  std::string pointer_;
  ReadContext& context_;
  std::vector<std::string_view> claimed_;
};

// Reads the fields of a document's top-level object; source names the document in messages. On
// failure the fields hold what could be read.
Result<void> ReadObject(const nlohmann::json& json, const std::string& source,
                        const std::function<void(FieldVisitor& v)>& fields);

// Reads a plain record (a struct with Reflect(FieldVisitor&)).
template <class T>
Result<void> ReadRecord(const nlohmann::json& json, const std::string& source, T& record) {
  return ReadObject(json, source, [&](FieldVisitor& v) { record.Reflect(v); });
}

}  // namespace engine

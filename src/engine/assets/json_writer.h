#pragma once

#include <nlohmann/json.hpp>

#include "engine/assets/field_visitor.h"

namespace engine {

// Names what a reference field points at, as JSON; only trees of objects can (templates, scenes).
class RefNamer {
 public:
  virtual ~RefNamer() = default;
  virtual nlohmann::json Name(Object* target) = 0;
};

// Writes reflected fields into a JSON object, for saving and inspection. References are written
// through the namer, or as null without one.
class JsonWriter : public FieldVisitor {
 public:
  explicit JsonWriter(nlohmann::json& object, RefNamer* refs = nullptr);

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
  // Value: every field visit writes node itself (a list element or map value).
  enum class Mode { Object, Value };
  JsonWriter(Mode mode, nlohmann::json& node, RefNamer* refs) : mode_(mode), node_(node), refs_(refs) {}
  nlohmann::json& Slot(const char* name) { return mode_ == Mode::Value ? node_ : node_[name]; }

  Mode mode_;
  nlohmann::json& node_;
  RefNamer* refs_;
};

// The JSON object of a plain record (a struct with Reflect(FieldVisitor&)). Writing never
// changes the record, so a const one is fine.
template <class T>
nlohmann::json WriteRecord(const T& record) {
  nlohmann::json out = nlohmann::json::object();
  JsonWriter writer(out);
  const_cast<T&>(record).Reflect(writer);
  return out;
}

}  // namespace engine

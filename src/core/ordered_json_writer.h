#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/field_visitor.h"

namespace Pelko::Runtime {

// Writes reflected fields into a JSON object whose keys keep the order of the fields, for save
// files whose bytes other tools expect in that order. References are written as null.
class OrderedJsonWriter : public engine::FieldVisitor {
 public:
  explicit OrderedJsonWriter(nlohmann::ordered_json& object);

  void Visit(const char* name, bool& value) override;
  void Visit(const char* name, int& value) override;
  void Visit(const char* name, float& value) override;
  void Visit(const char* name, double& value) override;
  void Visit(const char* name, std::string& value) override;
  void Visit(const char* name, engine::Vector2& value) override;
  void Visit(const char* name, engine::Vector3& value) override;
  void Visit(const char* name, engine::Vector4& value) override;
  void Visit(const char* name, engine::Quaternion& value) override;
  void Visit(const char* name, engine::Color& value) override;
  void Visit(const char* name, nlohmann::json& value) override;
  void Visit(const char* name, engine::RefSlot& ref) override;
  void VisitList(const char* name, size_t& size, const std::function<void(size_t size)>& resize,
                 const std::function<void(size_t index, FieldVisitor& v)>& element) override;
  void VisitEnum(const char* name, int& value, engine::EnumNames names) override;
  void VisitRecord(const char* name, const std::function<void(FieldVisitor& v)>& fields) override;

 private:
  enum class Mode { Object, Value };
  OrderedJsonWriter(Mode mode, nlohmann::ordered_json& node) : mode_(mode), node_(node) {}
  nlohmann::ordered_json& Slot(const char* name) { return mode_ == Mode::Value ? node_ : node_[name]; }

  Mode mode_;
  nlohmann::ordered_json& node_;
};

// Compact JSON (no white space) of a plain record, keys in field order.
template <class T>
std::string ToCompactJson(const T& record) {
  nlohmann::ordered_json out = nlohmann::ordered_json::object();
  OrderedJsonWriter writer(out);
  const_cast<T&>(record).Reflect(writer);  // writing leaves the record as it is
  return out.dump();
}

}  // namespace Pelko::Runtime

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/field_visitor.h"

namespace engine {

// One line of the debug inspector.
struct FieldInfo {
  std::string name;   // "speed", "levels[3].reward", "prices[apple]"
  std::string type;   // "float", "Vector3", "Ref<Camera>", "list", ...
  std::string value;  // as text
};

// Collects every reflected field with its type and value as text.
class FieldLister : public FieldVisitor {
 public:
  explicit FieldLister(std::vector<FieldInfo>& out, std::string prefix = {}) : out_(out), prefix_(std::move(prefix)) {}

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
  // For list elements and map values: every visit is named `element`.
  FieldLister(std::vector<FieldInfo>& out, std::string prefix, std::string element)
      : out_(out), prefix_(std::move(prefix)), element_(std::move(element)) {}
  std::string NameOf(const char* name) const { return element_ ? *element_ : prefix_ + name; }
  void Add(const char* name, std::string type, std::string value);

  std::vector<FieldInfo>& out_;
  std::string prefix_;
  std::optional<std::string> element_;
};

// The fields of anything with Reflect(FieldVisitor&): components and plain records.
template <class T>
std::vector<FieldInfo> ListFields(const T& reflected) {
  std::vector<FieldInfo> out;
  FieldLister lister(out);
  const_cast<T&>(reflected).Reflect(lister);  // listing only reads
  return out;
}

}  // namespace engine

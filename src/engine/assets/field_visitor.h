#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/math/types.h"

namespace engine {

class GameObject;

// Type-erased access to a Ref<T> field, so visitors can read and set references.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  virtual Object* Get() const = 0;
  // False when the object is not of the field's type.
  virtual bool Set(Object* object) = 0;
  // True for Ref<GameObject>, false for references to a component type.
  virtual bool PointsAtGameObject() const = 0;
};

// Visits the fields a component exposes to templates, copies and the inspector. A component lists
// them once in Reflect(FieldVisitor&) with v.Field("name", member).
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Visit(const char* name, bool& value) = 0;
  virtual void Visit(const char* name, int& value) = 0;
  virtual void Visit(const char* name, float& value) = 0;
  virtual void Visit(const char* name, double& value) = 0;
  virtual void Visit(const char* name, std::string& value) = 0;
  virtual void Visit(const char* name, Vector2& value) = 0;
  virtual void Visit(const char* name, Vector3& value) = 0;
  virtual void Visit(const char* name, Vector4& value) = 0;
  virtual void Visit(const char* name, Quaternion& value) = 0;
  virtual void Visit(const char* name, Color& value) = 0;
  virtual void Visit(const char* name, nlohmann::json& value) = 0;  // free-form data
  virtual void Visit(const char* name, RefSlot& ref) = 0;
  // Lists: the visitor resizes through the callbacks and visits each element as name[i].
  virtual void VisitList(const char* name, size_t& size, const std::function<void(size_t size)>& resize,
                         const std::function<void(size_t index, FieldVisitor& v)>& element) = 0;

  template <class T>
  void Field(const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
      int raw = static_cast<int>(value);
      Visit(name, raw);
      value = static_cast<T>(raw);
    } else if constexpr (IsRef<T>::value) {
      TypedRefSlot<typename IsRef<T>::Target> slot(value);
      Visit(name, slot);
    } else if constexpr (IsVector<T>::value) {
      size_t size = value.size();
      VisitList(
          name, size, [&](size_t n) { value.resize(n); },
          [&](size_t i, FieldVisitor& v) { v.Field(name, value[i]); });
    } else {
      Visit(name, value);
    }
  }

 private:
  template <class T> struct IsRef : std::false_type {};
  template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
  template <class T> struct IsVector : std::false_type {};
  template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

  template <class T>
  class TypedRefSlot : public RefSlot {
   public:
    explicit TypedRefSlot(Ref<T>& ref) : ref_(ref) {}
    Object* Get() const override { return ref_.get(); }
    bool Set(Object* object) override {
      if (!object) {
        ref_ = nullptr;
        return true;
      }
      auto* typed = dynamic_cast<T*>(object);
      if (!typed) return false;
      ref_ = Ref<T>(typed);
      return true;
    }
    bool PointsAtGameObject() const override { return std::is_same_v<T, GameObject>; }

   private:
    Ref<T>& ref_;
  };
};

}  // namespace engine

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/math/types.h"

namespace engine {

class GameObject;

// Words for the values of an enum, so data can say "play" instead of 1. An enum offers them with a
// function declared next to it (a friend inside the class for nested enums), found by lookup:
//   EnumNames ReflectEnumNames(State) { static constexpr EnumName n[] = {{0, "pause"}, {1, "play"}}; return n; }
struct EnumName {
  int value;
  const char* name;
};
using EnumNames = std::span<const EnumName>;

// Type-erased access to a Ref<T> field, so visitors can read and set references.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  virtual Object* Get() const = 0;
  // False when the object is not of the field's type.
  virtual bool Set(Object* object) = 0;
  // True for Ref<GameObject>, false for references to a component type.
  virtual bool PointsAtGameObject() const = 0;
  // The T of Ref<T>, for messages and the inspector.
  virtual const std::type_info& TargetType() const = 0;
  // A slot on the same field, to set it after the visit (references resolve once a whole tree exists).
  virtual std::unique_ptr<RefSlot> Clone() const = 0;
};

// Visits the fields a component exposes to templates, copies and the inspector. A component lists
// them once in Reflect(FieldVisitor&) with v.Field("name", member); plain records (structs with
// their own Reflect) nest, and vectors and string-keyed maps of any field type work as fields.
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

  // Enums travel as their number; names (possibly none) let data use words.
  virtual void VisitEnum(const char* name, int& value, EnumNames names) {
    (void)names;
    Visit(name, value);
  }
  // A nested record: fields visits its members.
  virtual void VisitRecord(const char* name, const std::function<void(FieldVisitor& v)>& fields) {
    (void)name;
    fields(*this);
  }
  // String-keyed maps: keys lists the present keys, clear empties the map, element visits the
  // value at a key (creating it when absent). Visitors that do not know maps skip them.
  virtual void VisitMap(const char* name, const std::function<std::vector<std::string>()>& keys,
                        const std::function<void()>& clear,
                        const std::function<void(const std::string& key, FieldVisitor& v)>& element) {
    (void)name, (void)keys, (void)clear, (void)element;
  }

  template <class T>
  void Field(const char* name, T& value) {
    if constexpr (std::is_enum_v<T>) {
      int raw = static_cast<int>(value);
      VisitEnum(name, raw, NamesOf<T>());
      if (raw != static_cast<int>(value)) value = static_cast<T>(raw);  // writers also see const records
    } else if constexpr (IsRef<T>::value) {
      TypedRefSlot<typename IsRef<T>::Target> slot(value);
      Visit(name, slot);
    } else if constexpr (IsVector<T>::value) {
      size_t size = value.size();
      VisitList(
          name, size, [&](size_t n) { value.resize(n); },
          [&](size_t i, FieldVisitor& v) { v.Element(name, value, i); });
    } else if constexpr (IsStringMap<T>::value) {
      VisitMap(
          name,
          [&] {
            std::vector<std::string> keys;
            keys.reserve(value.size());
            for (auto& entry : value) keys.push_back(entry.first);
            return keys;
          },
          [&] { value.clear(); }, [&](const std::string& key, FieldVisitor& v) { v.Field(name, value[key]); });
    } else if constexpr (requires { value.Reflect(*this); }) {
      VisitRecord(name, [&](FieldVisitor& v) { value.Reflect(v); });
    } else {
      Visit(name, value);
    }
  }

 private:
  template <class T> struct IsRef : std::false_type {};
  template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
  template <class T> struct IsVector : std::false_type {};
  template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
  template <class T> struct IsStringMap : std::false_type {};
  template <class T, class C, class A> struct IsStringMap<std::map<std::string, T, C, A>> : std::true_type {};

  template <class T>
  static EnumNames NamesOf() {
    if constexpr (requires { ReflectEnumNames(T{}); })
      return ReflectEnumNames(T{});
    else
      return {};
  }

  template <class V>
  void Element(const char* name, V& list, size_t i) {
    if constexpr (std::is_same_v<typename V::value_type, bool>) {
      bool b = list[i];  // std::vector<bool> hands out proxies
      Field(name, b);
      if (b != list[i]) list[i] = b;
    } else {
      Field(name, list[i]);
    }
  }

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
    const std::type_info& TargetType() const override { return typeid(T); }
    std::unique_ptr<RefSlot> Clone() const override { return std::make_unique<TypedRefSlot>(ref_); }

   private:
    Ref<T>& ref_;
  };
};

}  // namespace engine

#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;

// The argument a bound call passes: none, or one int, float, string or bool.
using MethodArgument = std::variant<std::monostate, int, float, std::string, bool>;
enum class ArgumentKind { None = 0, Int = 1, Float = 2, String = 3, Bool = 4 };
const char* ArgumentKindName(ArgumentKind kind);
// The argument a JSON value gives a method taking kind: null fits only None, numbers fit Int
// (when whole) and Float, strings String, booleans Bool. False when it does not fit.
bool ArgumentFromJson(const nlohmann::json& value, ArgumentKind kind, MethodArgument& out);

// The methods of a component type that data may call by name (bound button actions, animation
// events). A type lists them once, beside Reflect, in a static function the registry calls when
// the type is added:
//   static void ReflectMethods(MethodTable& m) { m.Add("Open", &Chest::Open); m.Add("Give", &Chest::Give); }
// A method takes nothing or one int, float, string or bool; what it returns is ignored. A derived
// type inherits its base's list (and can extend it by calling the base's function first).
class MethodTable {
 public:
  struct Method {
    std::string name;
    ArgumentKind argument;
    std::function<void(Component&, const MethodArgument&)> call;
  };

  template <class C, class R>
  void Add(std::string name, R (C::*fn)()) {
    methods_.push_back({std::move(name), ArgumentKind::None,
                        [fn](Component& c, const MethodArgument&) { (static_cast<C&>(c).*fn)(); }});
  }
  template <class C, class R, class A>
  void Add(std::string name, R (C::*fn)(A)) {
    using Plain = std::remove_cvref_t<A>;
    methods_.push_back({std::move(name), KindOf<Plain>(), [fn](Component& c, const MethodArgument& argument) {
                          (static_cast<C&>(c).*fn)(std::get<Plain>(argument));
                        }});
  }

  // A call that is not a plain member function, such as one with its defaults filled in:
  //   m.AddAction<ParticleSystem>("Play", [](ParticleSystem& p) { p.Play(); });
  template <class C>
  void AddAction(std::string name, std::function<void(C&)> fn) {
    methods_.push_back({std::move(name), ArgumentKind::None,
                        [fn = std::move(fn)](Component& c, const MethodArgument&) { fn(static_cast<C&>(c)); }});
  }

  const Method* Find(std::string_view name) const;
  const std::vector<Method>& methods() const { return methods_; }

 private:
  template <class A>
  static constexpr ArgumentKind KindOf() {
    if constexpr (std::is_same_v<A, int>) return ArgumentKind::Int;
    else if constexpr (std::is_same_v<A, float>) return ArgumentKind::Float;
    else if constexpr (std::is_same_v<A, std::string>) return ArgumentKind::String;
    else if constexpr (std::is_same_v<A, bool>) return ArgumentKind::Bool;
    else static_assert(sizeof(A) == 0, "a bound method takes nothing or one int, float, string or bool");
  }

  std::vector<Method> methods_;
};

}  // namespace engine

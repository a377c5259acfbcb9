#pragma once

#include <typeindex>
#include <unordered_map>
#include <utility>

namespace engine {

// Values keyed by type. Hashing a std::type_index hashes the type's mangled name, which showed up
// in every component attach and copy, so lookups go by the address of the type_info they were
// stored under first. Equal addresses always mean the same type; a type reached through another
// type_info object (another shared object) still finds its value through the name.
template <class V>
class TypeMap {
 public:
  const V* Find(const std::type_info& type) const {
    if (auto it = byAddress_.find(&type); it != byAddress_.end()) return it->second;
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : &it->second;
  }
  V* Find(const std::type_info& type) { return const_cast<V*>(std::as_const(*this).Find(type)); }

  // The value for type, made from args when the type is new; true when it was.
  template <class... Args>
  std::pair<V*, bool> TryEmplace(const std::type_info& type, Args&&... args) {
    auto [it, fresh] = byType_.try_emplace(type, std::forward<Args>(args)...);
    byAddress_.emplace(&type, &it->second);  // map nodes never move, so the pointer stays valid
    return {&it->second, fresh};
  }

 private:
  std::unordered_map<std::type_index, V> byType_;
  std::unordered_map<const std::type_info*, V*> byAddress_;
};

}  // namespace engine

#pragma once

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/object.h"
#include "engine/math/types.h"

namespace engine {

class Component;

// Originals to their copies, for remapping references while a tree is copied.
class ObjectMap {
 public:
  void Clear() { pairs_.clear(); }
  void Reserve(size_t n) { pairs_.reserve(n); }
  void Add(const Object* original, Object* copy) { pairs_.emplace_back(original, copy); }
  // Call once every pair is in, before Find.
  void Seal();
  // The copy of original, or nullptr when it was not copied.
  Object* Find(const Object* original) const;

 private:
  std::vector<std::pair<const Object*, Object*>> pairs_;
};

// Copies the reflected fields of one component onto another of the same type, field by field (no
// JSON in between). References to objects in the map are pointed at their copies; the others are
// kept. Keeps its buffers between copies, so one copier serves a whole tree.
class FieldCopier {
 public:
  void Copy(Component& from, Component& to, const ObjectMap& map);

  // What the source's Reflect visited, in order; a compound (list, record, map) is followed by
  // its contents and knows where they end.
  enum class Compound : uint8_t { None, List, Record, Map };
  struct Entry {
    std::variant<bool, int, float, double, Vector2, Vector3, Vector4, Quaternion, Color, const std::string*,
                 nlohmann::json, Object*>
        value;
    Compound compound = Compound::None;
    uint32_t end = 0;   // one past the last entry of a compound's contents
    size_t count = 0;   // elements of a list, keys of a map
    uint32_t key = 0;   // map values: index into keys
  };

 private:
  std::vector<Entry> entries_;
  std::vector<std::string> keys_;
};

}  // namespace engine

/*
 * Turns tween ids into text, describes a target as a filter and lists the loop names.
 */
#include "engine/tween/tween_types.h"

#include "engine/assets/field_visitor.h"
#include "engine/core/object.h"

namespace engine {

std::string TweenId::ToString() const {
  if (auto* n = std::get_if<int64_t>(&value_)) return std::to_string(*n);
  if (auto* s = std::get_if<std::string>(&value_)) return *s;
  return "";
}

// Slot and generation stand for the object, so the filter keeps no pointer to it.
TweenFilter TweenFilter::Target(const Object& target) {
  TweenFilter f;
  f.by = By::Target;
  f.slot = target.slot();
  f.generation = target.generation();
  return f;
}

EnumNames ReflectEnumNames(LoopType) {
  // Static because the returned view refers to this table.
  static constexpr EnumName names[] = {{0, "restart"}, {1, "yoyo"}, {2, "incremental"}};
  return names;
}

}  // namespace engine

#pragma once

#include "engine/assets/field_visitor.h"

namespace Pelko::Runtime {

// Whether the customer of an ID check is of age (selling is right) or shows a borrowed card
// (refusing is right).
enum class IdCheckScenarioType { CorrectID = 0, WrongID = 1 };

inline engine::EnumNames ReflectEnumNames(IdCheckScenarioType) {
  static constexpr engine::EnumName names[] = {{0, "CorrectID"}, {1, "WrongID"}};
  return names;
}

}  // namespace Pelko::Runtime

#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/assets/method_table.h"
#include "engine/assets/result.h"

namespace engine {

class GameObject;

// Calls a method listed in a type's MethodTable on the first component of that registered type
// on target (or, without one, the first of a type derived from it). argument is the data's own (null for none); passed is the value of the event that
// triggers the call, given to a method that takes one of its kind when the data names none.
Result<void> CallMethod(GameObject& target, std::string_view component, std::string_view method,
                        const nlohmann::json& argument, const MethodArgument& passed = {});

}  // namespace engine

#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/figure_motion.h"

namespace engine {

// The states of a figure animator and what moves it between them, read from
// assets/<path>.json. Names of states and parameters are matched without regard to case.
struct AnimatorController {
  struct State {
    std::string name;
    Motion motion = Motion::Idle;
    MotionParams params;
    bool loop = true;
    float duration = 1;  // seconds of a one-shot state; it then returns to the base state
  };
  // The base state is the first condition that holds, else the default state.
  struct Condition {
    std::string parameter;
    bool isFloat = false;
    float above = 0;  // a float condition holds while the value is greater than this
    std::string state;
  };

  std::string defaultState = "idle";
  std::map<std::string, State> states;          // by lower-case name
  std::map<std::string, std::string> triggers;  // lower-case trigger -> state
  std::vector<Condition> conditions;
  float blendSeconds = 0.15f;

  const State* Find(const std::string& name) const;

  // Cached; on a bad file the error is returned and a controller with one idle state is used.
  static std::shared_ptr<const AnimatorController> Load(const std::string& path, std::string* error = nullptr);
  static std::shared_ptr<const AnimatorController> Parse(const std::string& path, const std::string& text,
                                                         std::string* error);
};

std::string ToLower(std::string s);

}  // namespace engine

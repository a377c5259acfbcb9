#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/result.h"
#include "engine/math/types.h"
#include "engine/tween/ease.h"

namespace engine {

class FieldVisitor;

// What an Animator's track changes on its target object.
enum class TrackProperty { Position, Rotation, Scale, Active, Color, Float, Alpha, Fill };

// The controller of the general Animator, read from assets/<path>.json (figures keep their own
// procedural FigureAnimator). States hold keyframed tracks and timed events; transitions move
// between states on triggers, bools, floats or a state's end. Names of states and parameters are
// matched without regard to case. See the README for the format.
struct AnimationController {
  struct Key {
    float time;
    Vector4 value;  // x alone for scalars and flags, xyz for vectors and euler degrees, rgba for colours
  };
  struct Track {
    std::string path;      // from the animator's object; "" is the object itself
    TrackProperty property;
    std::string name;      // material property of color and float tracks
    int slot = 0;          // material slot of color and float tracks
    Ease ease = Ease::Linear;  // within each pair of keys
    std::vector<Key> keys;     // by time

    // The value at time t (held before the first and after the last key; flags step).
    Vector4 Sample(float t) const;
  };
  struct Event {
    float time;
    std::string component, method;
    nlohmann::json argument;
  };
  struct State {
    std::string name;
    bool loop = false;
    float speed = 1;
    float duration = 0;  // the last key's or event's time unless given
    std::vector<Track> tracks;
    std::vector<Event> events;  // by time
  };
  struct Transition {
    int from = -1;  // state index, -1 for any state but the target
    int to = 0;
    std::string trigger, boolean, number;  // lower-case parameter names; empty when not used
    bool boolValue = true;
    float above = -1e30f, below = 1e30f;
    bool atEnd = false;  // only once the state has played to its end (or one loop)
  };

  std::vector<State> states;
  int defaultState = 0;
  std::vector<Transition> transitions;

  int Find(const std::string& name) const;  // -1 when absent
  bool UsesTrigger(const std::string& lowerName) const;

  // Cached by file; errors name the file and what is wrong.
  static Result<std::shared_ptr<const AnimationController>> Load(const std::string& path);
  static Result<std::shared_ptr<const AnimationController>> Parse(const nlohmann::json& document,
                                                                   const std::string& source);
};

}  // namespace engine

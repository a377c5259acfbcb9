#pragma once

namespace Orvane {

// What happened to a level; the lower-case name is the attribution action.
enum class BasicGameProgressionAction { Start = 0, Fail = 1, Complete = 2 };

inline const char* BasicGameProgressionActionName(BasicGameProgressionAction action) {
  switch (action) {
    case BasicGameProgressionAction::Start: return "Start";
    case BasicGameProgressionAction::Fail: return "Fail";
    case BasicGameProgressionAction::Complete: return "Complete";
  }
  return "Unknown";
}

}  // namespace Orvane

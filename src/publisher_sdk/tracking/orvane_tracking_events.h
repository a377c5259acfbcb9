/*
 * Describes tracking events as an ordered list of text dimensions, plus a name for in-game events
 * or an action and three progression strings for progression events. The named setters and
 * AddCustomDimension all end in SetDimension, which alone changes the list and keeps its keys
 * unique, non-empty and within the limit. Setters return the event itself so that calls can be
 * chained, and the finished list is read through GetDimensions.
 */
#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace Orvane {

// Dimensions of an event in the order they were first set.
using TrackingDimensions = std::vector<std::pair<std::string, std::string>>;

namespace OrvaneTrackingEventDimensionKeys {
// The setters below write under these keys, so a custom dimension with the key "level" replaces
// what SetLevel stored, and the other way round.
inline constexpr const char* Feature = "feature";
inline constexpr const char* Location = "location";
inline constexpr const char* ActionDetail = "action_detail";
inline constexpr const char* Rewards = "rewards";
inline constexpr const char* Costs = "costs";
inline constexpr const char* Level = "level";
inline constexpr const char* Action = "action";
inline constexpr const char* GameProgression1 = "progression1";
inline constexpr const char* GameProgression2 = "progression2";
inline constexpr const char* GameProgression3 = "progression3";
inline constexpr const char* PlayerProgress = "player_progress";
}  // namespace OrvaneTrackingEventDimensionKeys

// Base of the game's event descriptions; T is the concrete class, so setters chain.
template <class T>
class OrvaneTrackingEventBase {
 public:
  // Named and custom dimensions count together towards this limit.
  static constexpr size_t MaxDimensionsCount = 10;

  // Empty keys or values change nothing; an eleventh distinct key is refused (logged) and the
  // event keeps its ten. An existing key takes the new value in its old place.
  T& SetDimension(const std::string& key, const std::string& value);
  // Refers to the event's own list: it is valid only as long as the event lives, and shows later
  // changes.
  const TrackingDimensions& GetDimensions() const { return _dimensions; }

 protected:
  TrackingDimensions _dimensions;
};

// Logs the refusal of an eleventh dimension.
void ReportDimensionLimit(const std::string& key);

// The search for an existing key comes before the limit check, so a full event can still be
// updated: with ten keys including "level", setting "level" again works, while a new key is
// refused.
template <class T>
T& OrvaneTrackingEventBase<T>::SetDimension(const std::string& key, const std::string& value) {
  // Valid only because T is the class that derives from OrvaneTrackingEventBase<T>; any other T
  // would make this cast undefined.
  T& self = static_cast<T&>(*this);
  // An empty value does not clear a dimension: the value set earlier stays.
  if (key.empty() || value.empty()) return self;
  for (auto& d : _dimensions)
    if (d.first == key) {
      d.second = value;
      return self;
    }
  if (_dimensions.size() >= MaxDimensionsCount) {
    // This call does not depend on T, so its name is looked up where the template is defined; the
    // declaration has to stay above.
    ReportDimensionLimit(key);
    return self;
  }
  _dimensions.emplace_back(key, value);
  return self;
}

class OrvaneCustomInGameEvent : public OrvaneTrackingEventBase<OrvaneCustomInGameEvent> {
 public:
  explicit OrvaneCustomInGameEvent(std::string eventName) : EventName(std::move(eventName)) {}

  OrvaneCustomInGameEvent& SetFeature(const std::string& v) { return SetDimension(OrvaneTrackingEventDimensionKeys::Feature, v); }
  OrvaneCustomInGameEvent& SetAction(const std::string& v) { return SetDimension(OrvaneTrackingEventDimensionKeys::Action, v); }
  OrvaneCustomInGameEvent& SetLocation(const std::string& v) { return SetDimension(OrvaneTrackingEventDimensionKeys::Location, v); }
  OrvaneCustomInGameEvent& SetActionDetail(const std::string& v) {
    return SetDimension(OrvaneTrackingEventDimensionKeys::ActionDetail, v);
  }
  OrvaneCustomInGameEvent& SetRewards(const std::string& v) { return SetDimension(OrvaneTrackingEventDimensionKeys::Rewards, v); }
  OrvaneCustomInGameEvent& SetCosts(const std::string& v) { return SetDimension(OrvaneTrackingEventDimensionKeys::Costs, v); }
  OrvaneCustomInGameEvent& SetLevel(const std::string& v) { return SetDimension(OrvaneTrackingEventDimensionKeys::Level, v); }
  OrvaneCustomInGameEvent& AddCustomDimension(const std::string& key, const std::string& value) {
    return SetDimension(key, value);
  }

  std::string EventName;
};

// The derived progression classes share this base's T, so their setters return
// OrvaneGameProgressionEvent&. Code that needs the derived type after a chain, such as a pointer
// for the progression log methods, must go back to the original object.
class OrvaneGameProgressionEvent : public OrvaneTrackingEventBase<OrvaneGameProgressionEvent> {
 public:
  explicit OrvaneGameProgressionEvent(std::string jtAction) : JtAction(std::move(jtAction)) {}

  OrvaneGameProgressionEvent& SetLevel(const std::string& v) { return SetDimension(OrvaneTrackingEventDimensionKeys::Level, v); }
  OrvaneGameProgressionEvent& SetFeature(const std::string& v) { return SetDimension(OrvaneTrackingEventDimensionKeys::Feature, v); }
  OrvaneGameProgressionEvent& SetLocation(const std::string& v) {
    return SetDimension(OrvaneTrackingEventDimensionKeys::Location, v);
  }
  OrvaneGameProgressionEvent& SetActionDetails(const std::string& v) {
    return SetDimension(OrvaneTrackingEventDimensionKeys::ActionDetail, v);
  }
  OrvaneGameProgressionEvent& SetPlayerProgress(const std::string& v) {
    return SetDimension(OrvaneTrackingEventDimensionKeys::PlayerProgress, v);
  }

  // These four are plain fields outside the dimension list: they take none of its ten places, and
  // empty strings are not filtered out here.
  std::string JtAction;
  std::string JtProgression1;
  std::string JtProgression2;
  std::string JtProgression3;
};

// A step of the main level sequence: progression 1 is "main", progression 2 the level.
class OrvaneMainProgressionEvent : public OrvaneGameProgressionEvent {
 public:
  // JtProgression3 stays empty for main events.
  OrvaneMainProgressionEvent(std::string jtAction, std::string jtProgression2)
      : OrvaneGameProgressionEvent(std::move(jtAction)) {
    JtProgression1 = "main";
    JtProgression2 = std::move(jtProgression2);
  }
};

class OrvaneCustomProgressionEvent : public OrvaneGameProgressionEvent {
 public:
  OrvaneCustomProgressionEvent(std::string jtAction, std::string jtProgression1, std::string jtProgression2,
                               std::string jtProgression3)
      : OrvaneGameProgressionEvent(std::move(jtAction)) {
    // Assigned in the body because the fields belong to the base class, which a derived
    // initializer list cannot initialize directly.
    JtProgression1 = std::move(jtProgression1);
    JtProgression2 = std::move(jtProgression2);
    JtProgression3 = std::move(jtProgression3);
  }
};

}  // namespace Orvane

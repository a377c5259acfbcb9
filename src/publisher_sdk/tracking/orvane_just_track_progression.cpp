/*
 * Turns the game's progression events into justtrack events and publishes them. Both log methods
 * ignore a null event, build the SDK event from the action and the three progression fields, add a
 * duration if there is one, and finish in PublishWithDimensions. The main path times levels with a
 * tracker shared between calls, started by Start and stopped and read by Complete, while the
 * custom path is handed its duration by the caller.
 */
#include <algorithm>
#include <cctype>

#include "engine/vendors/justtrack/just_track_sdk.h"
#include "publisher_sdk/tracking/orvane_just_track_manager.h"

namespace Orvane {

namespace jt = engine::vendors::justtrack;

namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative values other than
// EOF, which a plain char outside ASCII may be.
std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

jt::ProgressionEvent Progression(const OrvaneGameProgressionEvent& event, const std::string& action) {
  return jt::ProgressionEvent(action, event.JtProgression1, event.JtProgression2, event.JtProgression3);
}

// The event comes in by value, so the dimensions go onto this copy, in the order the game first
// set them.
void PublishWithDimensions(jt::ProgressionEvent event, const TrackingDimensions& dimensions) {
  for (const auto& [key, value] : dimensions) event.AddDimension(key, value);
  jt::JustTrackSDK::PublishEvent(event);
}

}  // namespace

void OrvaneJustTrackManager::LogMainGameProgressionEvent(BasicGameProgressionAction action,
                                                         const OrvaneMainProgressionEvent* event) {
  if (!event) return;
  const std::string jtAction = LowerCase(event->JtAction);
  jt::ProgressionEvent progression = Progression(*event, jtAction);
  switch (action) {
    case BasicGameProgressionAction::Complete:
      // Without a started attribution SDK there is no tracker; the event then goes without a duration.
      if (_levelDurationTracker) {
        _levelDurationTracker->Stop();
        progression.SetValue(_levelDurationTracker->GetActiveDurationInMilliseconds(), jt::Unit::Milliseconds);
      }
      break;
    case BasicGameProgressionAction::Fail:
      break;
    case BasicGameProgressionAction::Start:
      if (_levelDurationTracker) _levelDurationTracker->Start();
      break;
  }
  PublishWithDimensions(std::move(progression), event->GetDimensions());
}

void OrvaneJustTrackManager::LogCustomProgressionEvent(const OrvaneCustomProgressionEvent* event,
                                                       std::optional<double> durationMs) {
  if (!event) return;
  jt::ProgressionEvent progression = Progression(*event, event->JtAction);
  if (durationMs) progression.SetValue(*durationMs, jt::Unit::Milliseconds);
  PublishWithDimensions(std::move(progression), event->GetDimensions());
}

}  // namespace Orvane

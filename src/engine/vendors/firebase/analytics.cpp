/*
 * Passes events to the shared event log once two gates are open: the app's dependency check, then
 * the collection switch. A dropped event is not kept for later.
 */
#include "engine/vendors/firebase/analytics.h"

#include <nlohmann/json.hpp>

#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/vendors/event_log.h"
#include "engine/vendors/firebase/firebase_app.h"

namespace engine::vendors::firebase {

Analytics& Analytics::Instance() { return Runtime::Current().Service<Analytics>(); }

void Analytics::LogEvent(const std::string& name) { LogEvent(name, {}); }

void Analytics::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
  if (!App::Instance().available()) {
    Log::Warn("firebase stand-in: analytics event " + name + " before the dependency check; dropped");
    return;
  }
  if (!collectionEnabled_) {
    Log::Debug("firebase stand-in: analytics collection is off; dropped " + name);
    return;
  }
  nlohmann::ordered_json params = nlohmann::ordered_json::object();
  // Visiting keeps each value's JSON type. A repeated name keeps its first place but takes the
  // last value: a=1, b=2, a=3 gives a=3, b=2.
  for (const Parameter& p : parameters) std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
  EventLog::Write(EventSink::Firebase, name, std::move(params));
}

}  // namespace engine::vendors::firebase

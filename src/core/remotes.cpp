/*
 * Answers each lookup from one source, chosen per call: the service when its manager reports it is
 * initialised, else the local defaults. The two are not combined, so a key the service leaves
 * empty goes straight to the caller's default, even if RemoteData has it. Numbers share one
 * template that takes the parser as an argument, while strings and bools convert the text
 * themselves.
 */
#include "core/remotes.h"

#include <functional>
#include <optional>

#include "core/number_text.h"
#include "core/remote_data.h"
#include "engine/assets/resources.h"
#include "engine/platform/log.h"
#include "engine/vendors/firebase/remote_config.h"
#include "publisher_sdk/remote_config/orvane_firebase_manager.h"

namespace PelkoSdk {
namespace {

// Asked anew on every lookup, so answers can change from local to service values during a run.
bool ServiceReady() {
  const Orvane::OrvaneFirebaseManager* firebase = Orvane::OrvaneFirebaseManager::Instance();
  return firebase && firebase->IsInitialized;
}

// Call only after ServiceReady returned true; the callers take an empty result to mean that there
// is no value.
std::string ServiceText(const std::string& key, const std::string& logPrefix) {
  std::string text = engine::vendors::firebase::RemoteConfig::DefaultInstance().GetValue(key).stringValue;
  engine::Log::Info(logPrefix + key + " -> " + text);
  return text;
}

// The local default's text; nullopt (logged when asked) without RemoteData or without the key.
std::optional<std::string> LocalText(const std::string& key, bool logMissing) {
  auto data = engine::Resources::Load<RemoteData>(RemoteData::kResourcePath);
  const RemoteElement* element = data ? (*data)->Find(key) : nullptr;
  if (!element) {
    if (logMissing) engine::Log::Info("No Defaults available.");
    return std::nullopt;
  }
  engine::Log::Info("[Firebase: ] Failed connection to Firebase! Using Defaults: " + key + " -> " + element->value);
  // Returned as a copy, because element points into the loaded record.
  return element->value;
}

// A text that is not a number of the asked type yields the caller's default, logged.
template <class T>
T Number(const std::string& key, const std::string& text, T notFound_return,
         const std::function<std::optional<T>(std::string_view)>& parse) {
  // With a default of 5, the text "12" gives 12, while "abc" gives 5 and a warning.
  if (std::optional<T> value = parse(text)) return *value;
  engine::Log::Warn("Remotes: \"" + text + "\" under " + key + " is not a number; using the default");
  return notFound_return;
}

// Callers name T explicitly, because it cannot be deduced from a plain function passed for the
// std::function parameter.
template <class T>
T NumberValue(const std::string& key, T notFound_return, const std::string& logPrefix,
              const std::function<std::optional<T>(std::string_view)>& parse) {
  if (ServiceReady()) {
    const std::string text = ServiceText(key, logPrefix);
    return text.empty() ? notFound_return : Number(key, text, notFound_return, parse);
  }
  const std::optional<std::string> text = LocalText(key, true);
  return text ? Number(key, *text, notFound_return, parse) : notFound_return;
}

constexpr const char* kFirebasePrefix = "[Received from firebase: ] ";

}  // namespace

std::string Remotes::GetRemoteStringValue(const std::string& key, const std::string& notFound_return) {
  if (ServiceReady()) {
    std::string text = ServiceText(key, kFirebasePrefix);
    return text.empty() ? notFound_return : text;
  }
  // Passing false keeps a missing key out of the log here; the number lookups pass true.
  return LocalText(key, false).value_or(notFound_return);
}

// The service reads anything but "0" as true; a local default only "1".
bool Remotes::GetRemoteBoolValue(const std::string& key, bool notFound_return) {
  if (ServiceReady()) {
    const std::string text = ServiceText(key, kFirebasePrefix);
    // For example, "2" is true when it comes from the service but false as a local default.
    return text.empty() ? notFound_return : text != "0";
  }
  const std::optional<std::string> text = LocalText(key, false);
  return text ? *text == "1" : notFound_return;
}

int Remotes::GetRemoteIntValue(const std::string& key, int notFound_return) {
  return NumberValue<int>(key, notFound_return, kFirebasePrefix, ::Pelko::Runtime::ParseInt);
}

float Remotes::GetRemoteFloatValue(const std::string& key, float notFound_return) {
  return NumberValue<float>(key, notFound_return, "[PelkoSdk] ", ::Pelko::Runtime::ParseFloat);
}

}  // namespace PelkoSdk

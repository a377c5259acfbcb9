/*
 * Reads animator controllers from JSON files in the read-only data folder and checks them fully
 * before use. Load looks in its cache, reads the file and hands the text to Parse, which has Build
 * fill in the states first and then the triggers and conditions that refer to them. The first
 * problem found is thrown as a ControllerFailure and becomes an error message in Parse. Load then
 * falls back to a controller with a single idle state, so its callers get a usable object either
 * way.
 */
#include "engine/render/animator_controller.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/storage/data_folders.h"
#include "engine/storage/read_file.h"

namespace engine {
namespace {

using nlohmann::json;

std::shared_ptr<AnimatorController> IdleOnly() {
  auto c = std::make_shared<AnimatorController>();
  c->states["idle"].name = "idle";
  return c;
}

// Carries a message from any depth of Build to Parse, which catches it, so it does not reach
// callers.
struct ControllerFailure {
  std::string message;
};
[[noreturn]] void FailController(const std::string& where, const std::string& what) { throw ControllerFailure{where + ": " + what}; }

// Only a missing key gives the fallback; a key with the wrong type, null included, is a failure.
float Number(const json& j, const char* key, float fallback, const std::string& where) {
  if (!j.contains(key)) return fallback;
  if (!j[key].is_number()) FailController(where + "." + key, "expected a number");
  return j[key].get<float>();
}

// Unlike Number, this has no fallback: a missing key fails just as a wrong type does.
std::string Text(const json& j, const char* key, const std::string& where) {
  if (!j.contains(key) || !j[key].is_string()) FailController(where + "." + key, "expected a name");
  return j[key].get<std::string>();
}

std::shared_ptr<AnimatorController> Build(const std::string& file, const json& j) {
  if (!j.is_object()) FailController(file, "expected an object at the top");
  auto c = std::make_shared<AnimatorController>();
  if (!j.contains("states") || !j["states"].is_object() || j["states"].empty()) FailController(file + ": states", "expected named states");
  for (auto& [name, s] : j["states"].items()) {
    const std::string where = file + ": states." + name;
    if (!s.is_object()) FailController(where, "expected a state object");
    AnimatorController::State st;
    st.name = name;
    const std::string motion = Text(s, "motion", where);
    if (!ParseMotion(motion, st.motion))
      FailController(where + ".motion", "unknown motion '" + motion + "' (idle, walk, run, wave, victory, nod, shake)");
    st.params.amplitude = Number(s, "amplitude", 1, where);
    st.params.frequency = Number(s, "frequency", 1, where);
    st.duration = Number(s, "duration", 1, where);
    if (s.contains("loop")) {
      if (!s["loop"].is_boolean()) FailController(where + ".loop", "expected true or false");
      st.loop = s["loop"];
    }
    // Checked after both values are read, since a duration of 0 is accepted for a looping state.
    if (!st.loop && st.duration <= 0) FailController(where + ".duration", "a one-shot state needs a positive duration");
    // The key is lower case to match Find, while the state's name keeps the file's spelling. Names
    // that differ only in case share one entry.
    c->states[ToLower(name)] = st;
  }
  // Usable only once all states are stored, hence the order of the sections in this function.
  const auto requireState = [&](const std::string& name, const std::string& where) {
    if (!c->Find(name)) FailController(where, "no state named '" + name + "'");
  };
  if (j.contains("defaultState")) c->defaultState = Text(j, "defaultState", file);
  // Runs even when the file names no default, because the built-in one must also exist among the
  // file's states.
  requireState(c->defaultState, file + ": defaultState");
  if (j.contains("triggers")) {
    if (!j["triggers"].is_object()) FailController(file + ": triggers", "expected trigger names mapped to states");
    for (auto& [trigger, state] : j["triggers"].items()) {
      if (!state.is_string()) FailController(file + ": triggers." + trigger, "expected a state name");
      requireState(state, file + ": triggers." + trigger);
      // Only the trigger is lowered; the state name can keep its case because Find lowers what it
      // is given.
      c->triggers[ToLower(trigger)] = state.get<std::string>();
    }
  }
  if (j.contains("conditions")) {
    if (!j["conditions"].is_array()) FailController(file + ": conditions", "expected a list");
    for (size_t i = 0; i < j["conditions"].size(); ++i) {
      const json& e = j["conditions"][i];
      const std::string where = file + ": conditions[" + std::to_string(i) + "]";
      if (!e.is_object()) FailController(where, "expected an object");
      AnimatorController::Condition cond;
      // The presence of "float" decides the kind. {"float": "speed", "above": 0.1, "state":
      // "walk"} becomes a float condition on speed with above 0.1; without "float", a "bool" name
      // is required.
      cond.isFloat = e.contains("float");
      cond.parameter = Text(e, cond.isFloat ? "float" : "bool", where);
      cond.above = Number(e, "above", 0, where);
      cond.state = Text(e, "state", where);
      requireState(cond.state, where + ".state");
      c->conditions.push_back(cond);
    }
  }
  c->blendSeconds = Number(j, "blendSeconds", c->blendSeconds, file);
  return c;
}

}  // namespace

std::string ToLower(std::string s) {
  // Taken as unsigned char because tolower is undefined for negative values, which bytes beyond
  // ASCII can be where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  return s;
}

// Ignores case and returns nullptr for an unknown name. The pointer refers into states, so it
// lasts only as long as that entry.
const AnimatorController::State* AnimatorController::Find(const std::string& name) const {
  auto it = states.find(ToLower(name));
  return it == states.end() ? nullptr : &it->second;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& path, const std::string& text,
                                                                    std::string* error) {
  const std::string file = path + ".json";
  try {
    // Malformed text throws from json::parse and a wrong structure from Build, hence the two
    // handlers. *error is written only on failure.
    return Build(file, json::parse(text));
  } catch (const ControllerFailure& f) {
    if (error) *error = f.message;
  } catch (const json::exception& e) {
    if (error) *error = file + ": invalid JSON: " + e.what();
  }
  return nullptr;
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path, std::string* error) {
  static std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
  // Fallbacks are cached too, so a broken file is read and reported once; later calls return the
  // idle controller and leave *error alone. The cache has no lock, so calls must not overlap.
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  std::string why;
  std::shared_ptr<const AnimatorController> c;
  // Parse puts the file name in its messages itself; a read failure gets it added below, with a
  // default wording when ReadFile gave no reason.
  if (const auto text = ReadFile(DataFolders::ReadOnly() / (path + ".json"), &why))
    c = Parse(path, *text, &why);
  else
    why = path + ".json: " + (why.empty() ? "no such animator file" : why);
  if (!c) {
    if (error) *error = why;
    c = IdleOnly();
  }
  cache[path] = c;
  return c;
}

}  // namespace engine

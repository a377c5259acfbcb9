/*
 * Turns a JSON document into a shared, read-only AnimationController and samples its tracks. Load
 * answers from a cache kept per file or hands the JSON to Parse, which reads the states first and
 * the transitions after them, because transitions refer to states by index. Parser collects errors
 * instead of stopping at the first, and Parse fails if there are any, so a half-read controller is
 * not handed out. Keys and events are sorted by time here, and both Sample and the Animator's
 * event firing rely on that order.
 */
#include "engine/animation/animation_controller.h"

#include <algorithm>
#include <map>

#include "engine/assets/json_values.h"
#include "engine/assets/resources.h"
#include "engine/render/animator_controller.h"

namespace engine {
namespace {

struct PropertyName {
  const char* name;
  TrackProperty property;
};
// The spellings a document may use. A new TrackProperty is accepted only once it has an entry
// here; the list in Track's error message is kept separately.
constexpr PropertyName kProperties[] = {
    {"position", TrackProperty::Position}, {"rotation", TrackProperty::Rotation}, {"scale", TrackProperty::Scale},
    {"active", TrackProperty::Active},     {"color", TrackProperty::Color},       {"float", TrackProperty::Float},
    {"alpha", TrackProperty::Alpha},       {"fill", TrackProperty::Fill},
};

// Collects the errors of one document, each with its JSON pointer.
class Parser {
 public:
  explicit Parser(std::string source) : source_(std::move(source)) {}

  void Error(const std::string& pointer, const std::string& message) {
    if (!errors_.empty()) errors_ += "\n";
    errors_ += source_ + ": " + pointer + ": " + message;
  }
  const std::string& errors() const { return errors_; }

  // A missing key is reported at the node, a value of the wrong type at the key itself. An absent
  // optional key gives an empty string, which the callers take as not given.
  std::string String(const nlohmann::json& node, const char* key, const std::string& pointer, bool required) {
    if (!node.contains(key)) {
      if (required) Error(pointer, std::string("needs \"") + key + "\"");
      return {};
    }
    std::string out;
    if (std::string e = FromJson(node[key], out); !e.empty()) Error(pointer + "/" + key, e);
    return out;
  }
  // An absent key is no error and gives the fallback; a value that FromJson rejects is reported.
  template <class T>
  T Value(const nlohmann::json& node, const char* key, const std::string& pointer, T fallback) {
    if (!node.contains(key)) return fallback;
    T out = fallback;
    if (std::string e = FromJson(node[key], out); !e.empty()) Error(pointer + "/" + key, e);
    return out;
  }

  // Packs each kind of value into a Vector4, so that Sample can mix them all with one formula. A
  // position of 1, 2, 3 becomes (1, 2, 3, 0) and a true flag (1, 0, 0, 0); the default case covers
  // float, alpha and fill, which use x alone.
  Vector4 KeyValue(TrackProperty property, const nlohmann::json& j, const std::string& pointer) {
    std::string e;
    Vector4 out(0);
    switch (property) {
      case TrackProperty::Position:
      case TrackProperty::Rotation:
      case TrackProperty::Scale: {
        Vector3 v;
        e = FromJson(j, v);
        out = Vector4(v, 0);
        break;
      }
      case TrackProperty::Active: {
        bool b = false;
        e = FromJson(j, b);
        out.x = b ? 1.0f : 0.0f;
        break;
      }
      case TrackProperty::Color: {
        Color c;
        e = FromJson(j, c);
        out = Vector4(c.r, c.g, c.b, c.a);
        break;
      }
      default:
        e = FromJson(j, out.x);
    }
    if (!e.empty()) Error(pointer, e);
    return out;
  }

  // An unknown property or missing keys end the reading early with a partial track; the recorded
  // error makes Parse discard the whole controller.
  AnimationController::Track Track(const nlohmann::json& node, const std::string& pointer) {
    AnimationController::Track track;
    track.path = String(node, "path", pointer, false);
    const std::string property = String(node, "property", pointer, true);
    auto known = std::find_if(std::begin(kProperties), std::end(kProperties),
                              [&](const PropertyName& p) { return property == p.name; });
    if (known == std::end(kProperties)) {
      // String has already reported a missing property, so it is not reported twice.
      if (!property.empty())
        Error(pointer + "/property",
              "unknown property '" + property + "' (position, rotation, scale, active, color, float, alpha, fill)");
      return track;
    }
    track.property = known->property;
    track.name = String(node, "name", pointer, track.property == TrackProperty::Float);
    if (track.name.empty() && track.property == TrackProperty::Color) track.name = "_Color";
    track.slot = Value(node, "slot", pointer, 0);
    if (const std::string ease = String(node, "ease", pointer, false); !ease.empty()) {
      if (auto parsed = ParseEase(ease))
        track.ease = *parsed;
      else
        Error(pointer + "/ease", "unknown ease '" + ease + "'");
    }
    // The conditional yields a temporary, which the const reference keeps alive until the method
    // returns.
    const nlohmann::json& keys = node.contains("keys") ? node["keys"] : nlohmann::json();
    if (!keys.is_array() || keys.empty()) {
      Error(pointer + "/keys", "needs a list of [time, value] keys");
      return track;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
      const std::string at = pointer + "/keys/" + std::to_string(i);
      if (!keys[i].is_array() || keys[i].size() != 2 || !keys[i][0].is_number()) {
        Error(at, "a key is [time, value]");
        // Skipping only the malformed key lets one pass report all of them.
        continue;
      }
      track.keys.push_back({keys[i][0].get<float>(), KeyValue(track.property, keys[i][1], at + "/1")});
    }
    // Stable, so keys of equal time keep their document order and can make a jump. With keys at 0,
    // 1, 1 and 2, the value heads for the first key at 1 until that time, and from then on starts
    // at the second.
    std::stable_sort(track.keys.begin(), track.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
    return track;
  }

  AnimationController::State State(const std::string& name, const nlohmann::json& node, const std::string& pointer) {
    AnimationController::State state;
    state.name = name;
    state.loop = Value(node, "loop", pointer, false);
    state.speed = Value(node, "speed", pointer, 1.0f);
    float end = 0;
    if (node.contains("tracks"))
      for (size_t i = 0; i < node["tracks"].size(); ++i) {
        state.tracks.push_back(Track(node["tracks"][i], pointer + "/tracks/" + std::to_string(i)));
        // The keys are sorted by now, so the last one is the track's latest.
        if (!state.tracks.back().keys.empty()) end = std::max(end, state.tracks.back().keys.back().time);
      }
    if (node.contains("events"))
      for (size_t i = 0; i < node["events"].size(); ++i) {
        const nlohmann::json& e = node["events"][i];
        const std::string at = pointer + "/events/" + std::to_string(i);
        state.events.push_back({Value(e, "time", at, 0.0f), String(e, "component", at, true),
                                String(e, "method", at, true), e.contains("argument") ? e["argument"] : nullptr});
        end = std::max(end, state.events.back().time);
      }
    std::stable_sort(state.events.begin(), state.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
    // Tracks ending at 0.5 and 1.2 with an event at 1.5 give a duration of 1.5. A shorter duration
    // in the document wins, and the later keys and events are then not reached.
    state.duration = Value(node, "duration", pointer, end);
    return state;
  }

 private:
  std::string source_;
  std::string errors_;
};

float Segment(const AnimationController::Key& a, const AnimationController::Key& b, float t, Ease ease) {
  const float span = b.time - a.time;
  return span <= 0 ? 1 : EvaluateEase(ease, (t - a.time) / span, span);
}

}  // namespace

Vector4 AnimationController::Track::Sample(float t) const {
  if (keys.empty()) return Vector4(0);
  if (t <= keys.front().time) return keys.front().value;
  if (t >= keys.back().time) return keys.back().value;
  // The two checks above leave t strictly between the first and last key, so next is neither begin
  // nor end and next - 1 exists. On a key's exact time, that key becomes a.
  auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float v, const Key& k) { return v < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  // A flag cannot be half on, so it keeps the earlier key's value until the next key's time.
  if (property == TrackProperty::Active) return a.value;
  return glm::mix(a.value, b.value, Segment(a, b, t, ease));
}

int AnimationController::Find(const std::string& name) const {
  const std::string lower = ToLower(name);
  for (size_t i = 0; i < states.size(); ++i)
    if (ToLower(states[i].name) == lower) return static_cast<int>(i);
  return -1;
}

// Expects the name already in lower case, as Parse stores the triggers that way and the comparison
// is exact.
bool AnimationController::UsesTrigger(const std::string& lowerName) const {
  return std::any_of(transitions.begin(), transitions.end(), [&](const Transition& t) { return t.trigger == lowerName; });
}

Result<std::shared_ptr<const AnimationController>> AnimationController::Parse(const nlohmann::json& document,
                                                                            const std::string& source) {
  Parser parser(source);
  auto controller = std::make_shared<AnimationController>();
  if (!document.is_object() || !document.contains("states") || !document["states"].is_object() ||
      document["states"].empty())
    return Failure{source + ": needs \"states\", an object of named states"};
  for (auto& [name, node] : document["states"].items())
    controller->states.push_back(parser.State(name, node, "/states/" + name));
  // With a single state the default may be left out, since index 0 is then the only choice.
  const std::string first = parser.String(document, "defaultState", "", controller->states.size() > 1);
  controller->defaultState = first.empty() ? 0 : controller->Find(first);
  if (controller->defaultState < 0) {
    parser.Error("/defaultState", "no state is named '" + first + "'");
    controller->defaultState = 0;
  }
  if (document.contains("transitions"))
    for (size_t i = 0; i < document["transitions"].size(); ++i) {
      const nlohmann::json& node = document["transitions"][i];
      const std::string at = "/transitions/" + std::to_string(i);
      Transition t;
      const std::string from = parser.String(node, "from", at, false);
      const std::string to = parser.String(node, "to", at, true);
      // Here -1 stands for any state, but Find also returns it for an unknown name. The check
      // below therefore looks at the text again to tell a misspelt state from "any".
      t.from = from.empty() || ToLower(from) == "any" ? -1 : controller->Find(from);
      t.to = controller->Find(to);
      if (t.from < -1 || (t.from == -1 && !from.empty() && ToLower(from) != "any"))
        parser.Error(at + "/from", "no state is named '" + from + "'");
      // An absent target was already reported by String, so only a name that was not found is
      // reported here.
      if (t.to < 0 && !to.empty()) parser.Error(at + "/to", "no state is named '" + to + "'");
      t.trigger = ToLower(parser.String(node, "trigger", at, false));
      t.boolean = ToLower(parser.String(node, "bool", at, false));
      t.boolValue = parser.Value(node, "value", at, true);
      t.number = ToLower(parser.String(node, "float", at, false));
      t.above = parser.Value(node, "above", at, t.above);
      t.below = parser.Value(node, "below", at, t.below);
      t.atEnd = parser.Value(node, "atEnd", at, false);
      // Without a condition Holds would be true at once, and the transition would fire on the
      // first step in its source state.
      if (t.trigger.empty() && t.boolean.empty() && t.number.empty() && !t.atEnd)
        parser.Error(at, "needs a condition: \"trigger\", \"bool\", \"float\" or \"atEnd\"");
      controller->transitions.push_back(std::move(t));
    }
  if (!parser.errors().empty()) return Failure{parser.errors()};
  return std::shared_ptr<const AnimationController>(std::move(controller));
}

Result<std::shared_ptr<const AnimationController>> AnimationController::Load(const std::string& path) {
  static std::map<std::string, std::shared_ptr<const AnimationController>> cache;
  const std::string key = Resources::FileOf(path).string();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto json = Resources::LoadJson(path);
  if (!json) return Failure{json.error()};
  auto parsed = Parse(**json, Resources::SourceName(path));
  // Only successes are cached, so a file that failed is read again on the next Load.
  if (parsed) cache[key] = *parsed;
  return parsed;
}

}  // namespace engine

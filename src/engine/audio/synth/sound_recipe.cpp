/*
 * Turns a JSON sound library into recipes for the synthesizer, checking every field on the way.
 * LoadSoundLibrary parses the file and ParseSoundLibrary walks down from library to sound, variant
 * and layer, with a Fields reader for each object. The readers share one Errors, which keeps the
 * first problem; parsing mostly carries on with defaults, and the result is dropped at the end if
 * anything was recorded. A Fields reports unknown keys when it is destroyed, so its lifetime
 * matters: it must end before the errors are examined.
 */
#include "engine/audio/synth/sound_recipe.h"

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace engine {
namespace {

using nlohmann::json;

// Keeps the first error met; later reads return their defaults so parsing can run to its end
// without checks at every step.
class Errors {
 public:
  // An empty first_ means no error so far; the added colon keeps a recorded message from ever
  // being empty.
  void Add(const std::string& path, const std::string& what) {
    if (first_.empty()) first_ = path + ": " + what;
  }
  bool any() const { return !first_.empty(); }
  const std::string& first() const { return first_; }

 private:
  std::string first_;
};

// Reads the fields of one JSON object, naming each by its path in errors, and reports keys that
// no reader asked for (most often a misspelling).
class Fields {
 public:
  // Holds references to the object and the error list, so both must outlive the reader. A value
  // that is not an object is reported once here, and reads then act as if the keys were absent.
  Fields(const json& object, std::string path, Errors& errors) : object_(object), path_(std::move(path)), errors_(errors) {
    if (!object.is_object()) errors_.Add(path_, "expected an object");
  }
  // Runs when the reader leaves scope, after the values were read, so a bad value is reported in
  // preference to an unknown key of the same object.
  ~Fields() {
    if (!object_.is_object()) return;
    for (auto& [key, value] : object_.items())
      if (!read_.count(key)) errors_.Add(Path(key), "unknown field");
  }

  std::string Path(const std::string& key) const { return path_.empty() ? key : path_ + "." + key; }
  bool Has(const char* key) const { return object_.is_object() && object_.contains(key); }

  const json* Get(const char* key) {
    // Marks the key as known even if it is absent, which is why optional fields must be asked for
    // through here and not just tested with Has.
    read_.insert(key);
    if (!object_.is_object()) return nullptr;
    auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }

  float Number(const char* key, float fallback, float min, float max) {
    const json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_number()) {
      errors_.Add(Path(key), "expected a number");
      return fallback;
    }
    const float x = v->get<float>();
    // Written as a negated test so that NaN fails as well. The fallback is not range-checked,
    // which lets callers use one outside the range to mean "not given".
    if (!(x >= min && x <= max)) {
      std::ostringstream why;
      why << x << " is outside " << min << ".." << max;
      errors_.Add(Path(key), why.str());
      return fallback;
    }
    return x;
  }
  float RequiredNumber(const char* key, float min, float max) {
    if (!Has(key)) errors_.Add(Path(key), "missing");
    return Number(key, min, min, max);
  }
  bool Bool(const char* key, bool fallback) {
    const json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_boolean()) errors_.Add(Path(key), "expected true or false");
    return v->is_boolean() ? v->get<bool>() : fallback;
  }
  std::string String(const char* key, const std::string& fallback) {
    const json* v = Get(key);
    if (!v) return fallback;
    if (!v->is_string()) errors_.Add(Path(key), "expected a string");
    return v->is_string() ? v->get<std::string>() : fallback;
  }
  std::string RequiredString(const char* key) {
    if (!Has(key)) errors_.Add(Path(key), "missing");
    return String(key, "");
  }
  template <class E>
  E Choice(const char* key, E fallback, const std::map<std::string, E>& choices) {
    if (!Has(key)) {
      Get(key);
      return fallback;
    }
    // A value that is not a string has already been reported by String, so the "not one of"
    // message below is then ignored as a later error.
    const std::string name = String(key, "");
    auto it = choices.find(name);
    if (it != choices.end()) return it->second;
    std::string list;
    for (auto& [n, e] : choices) list += (list.empty() ? "" : ", ") + n;
    errors_.Add(Path(key), "\"" + name + "\" is not one of " + list);
    return fallback;
  }
  Errors& errors() { return errors_; }

 private:
  const json& object_;
  std::string path_;
  Errors& errors_;
  std::set<std::string> read_;
};

constexpr float kMaxSeconds = 60;
constexpr float kMaxHz = 20000;

// The values already in e are the fallbacks, so a caller sets its own defaults first. A bell that
// gives only "release" keeps its 0.001 s attack.
void ReadEnvelope(Fields& parent, Envelope& e) {
  const json* v = parent.Get("envelope");
  if (!v) return;
  Fields f(*v, parent.Path("envelope"), parent.errors());
  e.attack = f.Number("attack", e.attack, 0, kMaxSeconds);
  e.decay = f.Number("decay", e.decay, 0, kMaxSeconds);
  e.sustain = f.Number("sustain", e.sustain, 0, 1);
  e.release = f.Number("release", e.release, 0, kMaxSeconds);
}

// Leaving the object out keeps rate and depth as they were, which means no modulation; once
// present, it must give both.
void ReadModulation(Fields& parent, const char* key, float& rate, float& depth, float maxDepth) {
  const json* v = parent.Get(key);
  if (!v) return;
  Fields f(*v, parent.Path(key), parent.errors());
  rate = f.RequiredNumber("rate", 0, 100);
  depth = f.RequiredNumber("depth", 0, maxDepth);
}

// "C5 E5 G5:2 - C5+E5+G5:4": whitespace-separated notes, each pitch[+pitch...][:beats]; "-" rests.
void ReadNotes(Fields& f, SoundLayer& layer) {
  const float tempo = f.Number("tempo", 120, 1, 1000);
  const float legato = f.Number("legato", 0.9f, 0.05f, 1);
  const int repeat = static_cast<int>(f.Number("repeat", 1, 1, 256));
  const float transpose = f.Number("transpose", 0, -48, 48);
  if (!f.Has("notes")) f.errors().Add(f.Path("notes"), "missing");
  const std::string text = f.String("notes", "");
  // At tempo 120 a beat lasts 0.5 s, so "C5 E5 G5:2" starts its notes at 0, 0.5 and 1 s. With
  // legato 0.9 they are held for 0.45, 0.45 and 0.9 s, leaving a gap before the next note.
  const float beat = 60.0f / tempo;
  std::vector<Note> once;
  float at = 0;
  std::istringstream tokens(text);
  for (std::string token; tokens >> token;) {
    const size_t colon = token.find(':');
    float beats = 1;
    if (colon != std::string::npos) {
      char* end = nullptr;
      const std::string count = token.substr(colon + 1);
      beats = std::strtof(count.c_str(), &end);
      // The number must fill the rest of the token, so "C5:2x" is refused, and the negated
      // comparison also rejects zero, negative and NaN lengths.
      if (count.empty() || *end || !(beats > 0)) {
        f.errors().Add(f.Path("notes"), "bad length in \"" + token + "\"");
        return;
      }
    }
    Note note{{}, at * beat, beats * beat * legato};
    const std::string pitches = token.substr(0, colon);
    // A rest keeps an empty frequency list but still takes up its beats, since at moves on below.
    if (pitches != "-") {
      std::istringstream chord(pitches);
      for (std::string pitch; std::getline(chord, pitch, '+');) {
        auto hz = NoteFrequency(pitch);
        if (!hz) {
          f.errors().Add(f.Path("notes"), "\"" + pitch + "\" is not a note (like C5, F#4, Bb3)");
          return;
        }
        // Twelve semitones double the frequency: a transpose of 12 turns 440 Hz into 880 Hz, and
        // -12 into 220 Hz.
        note.frequencies.push_back(*hz * std::pow(2.0f, transpose / 12));
      }
    }
    once.push_back(note);
    at += beats;
  }
  if (once.empty()) f.errors().Add(f.Path("notes"), "no notes");
  for (int r = 0; r < repeat; ++r)
    for (Note n : once) {
      // By now at is the length of one pass in beats. With 4 beats of 0.5 s, the second pass
      // starts 2 s later and the third 4 s later.
      n.start += r * at * beat;
      layer.notes.push_back(n);
    }
}

SoundLayer ReadLayer(const json& v, const std::string& path, Errors& errors) {
  Fields f(v, path, errors);
  SoundLayer l;
  l.type = f.Choice<LayerType>("type", LayerType::Tone,
                               {{"tone", LayerType::Tone}, {"noise", LayerType::Noise}, {"bell", LayerType::Bell},
                                {"click", LayerType::Click}, {"notes", LayerType::Notes}});
  // Choice has already fallen back to Tone without complaint, so the missing type has to be
  // reported separately.
  if (!f.Has("type")) errors.Add(f.Path("type"), "missing");
  l.start = f.Number("start", 0, 0, kMaxSeconds);
  // The fallback of -1 marks a length left open; a negative length written in the file is out of
  // range and reported.
  l.length = f.Number("length", -1, 0, kMaxSeconds);
  l.gain = f.Number("gain", 1, 0, 4);
  // These defaults must be in place before ReadEnvelope, which changes only the fields the recipe
  // gives. Bells and clicks die away by their own decay, so their envelope holds at full level and
  // merely shapes the ends.
  if (l.type == LayerType::Bell) l.envelope = {0.001f, 0, 1, 0.01f};
  if (l.type == LayerType::Click) l.envelope = {0, 0, 1, 0.002f};
  ReadEnvelope(f, l.envelope);
  switch (l.type) {
    case LayerType::Notes:
      ReadNotes(f, l);
      // Notes are played as tones and share the wave, duty and modulation fields. Pitch comes from
      // the notes themselves, so "freq", "to" and "sweep" are left unread and count as unknown
      // there.
      [[fallthrough]];
    case LayerType::Tone:
      l.wave = f.Choice<Wave>("wave", Wave::Sine,
                              {{"sine", Wave::Sine}, {"square", Wave::Square}, {"triangle", Wave::Triangle}, {"saw", Wave::Saw}});
      l.duty = f.Number("duty", 0.5f, 0.05f, 0.95f);
      ReadModulation(f, "vibrato", l.vibratoRate, l.vibratoDepth, 12);
      ReadModulation(f, "tremolo", l.tremoloRate, l.tremoloDepth, 1);
      if (l.type == LayerType::Tone) {
        l.frequency = f.RequiredNumber("freq", 1, kMaxHz);
        // Zero stands for no sweep and can only come from leaving the field out, as written values
        // start at 1 Hz.
        l.frequencyTo = f.Number("to", 0, 1, kMaxHz);
        l.exponentialSweep = f.Choice<bool>("sweep", true, {{"exp", true}, {"linear", false}});
      }
      break;
    case LayerType::Noise:
      l.lowpass = f.Number("lowpass", 0, 1, kMaxHz);
      l.lowpassTo = f.Number("lowpassTo", 0, 1, kMaxHz);
      l.highpass = f.Number("highpass", 0, 1, kMaxHz);
      ReadModulation(f, "tremolo", l.tremoloRate, l.tremoloDepth, 1);
      break;
    case LayerType::Bell:
      l.frequency = f.RequiredNumber("freq", 1, kMaxHz);
      l.ratio = f.Number("ratio", l.ratio, 1, 16);
      l.detune = f.Number("detune", l.detune, 0, 100);
      l.decay = f.Number("decay", l.decay, 0.001f, kMaxSeconds);
      break;
    case LayerType::Click:
      l.frequency = f.Number("freq", 2500, 1, kMaxHz);
      l.decay = f.Number("decay", 0.004f, 0.0005f, 1);
      break;
  }
  return l;
}

// 32-bit FNV-1a, whose result is the same on every run and platform, which std::hash does not
// promise; default seeds depend on that.
uint32_t Fnv1a(const std::string& text) {
  uint32_t h = 2166136261u;
  for (unsigned char c : text) h = (h ^ c) * 16777619u;
  return h;
}

SoundVariant ReadVariant(Fields& f, const std::string& seedName) {
  SoundVariant v;
  v.duration = f.RequiredNumber("duration", 0.001f, kMaxSeconds);
  v.gain = f.Number("gain", 1, 0, 4);
  // The default seed is cut to 24 bits because it passes through a float, which holds whole
  // numbers exactly up to that size. It depends on the sound's name and the variant's index, so
  // renaming a sound or inserting a variant before others changes their noise, while appending one
  // does not.
  v.seed = static_cast<uint32_t>(f.Number("seed", static_cast<float>(Fnv1a(seedName) & 0xffffff), 0, 16777215));
  const json* layers = f.Get("layers");
  if (!layers || !layers->is_array() || layers->empty()) {
    f.errors().Add(f.Path("layers"), "expected a non-empty list of layers");
    return v;
  }
  for (size_t i = 0; i < layers->size(); ++i)
    v.layers.push_back(ReadLayer((*layers)[i], f.Path("layers[" + std::to_string(i) + "]"), f.errors()));
  return v;
}

SoundRecipe ReadSound(const json& value, std::string path, Errors& errors) {
  // The sound's name in every path below it makes errors easy to find in a long file.
  if (value.is_object() && value.contains("name") && value["name"].is_string())
    path.append("(").append(value["name"].get_ref<const std::string&>()).append(")");
  Fields f(value, path, errors);
  SoundRecipe s;
  s.name = f.RequiredString("name");
  // Without a usable name, or after an earlier error, the rest would be wasted work, as the
  // library is rejected anyway.
  if (errors.any()) return s;
  s.volume = f.Number("volume", 1, 0, 1);
  if (const json* variants = f.Get("variants")) {
    if (!variants->is_array() || variants->empty()) errors.Add(f.Path("variants"), "expected a non-empty list");
    // The array test is repeated here because size() of a JSON number or string is 1, and indexing
    // one would throw.
    for (size_t i = 0; variants->is_array() && i < variants->size(); ++i) {
      Fields vf((*variants)[i], f.Path("variants[" + std::to_string(i) + "]"), errors);
      s.variants.push_back(ReadVariant(vf, s.name + "#" + std::to_string(i)));
    }
  } else {
    // A sound without "variants" is its own single variant, so the same reader takes the duration
    // and layers from the sound's object. When "variants" is present, those keys on the sound
    // itself are reported as unknown.
    s.variants.push_back(ReadVariant(f, s.name + "#0"));
  }
  return s;
}

}  // namespace

// Works through MIDI numbers, where A4 is 69 and octaves begin at C. "Bb3" gives semitone 11 - 1 =
// 10 and 12 * 4 + 10 = 58, eleven semitones below A4, or about 233 Hz. An accidental may cross the
// octave: "B#3" gives 60, the same as C4.
std::optional<float> NoteFrequency(const std::string& name) {
  static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kSemitone[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') semitone += 1, ++i;
  else if (name[i] == 'b') semitone -= 1, ++i;
  if (i >= name.size()) return std::nullopt;
  char* end = nullptr;
  const long octave = std::strtol(name.c_str() + i, &end, 10);
  if (*end || octave < -1 || octave > 9) return std::nullopt;
  const int midi = 12 * (static_cast<int>(octave) + 1) + semitone;
  return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

SoundLibraryResult ParseSoundLibrary(const json& doc, const std::string& file) {
  Errors errors;
  SoundLibrary lib;
  {
    // The inner block destroys f before the errors are checked, so that unknown top-level keys are
    // reported too.
    Fields f(doc, "", errors);
    lib.folder = f.RequiredString("folder");
    lib.loop = f.Bool("loop", false);
    lib.sampleRate = static_cast<int>(f.Number("sampleRate", 44100, 8000, 96000));
    const json* sounds = f.Get("sounds");
    if (!sounds || !sounds->is_array() || sounds->empty()) errors.Add("sounds", "expected a non-empty list of sounds");
    std::set<std::string> names;
    for (size_t i = 0; sounds && sounds->is_array() && i < sounds->size(); ++i) {
      const std::string path = "sounds[" + std::to_string(i) + "]";
      SoundRecipe s = ReadSound((*sounds)[i], path, errors);
      // Names are compared only while there is no error, because a sound that failed to parse may
      // have an empty name.
      if (!errors.any() && !names.insert(s.name).second) errors.Add(path + ".name", "\"" + s.name + "\" is used twice");
      lib.sounds.push_back(std::move(s));
    }
  }
  if (errors.any()) return {std::nullopt, file + ": " + errors.first()};
  return {std::move(lib), ""};
}

SoundLibraryResult LoadSoundLibrary(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return {std::nullopt, file.string() + ": cannot open"};
  try {
    // Bad syntax arrives as an exception from json::parse, while bad content comes back in the
    // result, so callers see both through the same error field.
    return ParseSoundLibrary(json::parse(in), file.string());
  } catch (const json::parse_error& e) {
    return {std::nullopt, file.string() + ": not valid JSON: " + e.what()};
  }
}

}  // namespace engine

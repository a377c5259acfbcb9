#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// The sound generator's recipes (assets/sounds/*.json): each file is one library of sounds that
// lands in one folder of the sounds tree. A sound is a named group of variants; a variant is a
// mix of layers rendered over a fixed duration. See assets/sounds/README.md for the format.

enum class Wave { Sine, Square, Triangle, Saw };
enum class LayerType { Tone, Noise, Bell, Click, Notes };

struct Envelope {
  float attack = 0.005f, decay = 0, sustain = 1, release = 0.02f;  // seconds, except sustain (level)
};

struct Note {
  std::vector<float> frequencies;  // several for a chord; empty for a rest
  float start = 0;                 // seconds from the layer's start
  float gate = 0;                  // seconds held before the release
};

struct SoundLayer {
  LayerType type = LayerType::Tone;
  float start = 0;
  float length = -1;  // gate length in seconds; negative: up to the end of the sound
  float gain = 1;
  Envelope envelope;
  // Tones, notes and clicks.
  Wave wave = Wave::Sine;
  float frequency = 440;
  float frequencyTo = 0;  // sweep target, 0 for none
  bool exponentialSweep = true;
  float duty = 0.5f;
  float vibratoRate = 0, vibratoDepth = 0;  // Hz, semitones
  float tremoloRate = 0, tremoloDepth = 0;  // Hz, 0..1
  // Noise.
  float lowpass = 0, lowpassTo = 0, highpass = 0;  // Hz, 0 for none
  // Bells (two partials, each a detuned pair) and clicks.
  float ratio = 2.76f;
  float detune = 6;  // cents
  float decay = 0.3f;
  // Notes.
  std::vector<Note> notes;
};

struct SoundVariant {
  float duration = 0;
  float gain = 1;
  uint32_t seed = 0;
  std::vector<SoundLayer> layers;
};

struct SoundRecipe {
  std::string name;
  float volume = 1;  // playback volume of every variant
  std::vector<SoundVariant> variants;
};

struct SoundLibrary {
  std::string folder;
  bool loop = false;  // every sound wraps seamlessly from its end to its start
  int sampleRate = 44100;
  std::vector<SoundRecipe> sounds;
};

struct SoundLibraryResult {
  std::optional<SoundLibrary> library;
  std::string error;  // "<file>: <field path>: <what is wrong>" when library is empty
};

// `file` names the source in errors.
SoundLibraryResult ParseSoundLibrary(const nlohmann::json& doc, const std::string& file);
SoundLibraryResult LoadSoundLibrary(const std::filesystem::path& file);

// Frequency of a note name such as "A4", "C#5" or "Bb3"; nullopt when it is not one.
std::optional<float> NoteFrequency(const std::string& name);

}  // namespace engine

/*
 * Renders recipes into 16-bit mono clips. SynthesizeVariant has each layer added to a shared float
 * buffer, folds or cuts what runs past the end, limits the peak and softens the ending;
 * RenderSoundLibrary then turns the samples into clips. The layer renderers differ in the signal
 * they hand to Mix, which calls it once per sample in time order. That order matters, because
 * oscillator phase, filter state and random numbers carry over from one sample to the next.
 * Randomness comes only from the recipe's seeds, so a render can be repeated.
 */
#include "engine/audio/synth/synthesizer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/constants.h"

namespace engine {
namespace {

constexpr float kPeak = 0.95f;  // loudest sample after mixing; leaves room against clipping

// A xorshift generator. The constants spread neighbouring seeds apart, and a zero state is
// replaced because xorshift would never leave it.
class Random {
 public:
  explicit Random(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
    if (!state_) state_ = 1;
  }
  float Next() {  // uniform in -1..1
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  uint32_t state_;
};

// Level of an ADSR envelope t seconds after its start, for a gate held gate seconds.
float EnvelopeLevel(const Envelope& e, float t, float gate) {
  // Level while the gate is open. With zero attack or decay the comparison fails, so neither
  // division meets a zero. The decay is a squared curve: halfway down to a sustain of 0.2 the
  // level is 0.2 + 0.8 * 0.25 = 0.4.
  auto held = [&](float x) {
    if (x < e.attack) return x / e.attack;
    x -= e.attack;
    if (x < e.decay) {
      const float k = 1 - x / e.decay;
      return e.sustain + (1 - e.sustain) * k * k;
    }
    return e.sustain;
  };
  if (t < 0) return 0;
  if (t < gate) return held(t);
  if (e.release <= 0) return 0;
  const float r = (t - gate) / e.release;
  if (r >= 1) return 0;
  // The release starts from the level reached, not from sustain, so a gate of 0.05 s that cuts a
  // 0.1 s attack short falls from 0.5 without a jump.
  return held(gate) * (1 - r) * (1 - r);
}

// Smooths the jump of a square or saw wave so that high notes do not alias into a buzz.
float PolyBlep(float phase, float step) {
  // Only the samples within one step of the wrap are changed: the correction goes from 0 up to 1
  // just before it, then from -1 back to 0 after it.
  if (phase < step) {
    const float x = phase / step;
    return x + x - x * x - 1;
  }
  if (phase > 1 - step) {
    const float x = (phase - 1) / step;
    return x * x + x + x + 1;
  }
  return 0;
}

float Oscillator(Wave wave, float phase, float step, float duty) {
  switch (wave) {
    case Wave::Sine:
      return std::sin(kTwoPi * phase);
    case Wave::Square: {
      float v = phase < duty ? 1.0f : -1.0f;
      v += PolyBlep(phase, step);
      // The falling edge lies at duty, so the phase is shifted to bring that edge to 0. With duty
      // 0.25, phase 0.25 maps to 0.
      v -= PolyBlep(std::fmod(phase + 1 - duty, 1.0f), step);
      return v * 0.7f;  // as loud as a sine to the ear, roughly
    }
    case Wave::Triangle:
      return 4 * std::abs(phase - 0.5f) - 1;
    case Wave::Saw:
      return (2 * phase - 1 - PolyBlep(phase, step)) * 0.7f;
  }
  return 0;
}

float Tremolo(const SoundLayer& l, float t) {
  // Only ever lowers the level: a depth of 0.4 swings the gain between 0.6 and 1.
  return l.tremoloDepth > 0 ? 1 - l.tremoloDepth * (0.5f + 0.5f * std::sin(kTwoPi * l.tremoloRate * t)) : 1.0f;
}

float SweepTo(float from, float to, float x, bool exponential) {
  if (to <= 0) return from;
  // Halfway from 200 to 800 Hz the exponential sweep is at 400, an even step in pitch, and the
  // linear one at 500.
  return exponential ? from * std::pow(to / from, x) : from + (to - from) * x;
}

// Adds samples [first, first + count) of a layer-shaped sound to out, f(t) giving the dry signal
// at t seconds from the layer's start.
template <class Signal>
void Mix(std::vector<float>& out, int rate, float startSeconds, float seconds, float gain, Signal&& f) {
  const size_t first = static_cast<size_t>(std::lround(startSeconds * rate));
  const size_t count = static_cast<size_t>(std::lround(seconds * rate));
  // Grows the buffer rather than trimming the sound, so that a loop's tail is still there for
  // SynthesizeVariant to wrap.
  if (out.size() < first + count) out.resize(first + count, 0.0f);
  for (size_t i = 0; i < count; ++i) out[first + i] += gain * f(static_cast<float>(i) / rate);
}

void RenderTone(std::vector<float>& out, int rate, const SoundLayer& l, float start, float gate, float frequency,
                float frequencyTo, float gain) {
  float phase = 0;
  Mix(out, rate, start, gate + l.envelope.release, gain, [&](float t) {
    // The sweep ends with the gate and holds its target through the release; a zero gate starts at
    // the target instead of dividing by zero.
    float hz = SweepTo(frequency, frequencyTo, gate > 0 ? std::min(t / gate, 1.0f) : 1.0f, l.exponentialSweep);
    if (l.vibratoDepth > 0) hz *= std::pow(2.0f, l.vibratoDepth * std::sin(kTwoPi * l.vibratoRate * t) / 12);
    const float step = std::min(hz / rate, 0.5f);
    const float v = Oscillator(l.wave, phase, step, l.duty) * EnvelopeLevel(l.envelope, t, gate) * Tremolo(l, t);
    // Phase is accumulated rather than computed from t, so the wave stays continuous while sweep
    // and vibrato change the frequency.
    phase += step;
    phase -= std::floor(phase);
    return v;
  });
}

void RenderNoise(std::vector<float>& out, int rate, const SoundLayer& l, float gate, uint32_t seed) {
  Random random(seed);
  float low = 0, high = 0;
  Mix(out, rate, l.start, gate + l.envelope.release, l.gain, [&](float t) {
    float v = random.Next();
    if (l.lowpass > 0) {
      const float cutoff = SweepTo(l.lowpass, l.lowpassTo, gate > 0 ? std::min(t / gate, 1.0f) : 1.0f, true);
      const float a = 1 - std::exp(-kTwoPi * cutoff / rate);
      low += a * (v - low);
      // The filter removes energy, more so as a shrinks: a = 0.5 needs a gain of about 1.7. The
      // cap of 8 takes effect below about a = 0.031, so very low cutoffs do come out quieter.
      v = low * std::min(std::sqrt((2 - a) / a), 8.0f);  // keeps the loudness of unfiltered noise
    }
    if (l.highpass > 0) {
      const float a = 1 - std::exp(-kTwoPi * l.highpass / rate);
      high += a * (v - high);
      // What remains after subtracting the smoothed signal is the part above the cutoff.
      v -= high;
    }
    return v * EnvelopeLevel(l.envelope, t, gate) * Tremolo(l, t);
  });
}

// Two inharmonic partials, each a slightly detuned pair, ringing out: a coin's or bell's clink.
void RenderBell(std::vector<float>& out, int rate, const SoundLayer& l, float gate) {
  // Half the detune goes each way: 6 cents puts the pair 3 cents above and below the centre, and
  // the two beat slowly against each other.
  const float spread = std::pow(2.0f, l.detune / 2400);
  const float seconds = std::max(gate + l.envelope.release, 0.0f);
  Mix(out, rate, l.start, seconds, l.gain, [&](float t) {
    auto pair = [&](float hz) { return 0.5f * (std::sin(kTwoPi * hz * spread * t) + std::sin(kTwoPi * hz / spread * t)); };
    const float v = pair(l.frequency) * std::exp(-t / l.decay) + 0.6f * pair(l.frequency * l.ratio) * std::exp(-2 * t / l.decay);
    return 0.65f * v * EnvelopeLevel(l.envelope, t, gate);
  });
}

void RenderClick(std::vector<float>& out, int rate, const SoundLayer& l, float gate, uint32_t seed) {
  Random random(seed);
  Mix(out, rate, l.start, gate + l.envelope.release, l.gain, [&](float t) {
    const float v = 0.7f * std::sin(kTwoPi * l.frequency * t) + 0.3f * random.Next();
    return v * std::exp(-t / l.decay) * EnvelopeLevel(l.envelope, t, gate);
  });
}

void RenderNotes(std::vector<float>& out, int rate, const SoundLayer& l) {
  for (const Note& n : l.notes) {
    // Dividing by the square root keeps chords about as loud as single notes: four pitches get
    // half the gain each. The minimum of 1 covers rests, which have no pitches.
    const float voiceGain = l.gain / std::sqrt(static_cast<float>(std::max<size_t>(n.frequencies.size(), 1)));
    for (float hz : n.frequencies) RenderTone(out, rate, l, l.start + n.start, n.gate, hz, 0, voiceGain);
  }
}

void RenderLayer(std::vector<float>& out, int rate, const SoundLayer& l, float duration, uint32_t seed) {
  // An open length leaves room for the release: a sound of 1 s with a layer starting at 0.2 and a
  // release of 0.02 gets a gate of 0.78 s and fades out right at the end.
  const float toEnd = std::max(duration - l.start - l.envelope.release, 0.0f);
  switch (l.type) {
    case LayerType::Tone:
      RenderTone(out, rate, l, l.start, l.length >= 0 ? l.length : toEnd, l.frequency, l.frequencyTo, l.gain);
      break;
    case LayerType::Noise:
      RenderNoise(out, rate, l, l.length >= 0 ? l.length : toEnd, seed);
      break;
    case LayerType::Bell:
      RenderBell(out, rate, l, l.length >= 0 ? l.length : toEnd);
      break;
    case LayerType::Click:
      // After eight decay times the click is down to about 0.0003 of its level, so the cut is
      // inaudible.
      RenderClick(out, rate, l, l.length >= 0 ? l.length : 8 * l.decay, seed);
      break;
    case LayerType::Notes:
      RenderNotes(out, rate, l);
      break;
  }
}

}  // namespace

std::vector<float> SynthesizeVariant(const SoundVariant& variant, int sampleRate, bool loop) {
  // At least one frame, as the wrap below divides by this count.
  const size_t frames = std::max<size_t>(static_cast<size_t>(std::lround(variant.duration * sampleRate)), 1);
  std::vector<float> mix(frames, 0.0f);
  for (size_t i = 0; i < variant.layers.size(); ++i)
    RenderLayer(mix, sampleRate, variant.layers[i], variant.duration, variant.seed + static_cast<uint32_t>(i) * 7919u);
  std::vector<float> out(frames, 0.0f);
  for (size_t i = 0; i < mix.size(); ++i)
    if (loop || i < frames) out[i % frames] += mix[i] * variant.gain;
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::abs(v));
  // Scales loud mixes down but never quiet ones up, so recipe gains keep their meaning below the
  // limit.
  const float scale = peak > kPeak ? kPeak / peak : 1.0f;
  for (float& v : out) v *= scale;
  if (!loop) {  // a sound cut off mid-swing would end in a click
    // The last 2 ms, 88 samples at 44100 Hz, fade to exactly zero. Loops skip this because a dip
    // would be heard at each wrap.
    const size_t tail = std::min<size_t>(frames, static_cast<size_t>(sampleRate / 500));
    for (size_t i = 0; i < tail; ++i) out[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
  }
  return out;
}

std::vector<RenderedSound> RenderSoundLibrary(const SoundLibrary& library) {
  std::vector<RenderedSound> rendered;
  for (const SoundRecipe& sound : library.sounds) {
    RenderedSound r{sound.name, sound.volume, {}};
    for (size_t i = 0; i < sound.variants.size(); ++i) {
      const auto samples = SynthesizeVariant(sound.variants[i], library.sampleRate, library.loop);
      std::vector<int16_t> pcm(samples.size());
      for (size_t k = 0; k < samples.size(); ++k)
        pcm[k] = static_cast<int16_t>(std::lround(std::clamp(samples[k], -1.0f, 1.0f) * 32767));
      // The first variant keeps the plain name and later ones count from 2, as in "Coin" and
      // "Coin_2".
      const std::string name = i == 0 ? sound.name : sound.name + "_" + std::to_string(i + 1);
      r.variants.push_back(std::make_shared<AudioClip>(name, library.sampleRate, 1, std::move(pcm)));
    }
    rendered.push_back(std::move(r));
  }
  return rendered;
}

}  // namespace engine

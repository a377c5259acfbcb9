/*
 * Plays clips on SDL_mixer channels and tracks each playback as a voice. Play converts the clip to
 * the device format at the wanted pitch, or reuses a cached conversion, then starts it on a free
 * channel and records the voice. Channels are reused, so owners_ holds the latest voice of each
 * one, and Find refuses a voice whose channel has ended or passed to another. Positions come from
 * SDL's clock rather than from the mixer. OpenSdlAudioBackend opens the device that the class
 * later closes.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/platform/log.h"

namespace engine {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 32;

// A clip converted to the device format at one pitch. The chunk points into pcm, which it does
// not own.
struct Converted {
  // Weak, so the cache does not keep a clip alive; its expiry tells ForgetUnusedClips that the
  // conversion may go.
  std::weak_ptr<const AudioClip> clip;
  std::vector<uint8_t> pcm;
  Mix_Chunk* chunk = nullptr;
};

class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend(int frequency, Uint16 format, int channels)
      : frequency_(frequency), format_(format), deviceChannels_(channels), owners_(kChannels, 0) {}

  ~SdlAudioBackend() override {
    // Channels read straight from the pcm buffers, so they are halted before any chunk is freed
    // and the device is closed.
    Mix_HaltChannel(-1);
    for (auto& [key, c] : converted_) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  const char* name() const override { return "sdl_mixer"; }

  Voice Play(const AudioClipPtr& clip, const VoiceParams& params) override {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip, params.pitch);
    if (!chunk) return 0;
    // Channel -1 asks for any free one; a loop count of -1 repeats forever and 0 plays once. With
    // all channels busy the call fails and the sound is dropped.
    const int channel = Mix_PlayChannel(-1, chunk, params.loop ? -1 : 0);
    if (channel < 0) {
      Log::Warn(std::string("audio: cannot play ") + clip->name() + ": " + Mix_GetError());
      return 0;
    }
    const Voice v = next_++;
    // Taking the channel over also ends any older voice still recorded on it, since Alive compares
    // the owner.
    owners_[channel] = v;
    Mix_Volume(channel, ToMixVolume(params.volume));
    voices_[v] = State{channel, clip->length(), params.pitch, params.loop, false, 0, SDL_GetTicks64()};
    return v;
  }

  void Stop(Voice voice) override {
    if (const State* s = Find(voice)) Mix_HaltChannel(s->channel);
    voices_.erase(voice);
  }

  void SetPaused(Voice voice, bool paused) override {
    State* s = Find(voice);
    // A repeated pause must not add the same stretch to playedBefore twice, nor a repeated resume
    // restart resumedAt and lose time.
    if (!s || s->paused == paused) return;
    const uint64_t now = SDL_GetTicks64();
    if (paused) {
      s->playedBefore += (now - s->resumedAt) / 1000.0;
      Mix_Pause(s->channel);
    } else {
      s->resumedAt = now;
      Mix_Resume(s->channel);
    }
    s->paused = paused;
  }

  void SetVolume(Voice voice, float volume) override {
    if (const State* s = Find(voice)) Mix_Volume(s->channel, ToMixVolume(volume));
  }

  bool IsActive(Voice voice) const override { return Find(voice) != nullptr; }

  float Position(Voice voice) const override {
    const State* s = Find(voice);
    if (!s) return 0;
    // Time since the last resume counts only while running. After 2 s at pitch 1.5 the clip stands
    // at 3 s; a 2 s loop wraps that to 1 s, and a one-shot is held at its length.
    double played = s->playedBefore + (s->paused ? 0 : (SDL_GetTicks64() - s->resumedAt) / 1000.0);
    double at = played * s->pitch;
    if (s->loop && s->length > 0) at = std::fmod(at, s->length);
    return static_cast<float>(std::min(at, s->length));
  }

  // The device keeps its own clock; this only forgets voices whose channel has finished.
  void Advance(double) override {
    std::erase_if(voices_, [this](const auto& entry) { return !Alive(entry.first, entry.second); });
  }

 private:
  struct State {
    int channel;
    double length;
    float pitch;
    bool loop;
    bool paused;
    double playedBefore;  // seconds played before the last resume
    uint64_t resumedAt;   // SDL ticks (ms)
  };

  // Volume 0.5 becomes 64 of SDL_mixer's 128 steps; values outside 0..1 are clamped.
  static int ToMixVolume(float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

  bool Alive(Voice v, const State& s) const {
    return owners_[s.channel] == v && (s.paused || Mix_Playing(s.channel));
  }
  const State* Find(Voice v) const {
    auto it = voices_.find(v);
    return it != voices_.end() && Alive(v, it->second) ? &it->second : nullptr;
  }
  State* Find(Voice v) { return const_cast<State*>(std::as_const(*this).Find(v)); }

  Mix_Chunk* ChunkFor(const AudioClipPtr& clip, float pitch) {
    // Pitch is rounded to hundredths for the cache key, so 1.001 and 1.0 share one conversion. The
    // clamp keeps the source rate computed below from falling to zero through a zero or negative
    // pitch.
    const int cents = static_cast<int>(std::lround(std::clamp(pitch, 0.05f, 20.0f) * 100));
    const auto key = std::make_pair(clip->id(), cents);
    if (auto it = converted_.find(key); it != converted_.end()) return it->second.chunk;
    ForgetUnusedClips();
    SDL_AudioCVT cvt;
    // Pitch is applied by overstating the clip's rate: 44100 Hz at pitch 1.5 is declared as 66150
    // Hz, so resampling to 44100 leaves two thirds of the frames, which play shorter and higher.
    const int sourceRate = static_cast<int>(std::lround(clip->frequency() * cents / 100.0));
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->channels()), sourceRate, format_,
                          static_cast<Uint8>(deviceChannels_), frequency_) < 0) {
      Log::Error("audio: cannot convert " + clip->name() + ": " + SDL_GetError());
      return nullptr;
    }
    Converted c;
    c.clip = clip;
    const size_t bytes = clip->samples().size() * sizeof(int16_t);
    // SDL converts in place and may need len_mult times the input size while it works.
    c.pcm.resize(bytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
    std::memcpy(c.pcm.data(), clip->samples().data(), bytes);
    cvt.buf = c.pcm.data();
    cvt.len = static_cast<int>(bytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
      Log::Error("audio: cannot convert " + clip->name() + ": " + SDL_GetError());
      return nullptr;
    }
    // The final size has to be set before the chunk is made, because the chunk keeps a raw pointer
    // into this buffer.
    c.pcm.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes);
    c.chunk = Mix_QuickLoad_RAW(c.pcm.data(), static_cast<Uint32>(c.pcm.size()));
    if (!c.chunk) {
      Log::Error("audio: cannot load " + clip->name() + ": " + Mix_GetError());
      return nullptr;
    }
    // Moving a vector hands over its heap buffer, so the chunk's pointer stays valid inside the
    // map.
    return converted_.emplace(key, std::move(c)).first->second.chunk;
  }

  // Frees conversions of clips nobody holds any more, unless a channel still plays them.
  void ForgetUnusedClips() {
    for (auto it = converted_.begin(); it != converted_.end();) {
      bool inUse = !it->second.clip.expired();
      for (int ch = 0; ch < kChannels && !inUse; ++ch) inUse = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second.chunk;
      if (inUse) {
        ++it;
      } else {
        // Mix_QuickLoad_RAW leaves the samples with the caller: this frees the chunk alone, and
        // the erase then releases pcm.
        Mix_FreeChunk(it->second.chunk);
        it = converted_.erase(it);
      }
    }
  }

  int frequency_;
  Uint16 format_;
  int deviceChannels_;
  std::vector<Voice> owners_;  // the voice last started on each channel
  std::unordered_map<Voice, State> voices_;
  std::map<std::pair<uint64_t, int>, Converted> converted_;
  Voice next_ = 1;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenSdlAudioBackend() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    Log::Warn(std::string("audio: no audio subsystem (") + SDL_GetError() + "); sound is off");
    return nullptr;
  }
  if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, 2, 1024) < 0) {
    Log::Warn(std::string("audio: cannot open the audio device (") + Mix_GetError() + "); sound is off");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  Mix_AllocateChannels(kChannels);
  int frequency = kFrequency, channels = 2;
  Uint16 format = AUDIO_S16SYS;
  // The device may open with other settings than those requested, and ChunkFor has to convert to
  // the real ones.
  Mix_QuerySpec(&frequency, &format, &channels);
  Log::Info("audio: device open at " + std::to_string(frequency) + " Hz, " + std::to_string(channels) + " channels");
  return std::make_unique<SdlAudioBackend>(frequency, format, channels);
}

}  // namespace engine

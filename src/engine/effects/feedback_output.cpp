/*
 * Plays feedback sounds and haptics through one process-wide output object, which is created on
 * first use and replaced by Install.
 */
#include "engine/effects/feedback_output.h"

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_groups.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

std::shared_ptr<FeedbackOutput>& InstalledOutput() {
  static std::shared_ptr<FeedbackOutput> output = std::make_shared<FeedbackOutput>();
  return output;
}

}  // namespace

void FeedbackOutput::PlaySound(const std::string& name, GameObject& at) {
  AudioClipPtr clip = LoadClip("SFX Groups", name);
  if (!clip) return;
  // An added source stays on the object, so later sounds there find and share it.
  auto* source = at.GetComponent<AudioSource>();
  if (!source) source = at.AddComponent<AudioSource>();
  source->PlayOneShot(clip);
}

void FeedbackOutput::PlayHaptic(HapticPreset preset) { Haptics::Current().Play(preset); }

FeedbackOutput& FeedbackOutput::Current() { return *InstalledOutput(); }

// Drops the holder's share of the old output, so don't keep a reference from Current across this
// call.
void FeedbackOutput::Install(std::shared_ptr<FeedbackOutput> output) {
  InstalledOutput() = output ? std::move(output) : std::make_shared<FeedbackOutput>();
}

}  // namespace engine

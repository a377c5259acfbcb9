#pragma once

#include <memory>
#include <string>

#include "engine/platform/haptics.h"

namespace engine {

class GameObject;

// Where a feedback's sounds and haptics go. The engine's own plays the sound group's first clip
// ("SFX Groups/<name>") through an audio source on the object and the preset through Haptics;
// the game installs one that honours the player's sound and vibration settings.
class FeedbackOutput {
 public:
  virtual ~FeedbackOutput() = default;
  virtual void PlaySound(const std::string& name, GameObject& at);
  virtual void PlayHaptic(HapticPreset preset);

  static FeedbackOutput& Current();
  // nullptr restores the engine's own.
  static void Install(std::shared_ptr<FeedbackOutput> output);
};

}  // namespace engine

/*
 * Keeps the one output shared by all callers, which starts as a logger of preset names and can be
 * swapped.
 */
#include "core/haptics_output.h"

#include "engine/platform/log.h"

namespace Pelko::Runtime {
namespace {

class LoggedHaptics : public HapticsOutput {
 public:
  void Play(HapticPreset preset) override { engine::Log::Debug(std::string("haptics: ") + HapticPresetName(preset)); }
};

std::shared_ptr<HapticsOutput>& Installed() {
  static std::shared_ptr<HapticsOutput> output = std::make_shared<LoggedHaptics>();
  return output;
}

}  // namespace

// The reference may dangle after the next Install, which drops this holder's share of the old
// output.
HapticsOutput& HapticsOutput::Current() { return *Installed(); }

void HapticsOutput::Install(std::shared_ptr<HapticsOutput> output) {
  Installed() = output ? std::move(output) : std::make_shared<LoggedHaptics>();
}

}  // namespace Pelko::Runtime

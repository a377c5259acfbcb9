/*
 * Plays haptics only while both the authored switch and the player's setting are on; delayed ones
 * wait in a routine and then pass the same check in Haptic.
 */
#include "core/vibration_handler.h"

#include "core/data_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/platform/haptics.h"

namespace Pelko::Runtime {
namespace {

engine::Routine PlayAfter(VibrationHandler* handler, float delay, HapticPreset preset) {
  co_await engine::WaitForSeconds(delay);
  // The switches are read after the wait, so turning vibration off in the meantime silences it.
  handler->Haptic(preset);
}

}  // namespace

void VibrationHandler::Reflect(engine::FieldVisitor& v) {
  v.Field("vibrationOn", vibrationOn);
  v.Field("useHaptic", useHaptic);
}

void VibrationHandler::Init() {
  // Without a DataManager the flag keeps its value.
  if (const DataManager* data = DataManager::Instance()) vibrationOn = data->GetVibrateOn();
}

void VibrationHandler::Haptic(HapticPreset preset) {
  if (useHaptic && vibrationOn) engine::Haptics::Current().Play(preset);
}

// The routine belongs to this component, so it ends with it.
void VibrationHandler::HapticWithDelay(float delay, HapticPreset preset) { StartRoutine(PlayAfter(this, delay, preset)); }

}  // namespace Pelko::Runtime

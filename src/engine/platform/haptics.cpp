#include "engine/platform/haptics.h"

#include <string>

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

class LoggedHaptics : public Haptics {
 public:
  void Play(HapticPreset preset) override { Log::Debug(std::string("haptics: ") + HapticPresetName(preset)); }
};

// A static inside the function is built on first use, so the slot is ready even for calls made
// during static initialisation.
std::shared_ptr<Haptics>& InstalledHaptics() {
  static std::shared_ptr<Haptics> haptics = std::make_shared<LoggedHaptics>();
  return haptics;
}

}  // namespace

const char* HapticPresetName(HapticPreset preset) {
  switch (preset) {
    case HapticPreset::Selection: return "Selection";
    case HapticPreset::Success: return "Success";
    case HapticPreset::Warning: return "Warning";
    case HapticPreset::Failure: return "Failure";
    case HapticPreset::LightImpact: return "LightImpact";
    case HapticPreset::MediumImpact: return "MediumImpact";
    case HapticPreset::HeavyImpact: return "HeavyImpact";
    case HapticPreset::RigidImpact: return "RigidImpact";
    case HapticPreset::SoftImpact: return "SoftImpact";
  }
  return "?";
}

// The reference does not keep the implementation alive: after another Install it is valid only if
// someone else still owns the object.
Haptics& Haptics::Current() { return *InstalledHaptics(); }

void Haptics::Install(std::shared_ptr<Haptics> haptics) {
  InstalledHaptics() = haptics ? std::move(haptics) : std::make_shared<LoggedHaptics>();
}

EnumNames ReflectEnumNames(HapticPreset) {
  // The numbers must follow the order of the HapticPreset enumerators, and the texts must match
  // HapticPresetName. The array is static because the caller gets only a view of it.
  static constexpr EnumName names[] = {{0, "Selection"},    {1, "Success"},      {2, "Warning"},
                                       {3, "Failure"},      {4, "LightImpact"},  {5, "MediumImpact"},
                                       {6, "HeavyImpact"},  {7, "RigidImpact"},  {8, "SoftImpact"}};
  return names;
}

}  // namespace engine

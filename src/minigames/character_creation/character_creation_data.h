#pragma once

namespace Pelko::Runtime {

// The player's character as the settings store keeps it.
struct CharacterCreationData {
  enum class Gender { Male = 0, Female = 1 };

  static constexpr const char* SelectedGenderKey = "selectedGender";
  static constexpr const char* SelectedSkinColorKey = "selectedSkinColor";

  Gender SelectedGender = Gender::Male;
  int SelectedSkinIndex = 0;

  // Writes both keys and flushes them, so a choice survives the process dying right after.
  void Save() const;
  // (Male, 0) unless both keys are there; a negative skin index is reset to 0 and stored back.
  static CharacterCreationData Load();
};

}  // namespace Pelko::Runtime

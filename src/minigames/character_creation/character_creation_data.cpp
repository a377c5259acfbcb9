/*
 * Moves the chosen gender and skin colour between memory and the settings store, with the gender
 * kept as its enum number.
 */
#include "minigames/character_creation/character_creation_data.h"

#include "engine/storage/settings_store.h"

namespace Pelko::Runtime {

void CharacterCreationData::Save() const {
  auto& store = engine::SettingsStore::Instance();
  store.SetInt(SelectedGenderKey, static_cast<int>(SelectedGender));
  store.SetInt(SelectedSkinColorKey, SelectedSkinIndex);
  store.Save();
}

CharacterCreationData CharacterCreationData::Load() {
  auto& store = engine::SettingsStore::Instance();
  CharacterCreationData data;
  // Half a pair counts as no choice: a stored gender of 1 without a skin key still loads as Male
  // with skin 0.
  if (!store.HasKey(SelectedGenderKey) || !store.HasKey(SelectedSkinColorKey)) return data;
  // Any stored number other than 1 reads as Male, so the enum never holds a value outside its two
  // names.
  data.SelectedGender = store.GetInt(SelectedGenderKey) == static_cast<int>(Gender::Female) ? Gender::Female : Gender::Male;
  data.SelectedSkinIndex = store.GetInt(SelectedSkinColorKey);
  if (data.SelectedSkinIndex < 0) {
    data.SelectedSkinIndex = 0;
    store.SetInt(SelectedSkinColorKey, 0);
    store.Save();
  }
  return data;
}

}  // namespace Pelko::Runtime

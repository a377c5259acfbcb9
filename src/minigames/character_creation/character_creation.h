#pragma once

#include <string>
#include <vector>

#include "core/character_creation_seam.h"
#include "engine/assets/method_table.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/core/callback_list.h"
#include "engine/core/object.h"
#include "engine/render/figure_animator.h"
#include "engine/scene/game_object.h"
#include "minigames/character_creation/character_creation_data.h"

namespace Pelko::Runtime {

class CharacterCreationUI;

// The screen before the first level: two waving figures, a gender (the second behind a rewarded
// ad, which the UI asks for), then one of five skin colours; the choice goes to the settings store.
class CharacterCreation : public ICharacterCreation {
 public:
  using Gender = CharacterCreationData::Gender;
  enum class State { GenderSelection = 0, SkinColorSelection = 1, CharacterCreationComplete = 2 };

  static constexpr int kSkinColorCount = 5;
  static constexpr float kCompleteDelaySeconds = 2;
  static constexpr float kStepAsideX = 3;
  static constexpr float kStepAsideSeconds = 3;
  static constexpr const char* kBackgroundLoop = "ShopBG";
  // Above the screen's own overview camera, so the chosen figure's close-up goes live.
  static constexpr int kChosenCameraPriority = 12;

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  static int GetUnlockLevel() { return 0; }
  static bool IsCharacterCreated();
  static void SetCharacterCreated();
  // Puts the gender's figure model for the skin colour under parent (replacing the one there) and
  // lets the animator find its parts again.
  static void SetCharacterTextures(engine::GameObject& parent, engine::FigureAnimator* animator,
                                   const CharacterCreationConfig& creationConfig, int selectedSkinIndex,
                                   Gender selectedGender);
  // Shows the stored gender's figure in its stored skin colour and hides the other; its animator.
  static engine::FigureAnimator* SetCharacterSkin(engine::GameObject* femalePlayerParent,
                                                  engine::GameObject* malePlayerParent);

  void SelectGenderMale();
  void SelectGenderFemale();
  void SelectGender(Gender gender);
  // +1 right, -1 left, wrapping round the five colours.
  void CycleSkinColor(int direction);
  void ConfirmSkinColor();
  void PlayVictoryAnimation();
  void CompleteCharacterCreation();
  void PlayBGLoop();
  void StopBGLoop();
  void PlaySound(const std::string& id);

  State state() const { return state_; }
  Gender selectedGender() const { return _selectedGender; }
  int selectedSkinIndex = 0;

  engine::Ref<engine::GameObject> maleParent, femaleParent;
  engine::Ref<engine::VirtualCamera> maleCamera, femaleCamera;
  engine::Ref<engine::FigureAnimator> maleAnimator, femaleAnimator;
  std::vector<engine::Ref<engine::GameObject>> maleOutlineObjects, femaleOutlineObjects;
  engine::Ref<CharacterCreationUI> characterCreationUI;

  engine::CallbackList<Gender> OnGenderSelected;
  engine::CallbackList<int> OnSkinColorUpdated;
  engine::CallbackList<int> OnSkinColorConfirmed;

 private:
  static const CharacterCreationConfig& Config();
  void Choose(Gender gender, engine::VirtualCamera* camera, engine::GameObject* other, float otherStepX,
              const std::vector<engine::Ref<engine::GameObject>>& outline);
  engine::GameObject* ChosenParent() const;
  engine::FigureAnimator* ChosenAnimator() const;
  void Wave(engine::FigureAnimator* animator, float& cooldown, float dt, float minNext, float maxNext);

  CharacterCreationData _characterCreationData;
  Gender _selectedGender = Gender::Male;
  float _maleAnimationCooldown = 0, _femaleAnimationCooldown = 0;
  bool _bgLoopPlaying = false;
  State state_ = State::GenderSelection;
};

}  // namespace Pelko::Runtime

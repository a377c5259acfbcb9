/*
 * Runs the screen where the player picks a figure and then its skin colour. The state admits each
 * choice only in its own step: picking a gender opens the colours, and confirming a colour saves
 * the data and, after a delay, marks the character as created and tells the listeners. The picked
 * gender decides which parent and animator the later steps work on. Dressing a figure means
 * replacing the model under its parent, which SetCharacterSkin also does from saved data.
 */
#include "minigames/character_creation/character_creation.h"

#include <algorithm>

#include "core/analytics_helper.h"
#include "core/audio_manager.h"
#include "core/game_manager.h"
#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/platform/random.h"
#include "engine/render/model_loader.h"
#include "engine/runtime.h"
#include "engine/storage/settings_store.h"
#include "engine/tween/tweens.h"
#include "minigames/character_creation/character_creation_ui.h"

namespace Pelko::Runtime {
namespace {

// The name by which SetCharacterTextures finds the figure to replace; a spawned model whose root
// is named otherwise would not be found and would stay beside the new one.
constexpr const char* kModelRootName = "Figure";

void FlashOutline(const engine::Object& owner, const std::vector<engine::Ref<engine::GameObject>>& objects) {
  for (const auto& object : objects) {
    if (!object) continue;
    object->SetActive(true);
    engine::Ref<engine::GameObject> shown = object;
    // Hides the object after one unscaled second. The Ref is tested then, since the object may be
    // gone by that time.
    engine::Tweens::DelayedCall(owner, 1, [shown] { if (shown) shown->SetActive(false); }, true);
  }
}

}  // namespace

void CharacterCreation::Reflect(engine::FieldVisitor& v) {
  v.Field("maleParent", maleParent);
  v.Field("femaleParent", femaleParent);
  v.Field("maleCamera", maleCamera);
  v.Field("femaleCamera", femaleCamera);
  v.Field("maleAnimator", maleAnimator);
  v.Field("femaleAnimator", femaleAnimator);
  v.Field("maleOutlineObjects", maleOutlineObjects);
  v.Field("femaleOutlineObjects", femaleOutlineObjects);
  v.Field("characterCreationUI", characterCreationUI);
}

// Makes the player's choices callable by name, so these strings must stay in step with whoever
// looks them up.
void CharacterCreation::ReflectMethods(engine::MethodTable& m) {
  m.Add("SelectGenderMale", &CharacterCreation::SelectGenderMale);
  m.Add("SelectGenderFemale", &CharacterCreation::SelectGenderFemale);
  m.Add("CycleSkinColor", &CharacterCreation::CycleSkinColor);
  m.Add("ConfirmSkinColor", &CharacterCreation::ConfirmSkinColor);
}

const CharacterCreationConfig& CharacterCreation::Config() {
  // Gives callers a valid reference to an empty config when there is no GameManager; being static,
  // it outlives the call.
  static const CharacterCreationConfig none;
  const GameManager* game = GameManager::Instance();
  return game ? game->characterCreationConfig : none;
}

bool CharacterCreation::IsCharacterCreated() {
  // A key that was never stored reads as 0 and so counts as not created.
  return engine::SettingsStore::Instance().GetInt(GameManager::kCharacterCreatedKey, 0) == 1;
}

void CharacterCreation::SetCharacterCreated() {
  auto& store = engine::SettingsStore::Instance();
  store.SetInt(GameManager::kCharacterCreatedKey, 1);
  store.Save();
}

void CharacterCreation::SetCharacterTextures(engine::GameObject& parent, engine::FigureAnimator* animator,
                                             const CharacterCreationConfig& creationConfig, int selectedSkinIndex,
                                             Gender selectedGender) {
  const std::string& model = creationConfig.GetSkinColorModel(selectedSkinIndex, selectedGender == Gender::Female);
  // Checked before the old figure is removed, so a colour without a model leaves the present
  // figure standing.
  if (model.empty()) {
    engine::Log::Warn("character creation: no figure model for skin colour " + std::to_string(selectedSkinIndex));
    return;
  }
  // The old figure leaves the parent at once (destruction waits for the frame's end), so the
  // animator binds to the new parts only.
  if (engine::Transform* old = parent.transform().Find(kModelRootName)) {
    old->SetParent(nullptr);
    old->gameObject().SetActive(false);
    engine::Destroy(&old->gameObject());
  }
  if (!engine::ModelLoader::Spawn(model, &parent.transform())) return;
  // Comes after the spawn because the animator has to bind to parts that already exist.
  if (animator) animator->Rebind();
}

// Shows the parent that matches the saved gender, hides the other and dresses the shown one in the
// saved colour. The result is null when that parent is missing or has no animator.
engine::FigureAnimator* CharacterCreation::SetCharacterSkin(engine::GameObject* femalePlayerParent,
                                                            engine::GameObject* malePlayerParent) {
  const CharacterCreationData data = CharacterCreationData::Load();
  const bool female = data.SelectedGender == Gender::Female;
  engine::GameObject* shown = female ? femalePlayerParent : malePlayerParent;
  engine::GameObject* hidden = female ? malePlayerParent : femalePlayerParent;
  if (hidden) hidden->SetActive(false);
  if (!shown) return nullptr;
  shown->SetActive(true);
  auto* animator = shown->GetComponent<engine::FigureAnimator>();
  SetCharacterTextures(*shown, animator, Config(), data.SelectedSkinIndex, data.SelectedGender);
  return animator;
}

void CharacterCreation::Start() {
  state_ = State::GenderSelection;
  _characterCreationData = CharacterCreationData{};
  if (characterCreationUI) characterCreationUI->Initialize(this);
  // The two figures draw from different ranges, which helps keep their first waves apart.
  _femaleAnimationCooldown = engine::Random::Range(3.0f, 7.0f);
  _maleAnimationCooldown = engine::Random::Range(4.0f, 6.0f);
  PlayBGLoop();
  // Both figures start in colour 0, which is why CycleSkinColor treats an unset index as 0.
  if (maleParent) SetCharacterTextures(*maleParent, maleAnimator.get(), Config(), 0, Gender::Male);
  if (femaleParent) SetCharacterTextures(*femaleParent, femaleAnimator.get(), Config(), 0, Gender::Female);
}

void CharacterCreation::Update() {
  // The figures wave only while both are on offer; after a choice the timers stand still.
  if (state_ != State::GenderSelection) return;
  const float dt = engine::Runtime::Current().time().deltaTime();
  Wave(femaleAnimator.get(), _femaleAnimationCooldown, dt, 3, 6);
  Wave(maleAnimator.get(), _maleAnimationCooldown, dt, 3, 6);
}

// The cooldown is passed by reference, so each figure keeps its own timer between frames. It is
// drawn anew even without an animator.
void CharacterCreation::Wave(engine::FigureAnimator* animator, float& cooldown, float dt, float minNext,
                             float maxNext) {
  cooldown -= dt;
  if (cooldown > 0) return;
  if (animator) animator->SetTrigger("Wave");
  cooldown = engine::Random::Range(minNext, maxNext);
}

void CharacterCreation::OnDestroy() { StopBGLoop(); }

void CharacterCreation::SelectGenderMale() {
  // The figure not chosen moves aside, here the female one; the other choice uses the opposite
  // sign to send the male one the other way.
  Choose(Gender::Male, maleCamera.get(), femaleParent.get(), kStepAsideX, maleOutlineObjects);
}

void CharacterCreation::SelectGenderFemale() {
  Choose(Gender::Female, femaleCamera.get(), maleParent.get(), -kStepAsideX, femaleOutlineObjects);
}

void CharacterCreation::Choose(Gender gender, engine::VirtualCamera* camera, engine::GameObject* other,
                               float otherStepX, const std::vector<engine::Ref<engine::GameObject>>& outline) {
  // Ignores a second tap: SelectGender, called at the end, leaves this state.
  if (state_ != State::GenderSelection) return;
  if (camera) camera->priority = kChosenCameraPriority;
  FlashOutline(*this, outline);
  if (other) {
    engine::Transform& moved = other->transform();
    // The move finishes later, so the object is held by a Ref that is tested before it is hidden.
    engine::Ref<engine::GameObject> left(other);
    // A window wider than the stage would keep it cut at the edge, so it leaves once aside.
    engine::Tweens::MoveX(moved, moved.position().x + otherStepX, kStepAsideSeconds).OnComplete([left] {
      if (left) left->SetActive(false);
    });
  }
  SelectGender(gender);
}

void CharacterCreation::SelectGender(Gender gender) {
  state_ = State::SkinColorSelection;
  // Must be set before ChosenAnimator is called, as that reads it to pick the figure.
  _selectedGender = gender;
  _characterCreationData.SelectedGender = gender;
  if (engine::FigureAnimator* animator = ChosenAnimator()) animator->SetTrigger("Gesture");
  OnGenderSelected.Invoke(gender);
  PlaySound("SelectButton");
}

void CharacterCreation::CycleSkinColor(int direction) {
  if (state_ != State::SkinColorSelection) return;
  // An unset index counts as 0: a step of +1 gives 1, and a step of -1 gives -1, which wraps to
  // the last colour below. The min keeps an index beyond the range from growing; a forward step
  // from it wraps to 0.
  int index = selectedSkinIndex < 0 ? direction : direction + std::min(selectedSkinIndex, kSkinColorCount);
  if (index < 0) index = kSkinColorCount - 1;
  if (index >= kSkinColorCount) index = 0;
  // Kept, so that the next step and the confirmation start from the colour shown.
  selectedSkinIndex = index;
  if (engine::GameObject* parent = ChosenParent())
    SetCharacterTextures(*parent, ChosenAnimator(), Config(), index, _selectedGender);
  // Listeners are told the wrapped index, the same one that was just used for the figure.
  OnSkinColorUpdated.Invoke(index);
  PlaySound("ArrowButton");
}

void CharacterCreation::ConfirmSkinColor() {
  if (state_ != State::SkinColorSelection) return;
  // Changed first, so a second confirmation or a further colour step during the delay does
  // nothing.
  state_ = State::CharacterCreationComplete;
  _characterCreationData.SelectedSkinIndex = selectedSkinIndex;
  OnSkinColorConfirmed.Invoke(selectedSkinIndex);
  // The data is saved now, while the created flag waits for CompleteCharacterCreation. If the
  // screen closes in between, the choice is stored but the character does not yet count as
  // created.
  _characterCreationData.Save();
  PlayVictoryAnimation();
  PlaySound("ConfirmButton");
  const bool female = _selectedGender == Gender::Female;
  PlaySound(female ? "FemaleConfirm" : "MaleConfirm");
  AnalyticsHelper::SendSkinSelectEvent(female ? "Female" : "Male", std::to_string(selectedSkinIndex));
  engine::Tweens::DelayedCall(*this, kCompleteDelaySeconds, [this] { CompleteCharacterCreation(); }, true);
}

void CharacterCreation::PlayVictoryAnimation() {
  if (engine::FigureAnimator* animator = ChosenAnimator()) animator->SetTrigger("Victory");
}

void CharacterCreation::CompleteCharacterCreation() {
  // Stored before the listeners run, so IsCharacterCreated already answers true for them.
  SetCharacterCreated();
  // The level that follows starts its own loop in this same frame, before this screen is gone.
  StopBGLoop();
  OnCharacterCreationComplete.Invoke();
}

void CharacterCreation::PlayBGLoop() {
  auto* audio = AudioManager::Instance();
  if (!audio) return;
  audio->PlayLoop(kBackgroundLoop);
  // Asks whether the loop really plays instead of assuming it, so StopBGLoop acts only on a loop
  // that was running.
  _bgLoopPlaying = audio->IsLoopPlaying(kBackgroundLoop);
}

// Only the loop this screen started: once it has stopped, a loop of the same name is the level's.
void CharacterCreation::StopBGLoop() {
  if (!_bgLoopPlaying) return;
  // Cleared on the first stop, so OnDestroy, coming after completion, leaves a newer loop of the
  // same name playing.
  _bgLoopPlaying = false;
  if (auto* audio = AudioManager::Instance()) audio->StopLoop(kBackgroundLoop);
}

void CharacterCreation::PlaySound(const std::string& id) {
  if (auto* audio = AudioManager::Instance()) audio->PlaySFX(id);
}

engine::GameObject* CharacterCreation::ChosenParent() const {
  // Anything other than Female selects the male figure. The answer reflects the player's choice
  // only once SelectGender has run.
  return (_selectedGender == Gender::Female ? femaleParent : maleParent).get();
}

engine::FigureAnimator* CharacterCreation::ChosenAnimator() const {
  return (_selectedGender == Gender::Female ? femaleAnimator : maleAnimator).get();
}

}  // namespace Pelko::Runtime

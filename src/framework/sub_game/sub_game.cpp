/*
 * Runs a mini-game's play from level choice to its end. OnInit connects the game manager's
 * callbacks and loads the level, OnStart begins the play, and Win, GameOver or CheckContinue
 * finish it after asking TakeEnd. phase_ decides whether an end counts, while state says whether
 * the game runs or is paused; OnEnd changes only state, so its callers move phase_ themselves.
 * With playOnAwake the object starts itself and reloads after an end if delay is positive.
 */
#include "framework/sub_game/sub_game.h"

#include "core/analytics_helper.h"
#include "core/audio_manager.h"
#include "core/camera_manager.h"
#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/loop_index.h"
#include "core/vibration_handler.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/templates.h"
#include "engine/input/input.h"
#include "engine/platform/launch_options.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/canvas_scaler.h"
#include "framework/sub_game/level.h"
#include "framework/ui/in_game_panel.h"
#include "framework/ui/menu_manager.h"
#include "framework/ui/sub_game_panel.h"
#include "publisher_sdk/connectivity/no_internet_helper.h"
#include "publisher_sdk/remote_config/remote_config_helper.h"

namespace Pelko::Runtime {

void SubGame::Reflect(engine::FieldVisitor& v) {
  v.Field("playOnAwake", playOnAwake);
  v.Field("spawnIndex", spawnIndex);
  v.Field("delay", delay);
  v.Field("loopCountToCloseGameOver", loopCountToCloseGameOver);
  v.Field("hasContinue", hasContinue);
  v.Field("state", state);
  v.Field("subGameCamera", subGameCamera);
  v.Field("subGamePanel", subGamePanel);
  v.Field("colors", colors);
  v.Field("levels", levels);
  v.Field("showRuntime", showRuntime);
}

// Null when nothing is registered or the registered object is not a SubGame, so callers check the
// result.
SubGame* SubGame::current() { return dynamic_cast<SubGame*>(ISubGame::Current()); }

void SubGame::Awake() {
  SetCurrent(this);
  gotKey = false;
}

void SubGame::Start() {
  if (playOnAwake) {
    LoadLevel(spawnIndex, 1);
    state = State::play;
    BeginPlay();
  }
  if (CameraManager* cameras = CameraManager::Instance()) {
    cameras->SetBlendStyle(engine::CameraBlendStyle::Cut, 1);
    if (cameras->iPad && subGamePanel)
      if (auto* scaler = subGamePanel->GetComponentInParent<engine::CanvasScaler>()) scaler->matchWidthOrHeight = 1;
  }
  gotKey = false;
}

void SubGame::Update() {
  if (state != State::play) return;
  const engine::Input& input = engine::Input::Current();
  if (input.GetMouseButtonDown(0) && subGamePanel) subGamePanel->HideInfo();
  if (engine::LaunchOptions::Get().debugKeys && input.GetKeyDown(engine::KeyCode::W)) Win();
}

void SubGame::OnInit(int subGameLevel, int subGameCount) {
  if (GameManager* game = GameManager::Instance()) {
    // The callbacks test a Ref instead of keeping a raw pointer, so they do nothing once it reads
    // null.
    engine::Ref<GameManager> manager(game);
    OnWin = [manager] {
      if (manager) manager->Win();
    };
    OnGameOver = [manager] {
      if (manager) manager->GameOver();
    };
    OnCheckRewarded = [manager] {
      if (manager) manager->CheckSecondChance();
    };
  }
  if (DataManager* data = DataManager::Instance()) loopCount = data->GetLoopCount();
  state = State::pause;
  // At ready, an end reported before the play begins is refused by TakeEnd.
  phase_ = Phase::ready;
  Log("Init");
  gotKey = false;
  LoadLevel(subGameLevel, subGameCount);
}

void SubGame::OnStart() {
  RequestServices();
  state = State::play;
  gotKey = false;
  BeginPlay();
  Log("Start");
  if (onStart) onStart();
}

void SubGame::BeginPlay() {
  // Set before the listeners run, so an end raised by one of them is accepted.
  phase_ = Phase::playing;
  onPlayStarted.Invoke(*this);
}

// Only tests the phase; the caller moves it on. After CheckContinue the phase is secondChance, so
// Win, which passes false, is refused, while GameOver, which passes true, is accepted.
bool SubGame::TakeEnd(const char* what, bool fromSecondChance) {
  const bool on = phase_ == Phase::playing || (fromSecondChance && phase_ == Phase::secondChance);
  if (!on) {
    Log(std::string(what) + " ignored: this play has already ended");
    return false;
  }
  return true;
}

void SubGame::Win() {
  if (!TakeEnd("Win", false)) return;
  // Closed before any callback runs, so a second end raised from inside one is refused.
  phase_ = Phase::ended;
  Log("Win");
  Haptic(HapticPreset::HeavyImpact);
  if (gotKey) {
    // AddKey gets the new total, not an increment: with 2 keys stored, the call passes 3.
    if (DataManager* data = DataManager::Instance()) data->AddKey(data->GetKeyCount() + 1);
    gotKey = false;
  }
  onPlayEnded.Invoke(*this);
  OnEnd();
  if (OnWin) OnWin();
  AnalyticsHelper::SendMiniGameCompleteEvent();
}

void SubGame::GameOver() {
  if (!TakeEnd("GameOver", true)) return;
  phase_ = Phase::ended;
  Log("Lose");
  Haptic(HapticPreset::Failure);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX("Lose");
  // A key picked up in a lost play is dropped without being stored.
  gotKey = false;
  onPlayEnded.Invoke(*this);
  OnEnd();
  if (OnGameOver) OnGameOver();
}

void SubGame::CheckContinue() {
  if (!TakeEnd("CheckContinue", false)) return;
  Log("Check Continue");
  if (AudioManager* audio = AudioManager::Instance()) audio->CloseAllLoopingSound();
  // A self-starting play gets no second chance. It returns before OnEnd because GameOver calls
  // that itself.
  if (playOnAwake) {
    GameOver();
    return;
  }
  OnEnd();
  if (!hasContinue) {
    // phase_ is still playing here, so GameOver passes its own TakeEnd check.
    GameOver();
    return;
  }
  // Set before the callback, so a Continue or GameOver called from inside it is accepted.
  phase_ = Phase::secondChance;
  if (OnCheckRewarded) OnCheckRewarded();
}

// Resumes the same level without LoadLevel or BeginPlay, so onPlayStarted does not fire again and
// a key already picked up is kept.
void SubGame::Continue() {
  if (phase_ != Phase::secondChance) {
    Log("Continue ignored: no second chance is open");
    return;
  }
  phase_ = Phase::playing;
  state = State::play;
  // The offer switched the HUD away; it comes back so the play has its skip button again.
  if (Pelko::UI::MenuManager* menus = Pelko::UI::MenuManager::Instance())
    if (Pelko::UI::InGamePanel* hud = menus->GetPanel<Pelko::UI::InGamePanel>()) hud->ReturnToPlay();
}

void SubGame::OnEnd() {
  RequestServices();
  state = State::pause;
  if (subGamePanel) subGamePanel->Close();
  if (AudioManager* audio = AudioManager::Instance()) audio->CloseAllLoopingSound();
  if (playOnAwake) StartRoutine(ReloadGameAsnyc());
}

engine::Routine SubGame::ReloadGameAsnyc() {
  // With a delay of zero or less nothing is reloaded and the play stays ended.
  if (delay <= 0) co_return;
  co_await engine::WaitForSeconds(delay);
  LoadLevel(spawnIndex, 1);
  state = State::play;
  BeginPlay();
}

void SubGame::RequestServices() {
  Orvane::RemoteConfigHelper::InitializeRemoteConfig();
  if (Orvane::NoInternetHelper* internet = Orvane::NoInternetHelper::Instance()) internet->CheckConnection();
}

void SubGame::LoadLevel(int level, int subGameCount) {
  spawnIndex = level;
  // Has to come before SpawnLevel: the new level's Awake replaces Level::current(), and the old
  // level could then no longer be found.
  ClearPreviousLevel();
  const int index = Pelko::Data::SubGameLevelIndex(level, subGameCount);
  // Replaces the requested level with the index worked out from it; a playOnAwake reload passes
  // this value back in.
  spawnIndex = index;
  Log("_level : " + std::to_string(index));
  const Pelko::Data::Level* data = levels.LoopLevelByIndex(index);
  const Pelko::Data::LevelColor* set = colors.LoopColorsByLevel(index);
  // Filled before SpawnLevel, because ChangeToLevelColor reads these colours when it is enabled. A
  // failed lookup leaves default values.
  runtimeLevel.Set(data ? *data : Pelko::Data::Level{}, set ? *set : Pelko::Data::LevelColor{});
  if (engine::Camera* main = engine::Camera::main()) main->backgroundColor = runtimeLevel.colors.background;
  if (CameraManager* cameras = CameraManager::Instance()) cameras->ChangeGameCameraWithSubGameCamera(subGameCamera.get());
  SpawnLevel();
  // The panel receives the level as requested, not the index now held in spawnIndex.
  if (subGamePanel) subGamePanel->Set(gameObject().name(), level);
}

void SubGame::ClearPreviousLevel() {
  if (Level* previous = Level::current()) engine::Destroy(&previous->gameObject());
}

void SubGame::SpawnLevel() {
  auto level = engine::LoadTemplate(runtimeLevel.data.template_);
  if (!level) {
    const Pelko::Data::Level* first = levels.GetLevelAtIndex(0);
    Log("level template \"" + runtimeLevel.data.template_ + "\" did not load; the first level plays instead");
    // Gives up when the first level is the very template that just failed, or when the list has
    // none.
    if (!first || first->template_ == runtimeLevel.data.template_) return;
    // Only the data is swapped; the colours remain those chosen for the requested level.
    runtimeLevel.data = *first;
    level = engine::LoadTemplate(first->template_);
    if (!level) return;
  }
  engine::GameObject* copy = engine::Instantiate(**level, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
  copy->transform().SetParent(&transform(), true);
  const std::string& name = (*level)->name();
  // Cuts the template name at its first bracket: "A(B)" under an object named "G" becomes "G_A".
  // With no bracket, find returns npos and substr keeps the whole name.
  copy->SetName(gameObject().name() + "_" + name.substr(0, name.find('(')));
  if (engine::Camera* main = engine::Camera::main()) main->orthographic = false;
}

void SubGame::Hide() { gameObject().SetActive(false); }

void SubGame::Show() {
  gameObject().SetActive(true);
  if (playOnAwake) state = State::play;
}

void SubGame::Haptic(HapticPreset preset) const {
  if (GameManager* game = GameManager::Instance(); game && game->vibrationHandler) game->vibrationHandler->Haptic(preset);
}

void SubGame::Log(const std::string& message) const {
  // The line carries the current sub-game's name even when another instance is logging; its own
  // name is used when there is none.
  const SubGame* shown = current();
  const std::string& name = shown ? shown->gameObject().name() : gameObject().name();
  engine::Log::Info("<color=white>[sub-game]</color><color=yellow>[" + name + "]</color> ---> " + message);
}

}  // namespace Pelko::Runtime

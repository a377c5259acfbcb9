/*
 * Runs the level cycle: the saved level picks a sub-game template, which is instantiated,
 * initialised and later replaced by the next. SetNextLevel is the common entry; it removes the
 * current sub-game and starts either the new one or character creation. Win and GameOver pause the
 * game, announce the result, may wait for the review prompt and then show the end panels. The
 * saved level in DataManager is the shared state behind all this, so it must be updated before
 * SetNextLevel is called with it. The store opens as an additional scene over the level.
 */
#include "core/game_manager.h"

#include "core/ads_helper.h"
#include "core/analytics_helper.h"
#include "core/data_manager.h"
#include "core/sub_game_seam.h"
#include "core/vibration_handler.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/resources.h"
#include "engine/assets/templates.h"
#include "engine/input/input.h"
#include "engine/platform/launch_options.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/storage/settings_store.h"
#include "publisher_sdk/compliance/orvane_review_system.h"

namespace Pelko::Runtime {
namespace {

// Cuts the name at the first parenthesis: "Road(Clone)" becomes "Road". Without one, find returns
// npos and the whole name stays.
std::string TemplateName(const std::string& name) { return name.substr(0, name.find('(')); }

void AddToCounter(const char* key) {
  engine::SettingsStore& store = engine::SettingsStore::Instance();
  store.SetInt(key, store.GetInt(key, 0) + 1);
}

}  // namespace

void GameManager::Reflect(engine::FieldVisitor& v) {
  v.Field("subgames", subgames);
  v.Field("vibrationHandler", vibrationHandler);
  v.Field("disableOnMetaStore", disableOnMetaStore);
  v.Field("characterCreationConfig", characterCreationConfig);
  v.Field("gameState", gameState);
  v.Field("screens", screens);
}

// What the scene's buttons call.
void GameManager::ReflectMethods(engine::MethodTable& m) {
  m.Add("StartGame", &GameManager::StartGame);
  m.Add("OnClickMetaStore", &GameManager::OnClickMetaStore);
  m.Add("OnClickCloseMetaStore", &GameManager::OnClickCloseMetaStore);
}

void GameManager::Awake() {
  Singleton::Awake();
  if (Instance() != this) return;
  auto config = engine::Resources::Load<metastore::MetaGameConfig>(metastore::MetaGameConfig::kResourcePath);
  // Falls back to a default configuration, so metaGameConfig is never null after this and
  // OnClickMetaStore can read it unchecked.
  metaGameConfig = config ? *config : std::make_shared<const metastore::MetaGameConfig>();
  // The callback looks the manager up on each call instead of capturing this, since the static
  // function can outlive the object. Without a manager the count is 0, which GetLoopCount accepts.
  DataManager::subGameCount = [] {
    GameManager* game = Instance();
    return game ? game->subgames.count() : 0;
  };
}

int GameManager::SavedLevel() const {
  DataManager* data = DataManager::Instance();
  return data ? data->GetLevel() : 1;
}

void GameManager::Init() {
  if (vibrationHandler) vibrationHandler->Init();
  // Must precede OnStart, which reads the saved level to choose the first sub-game.
  ApplyLaunchLevel();
  OnStart();
  SetStatus(Status::ready);
}

void GameManager::ApplyLaunchLevel() {
  const auto& level = engine::LaunchOptions::Get().level;
  // Applied once per manager, so another Init does not throw the player back to the launch level.
  // SetLevel writes the file, so the option replaces the saved progress.
  if (!level || launchLevelApplied_) return;
  launchLevelApplied_ = true;
  if (DataManager* data = DataManager::Instance()) {
    data->SetLevel(*level);
    Log("starting at level " + std::to_string(*level) + " (--level)");
  }
}

void GameManager::OnStart() { SetNextLevel(SavedLevel()); }

void GameManager::SetNextLevel(int level) {
  if (ISubGame* current = ISubGame::Current()) {
    // Switched off first, so the old sub-game is inactive already, whenever the destruction takes
    // effect.
    current->gameObject().SetActive(false);
    engine::Destroy(&current->gameObject());
  }
  const bool created = engine::SettingsStore::Instance().GetInt(kCharacterCreatedKey, 0) == 1;
  // Character creation waits until the saved level is above the unlock level and is skipped once
  // the stored flag is 1. The test uses the saved level, not the argument.
  if (kCharacterCreationUnlockLevel >= SavedLevel() || created) {
    SetMiniGame(level);
    return;
  }
  LoadCharacterCreation();
}

void GameManager::LoadCharacterCreation() {
  auto original = engine::LoadTemplate(characterCreationConfig.template_);
  // Failure to load falls through to the level itself, so a bad or empty template cannot block
  // play.
  if (!original) {
    Log("Character creation did not load, so the level starts without it");
    SetMiniGame(SavedLevel());
    return;
  }
  if (screens) screens->ShowMoneyHolderOnly();
  engine::GameObject* screen = engine::Instantiate(**original, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
  characterCreation_ = screen;
  ICharacterCreation* creation = screen->GetComponentInChildren<ICharacterCreation>(true);
  if (!creation) {
    Log("Character creation template has no creation component, so the level starts without it");
    engine::Destroy(screen);
    SetMiniGame(SavedLevel());
    return;
  }
  // Completion removes the screen and goes through SetNextLevel again. The created flag has to be
  // 1 by then, or the same check would load this screen once more.
  creation->OnCharacterCreationComplete.Add([this] {
    if (characterCreation_) engine::Destroy(characterCreation_.get());
    SetNextLevel(SavedLevel());
  });
}

void GameManager::SetMiniGame(int level) {
  AnalyticsHelper::SendLevelStartedEvent(level);
  const std::string* path = subgames.LoopLevelByIndex(level);
  if (!path) return;
  auto original = engine::LoadTemplate(*path);
  if (!original) {
    Log("sub-game template \"" + *path + "\" did not load, so level " + std::to_string(level) + " cannot start");
    return;
  }
  engine::GameObject* subGame = engine::Instantiate(**original, engine::Vector3(0), engine::Quaternion(1, 0, 0, 0));
  subGame->SetName(TemplateName(subGame->name()));
  // The component must sit on the template's root; children are not searched, unlike for character
  // creation.
  ISubGame* current = subGame->GetComponent<ISubGame>();
  if (!current) {
    Log("sub-game template \"" + *path + "\" has no sub-game on its root");
    return;
  }
  // The sub-game is initialised before the level's screen appears.
  current->OnInit(level, subgames.count());
  if (screens) screens->ShowLevel(level);
}

void GameManager::StartGame() {
  gameState = GameState::play;
  if (ISubGame* current = ISubGame::Current()) current->OnStart();
}

void GameManager::Win() {
  gameState = GameState::pause;
  // Listeners get the level just won, because WinRoutine raises the saved level only after its
  // wait.
  onLevelEnded.Invoke(SavedLevel(), true);
  StartRoutine(WinRoutine());
}

engine::Routine GameManager::WinRoutine() {
  if (screens) screens->HideMarketButton();
  co_await engine::WaitForSeconds(kWinWaitSeconds);
  // Held in a local because the save moves on below: winning level 7 stores 8, while the event and
  // the win panel still get 7.
  const int level = SavedLevel();
  // Saved before the review prompt, which may stay up for long: a process killed under it keeps
  // the win.
  if (DataManager* data = DataManager::Instance()) data->SetLevel(level + 1);
  if (level > kReviewAfterWinAbove) {
    // Shared with the prompt's callback, which may outlive this routine; the frame keeps it for the wait.
    auto answered = std::make_shared<bool>(false);
    // When no prompt is to be shown the callback runs at once, so the flag is already true when
    // the wait begins.
    AskForReview([answered] { *answered = true; });
    const bool* gone = answered.get();
    co_await engine::WaitUntil([gone] { return *gone; });
  }
  AnalyticsHelper::SendLevelCompletedEvent(level);
  if (screens) screens->ShowWin(level);
}

void GameManager::GameOver() {
  gameState = GameState::pause;
  const int level = SavedLevel();
  onLevelEnded.Invoke(level, false);
  // The prompt may answer after this manager is gone, so the callback holds a reference it can
  // test instead of a bare this.
  engine::Ref<GameManager> self(this);
  auto showLoss = [self, level] {
    if (!self) return;
    AnalyticsHelper::SendLevelFailedEvent(level);
    if (self->screens) self->screens->ShowGameOver();
  };
  // Only a loss at exactly this level asks for a review; other losses show the panel at once.
  if (level == kReviewOnLossAt) {
    AskForReview(std::move(showLoss));
  } else {
    showLoss();
  }
}

// The end of the level waits for the prompt to go, so the prompt never covers its panels.
void GameManager::AskForReview(std::function<void()> then) {
  Orvane::OrvaneReviewSystem* review = Orvane::OrvaneReviewSystem::Instance();
  // A prompt shown before, or no review system, continues immediately, so callers need no separate
  // path.
  if (Orvane::OrvaneReviewSystem::ReviewWasShown() || !review) {
    then();
    return;
  }
  review->ShowReview(std::move(then));
}

void GameManager::CheckSecondChance() {
  ISubGame* current = ISubGame::Current();
  if (!current) return;
  engine::Ref<ISubGame> subGame(current);
  // The loss goes through the sub-game's own GameOver, and does nothing if that sub-game was
  // destroyed while the offer was open.
  auto lose = [subGame] {
    if (subGame) subGame->GameOver();
  };
  // Evaluated left to right: the offer is made only with an ad ready and screens present. If it is
  // made, the screens hold the callback; otherwise the loss happens now.
  if (!AdsHelper::IsRewardedAdReady() || !screens || !screens->OfferSecondChance(lose)) lose();
}

void GameManager::OnClickMetaStore() {
  ISubGame* current = ISubGame::Current();
  if (current && current->IsMetaEnterTutorialActive) {
    DataManager* data = DataManager::Instance();
    const int least = metaGameConfig->firstOpenMinGold;
    // Tops the gold up to the minimum and never lowers it: with a minimum of 100, 30 becomes 100
    // and 150 stays. The tutorial visit sends no click event.
    if (data && data->GetGold() < least) {
      data->SetGold(least, true);
      if (screens) screens->RefreshMoney();
    }
  } else {
    AnalyticsHelper::SendMetaStoreButtonClick();
  }
  gameState = GameState::pause;
  // Additive loading keeps the game scene in place, so its objects and the sub-game are hidden by
  // hand below.
  engine::Runtime::Current().scenes().LoadScene(kStoreSceneIndex, engine::LoadSceneMode::Additive);
  for (auto& object : disableOnMetaStore)
    if (object) object->SetActive(false);
  if (current) current->Hide();
}

void GameManager::OnClickCloseMetaStore() {
  gameState = GameState::play;
  engine::Runtime::Current().scenes().UnloadScene(kStoreSceneIndex);
  for (auto& object : disableOnMetaStore)
    if (object) object->SetActive(true);
  if (ISubGame* current = ISubGame::Current()) current->Show();
  // Gold spent in the store may have changed only in memory, so the record is written here.
  if (DataManager* data = DataManager::Instance()) data->SaveData();
  if (screens) screens->RefreshMoney();
  // The sub-game shown again above is replaced by a new one, so the level starts afresh after a
  // store visit.
  SetNextLevel(SavedLevel());
}

void GameManager::PlayPrev() {
  // The lower level is saved first, because the next line reads it back.
  if (DataManager* data = DataManager::Instance()) data->SetLevel(SavedLevel() - 1);
  SetNextLevel(SavedLevel());
}

void GameManager::ShowingInter() {
  // An ad raises both its own counter and the shared one; the single Save in ShowingAd covers the
  // two.
  AddToCounter("custom_inter");
  ShowingAd();
}

void GameManager::ShowingReward() {
  AddToCounter("custom_reward");
  ShowingAd();
}

void GameManager::ShowingAd() {
  AddToCounter("custom_ad");
  engine::SettingsStore::Instance().Save();
}

void GameManager::Update() {
  if (engine::LaunchOptions::Get().debugKeys) DebugKeys();
}

// QA shortcuts. The right arrow wins through the sub-game, so its play still ends once.
void GameManager::DebugKeys() {
  const engine::Input& input = engine::Input::Current();
  engine::SceneManager& scenes = engine::Runtime::Current().scenes();
  // The chain handles one shortcut per frame, with earlier keys taking precedence.
  if (input.GetKeyDown(engine::KeyCode::RightArrow)) {
    if (ISubGame* current = ISubGame::Current()) current->Win();
  } else if (input.GetKeyDown(engine::KeyCode::LeftArrow)) {
    PlayPrev();
  } else if (input.GetKeyDown(engine::KeyCode::Alpha5)) {
    gameState = GameState::pause;
    scenes.LoadScene(kGameSceneIndex, engine::LoadSceneMode::Additive);
  } else if (input.GetKeyDown(engine::KeyCode::Alpha6)) {
    gameState = GameState::play;
    scenes.UnloadScene(kGameSceneIndex);
  } else if (input.GetKeyDown(engine::KeyCode::C)) {
    SetNextLevel(SavedLevel());
  }
}

}  // namespace Pelko::Runtime

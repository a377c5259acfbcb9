/*
 * Lays out the current cycle of sub-games as a zigzag of tiles leading to a market building, and
 * plays the map's opening and upgrade scenes. ReadCycle works out the place in the cycle from the
 * saved level, and SetOverworld builds the tiles and the market from it. OpenAnimation then either
 * walks the path to the current tile or, when a new cycle starts, lights the last road and turns
 * the camera to the market. UpgradeMarket swaps the buildings and ResetAfterUpgrade brings the
 * path back. The tiles must stand before OpenAnimation runs, because it works on what SetOverworld
 * left in hexes.
 */
#include "overworld/overworld.h"

#include <string>

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "core/sub_game_seam.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/templates.h"
#include "engine/platform/log.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/transform.h"
#include "engine/storage/settings_store.h"
#include "engine/tween/material_tweens.h"
#include "engine/tween/tweens.h"
#include "framework/sub_game/building.h"
#include "framework/ui/menu_manager.h"
#include "overworld/overworld_panel.h"

namespace Pelko::Runtime {

using Pelko::UI::OverworldPanel;

namespace {

engine::Ref<Overworld> current_;

void Log(const engine::GameObject& object, const std::string& message) {
  engine::Log::Info("<color=white>[" + object.name() + "]</color> ---> " + message);
}

// The entry's object is named as its template file.
std::string EntryName(const std::string& path) {
  // "games/shop_game" gives "shop_game", and a path without a slash is returned whole. An
  // extension would be kept, and DecorationFor would then not match the name.
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The second modulo lifts negative remainders, since % keeps the sign of its left side in C++:
// Wrap(-1, 9) is (-1 + 9) % 9 = 8. An empty list gives 0 instead of a division by zero, so callers
// must still check the size before indexing.
int Wrap(int value, int count) { return count > 0 ? ((value % count) + count) % count : 0; }

}  // namespace

// Fields left out here, such as hexes and the camera reset pose, are worked out at run time. The
// two building indices are listed, but SetOverworld overwrites them from the saved record.
void Overworld::Reflect(engine::FieldVisitor& v) {
  v.Field("currentBuildingIndex", currentBuildingIndex);
  v.Field("currentBuildingColorIndex", currentBuildingColorIndex);
  v.Field("buildingsAnimator", buildingsAnimator);
  v.Field("hex", hex);
  v.Field("cartHex", cartHex);
  v.Field("sweepHex", sweepHex);
  v.Field("shelfHex", shelfHex);
  v.Field("vegHex", vegHex);
  v.Field("shopHex", shopHex);
  v.Field("cleanHex", cleanHex);
  v.Field("mergeHex", mergeHex);
  v.Field("serviceHex", serviceHex);
  v.Field("pyramidHex", pyramidHex);
  v.Field("buildingHolder", buildingHolder);
  v.Field("roadHolder", roadHolder);
  v.Field("markets", markets);
  v.Field("lastRoad", lastRoad);
  v.Field("buildingColors", buildingColors);
  v.Field("hexOffsetX", hexOffsetX);
  v.Field("hexOffsetZ", hexOffsetZ);
  v.Field("currentRenderCamera", currentRenderCamera);
  v.Field("upgradeCameraTransform", upgradeCameraTransform);
  v.Field("cameraTransitionDuration", cameraTransitionDuration);
  v.Field("renderCameras", renderCameras);
  v.Field("portraitFieldOfView", portraitFieldOfView);
  v.Field("landscapeFieldOfView", landscapeFieldOfView);
  v.Field("upgradePortraitFieldOfView", upgradePortraitFieldOfView);
  v.Field("upgradeLandscapeFieldOfView", upgradeLandscapeFieldOfView);
}

void Overworld::ReflectMethods(engine::MethodTable& m) {
  m.Add("ShowMap", &Overworld::ShowMap);
  m.Add("ResetBox", &Overworld::ResetBox);
}

Overworld* Overworld::current() { return current_.get(); }

void Overworld::Awake() {
  current_ = this;
  GameManager::onLevelEnded.Add(*this, [this](int level, bool won) { OnLevelEnded(level, won); });
}

// The map's cameras stay off until FrameForScreen turns them on for an opening.
void Overworld::Start() { CloseAllCameras(); }

void Overworld::OnDestroy() {
  // A newer map may already have put itself here in Awake, so the pointer is cleared only when it
  // is still this one.
  if (current_.get() == this) current_ = nullptr;
}

int Overworld::CurrentIndex(int level, int count) { return Wrap(level - 1, count); }

int Overworld::DayNumber(int level, int count) { return count > 0 ? level / count + 1 : 1; }

// An unknown or empty name falls back to the shop decoration, so the tile can still be built. The
// result refers to a member of this component and lives no longer than it does.
const std::string& Overworld::DecorationFor(const std::string& entryName) const {
  const std::pair<const char*, const std::string*> table[] = {
      {"shop_game", &shopHex},         {"merge_game", &mergeHex},
      {"veggie_sort_game", &vegHex},   {"pyramid_game", &pyramidHex},
      {"service_game", &serviceHex},   {"combineCart_game", &cartHex},
      {"shelf_sort_game", &shelfHex},  {"windowCleaning_game", &cleanHex},
      {"sweep_game", &sweepHex}};
  for (const auto& [name, decoration] : table)
    if (entryName == name) return *decoration;
  return shopHex;
}

// Read afresh on each call, so a level gained since the last build is seen. Without the managers
// the defaults stand: no sub-games, level 1, index 0.
Overworld::Cycle Overworld::ReadCycle() const {
  Cycle cycle;
  if (const GameManager* game = GameManager::Instance()) cycle.count = game->subgames.count();
  if (const DataManager* data = DataManager::Instance()) cycle.level = data->GetLevel();
  cycle.cur = CurrentIndex(cycle.level, cycle.count);
  return cycle;
}

int Overworld::GetCurrentSubGameIndex() const { return ReadCycle().cur; }

// Built when first shown, once the record and the list are loaded, and again when a new cycle
// has begun without an upgrade rebuilding it.
void Overworld::EnsureBuilt() {
  const Cycle cycle = ReadCycle();
  // Level minus index is the first level of the cycle and stays the same throughout it. With nine
  // sub-games, levels 10 to 18 give 10 and level 19 gives 19, which forces a rebuild. The initial
  // -1 makes the first call build.
  if (builtCycleStart_ == cycle.level - cycle.cur) return;
  ClearTiles();
  SetOverworld();
}

void Overworld::SetOverworld() {
  const Cycle cycle = ReadCycle();
  builtCycleStart_ = cycle.level - cycle.cur;
  const DataManager* data = DataManager::Instance();
  currentBuildingIndex = Wrap(data ? data->GetBuildingIndex() : 0, static_cast<int>(markets.size()));
  currentBuildingColorIndex = Wrap(data ? data->GetBuildingColorIndex() : 0, static_cast<int>(buildingColors.size()));
  OverworldPanel* panel = OverworldPanel::Find();
  if (panel) panel->SetDayText(DayNumber(cycle.level, cycle.count));
  // Recorded as the pose to return to, so the camera must be at rest here; ResetBox puts it back
  // before it calls this method.
  if (currentRenderCamera) {
    cameraResetRotation = currentRenderCamera->transform().eulerAngles();
    cameraResetPosition = currentRenderCamera->transform().position();
  }
  if (cycle.count == 0) Log(gameObject(), "The sub-games list is empty: the market stands alone");
  for (int i = 0; i < cycle.count; ++i) BuildTile(i, cycle);
  // After the tiles, so the view follows the building to where the last tile put it.
  PlaceUpgradeView();
  // Hiding the whole row first leaves just the current market visible, whichever one an earlier
  // upgrade had switched on.
  for (size_t i = 0; i < markets.size(); ++i)
    if (markets[i]) markets[i]->SetActive(false);
  ShowMarket(currentBuildingIndex);
  // The road to the market lights up again only when the new cycle is done.
  for (const auto& stone : lastRoad)
    if (stone) stone->material()->SetColor(OverworldHex::kStoneOff);
}

void Overworld::BuildTile(int i, const Cycle& cycle) {
  const std::string* entry = GameManager::Instance()->subgames.GetLevelAtIndex(i);
  const std::string name = entry ? EntryName(*entry) : std::string();
  Log(gameObject(), "Tile " + std::to_string(i) + ": " + name);
  auto tile = engine::LoadTemplate(hex);
  auto decoration = engine::LoadTemplate(DecorationFor(name));
  if (!tile || !decoration) {
    Log(gameObject(), "Tile " + std::to_string(i) + " not built: " + (tile ? decoration.error() : tile.error()));
    return;
  }
  engine::GameObject* object = engine::Instantiate(**tile, &transform());
  OverworldHex* cell = object->GetComponent<OverworldHex>();
  if (!cell) {
    Log(gameObject(), "The tile template \"" + hex + "\" has no OverworldHex");
    engine::Destroy(object);
    return;
  }
  hexes.push_back(cell);
  // Even tiles stand at -hexOffsetX and odd ones at +hexOffsetX, which makes the zigzag. With the
  // default spacing of 4, tile 2 lies at z = 4 * 2 - 9 = -1.
  const bool odd = i % 2 == 1;
  const float z = hexOffsetZ * static_cast<float>(i) + kFirstTileZ;
  object->transform().SetLocalPosition({odd ? hexOffsetX : -hexOffsetX, 0, z});
  if (cell->roadHolder) {
    engine::Transform& road = cell->roadHolder->transform();
    road.SetLocalPosition(odd ? engine::Vector3{-5, 0, -1.5f} : engine::Vector3{2.8f, 0, -2.5f});
    road.SetEulerAngles(odd ? engine::Vector3{0, -135, -180} : engine::Vector3{180, -80, 180});
    // The path begins at tile 0, so its road is switched off. SetStepShown skips index 0 for this
    // reason and does not bring it back.
    if (i == 0) cell->roadHolder->SetActive(false);
  }
  if (cell->numberHolder)
    cell->numberHolder->transform().SetLocalPosition(odd ? engine::Vector3{-3, 0.5f, -1.5f} : engine::Vector3{3, 0.5f, -1.5f});
  // The last tile decides where the path ends, so the market is moved beyond it and the final road
  // is turned to the side that tile stands on. Nine tiles at the default spacing end at z = 23 and
  // put the market at 35.
  if (i == cycle.count - 1) {
    if (buildingHolder) buildingHolder->transform().SetLocalPosition({0, 0, z + kBuildingBeyondLastTile});
    if (roadHolder) roadHolder->transform().SetLocalEulerAngles(odd ? engine::Vector3{0, 0, 180} : engine::Vector3{0, 0, 0});
  }
  // Counts from the cycle's first level: at level 12 with nine sub-games the index is 2, so tile 0
  // shows 10 and tile 8 shows 18.
  cell->SetHex(**decoration, i, cycle.level + i - cycle.cur);
}

// Height, sideways position and rotation come from the authored view; only z follows the market,
// whose distance depends on the number of tiles. A market at world z 35 puts the camera at -5.
void Overworld::PlaceUpgradeView() {
  if (!upgradeCameraTransform) return;
  const engine::Transform& view = upgradeCameraTransform->transform();
  upgradeCameraRotation = view.eulerAngles();
  upgradeCameraPosition = view.position();
  if (buildingHolder) upgradeCameraPosition.z = buildingHolder->transform().position().z - kUpgradeViewBehindBuilding;
}

void Overworld::ShowMarket(int index) {
  if (index < 0 || index >= static_cast<int>(markets.size()) || !markets[static_cast<size_t>(index)]) return;
  engine::GameObject& market = *markets[static_cast<size_t>(index)];
  market.SetActive(true);
  if (Building* building = market.GetComponent<Building>(); building && !buildingColors.empty())
    building->ChangeBuildingColors(ColorMaterial(currentBuildingColorIndex));
}

// The materials are made once and shared by later calls, and made again only when the number of
// colours changes; a colour edited in place is not picked up. Needs at least one colour, which
// ShowMarket checks, because Wrap would give 0 for an empty list.
const engine::MaterialPtr& Overworld::ColorMaterial(int index) {
  if (colorMaterials_.size() != buildingColors.size()) {
    colorMaterials_.clear();
    for (size_t i = 0; i < buildingColors.size(); ++i)
      colorMaterials_.push_back(std::make_shared<engine::Material>("Market " + std::to_string(i), buildingColors[i]));
  }
  return colorMaterials_[static_cast<size_t>(Wrap(index, static_cast<int>(colorMaterials_.size())))];
}

void Overworld::OpenAnimation() {
  FrameForScreen();
  OverworldPanel* panel = OverworldPanel::Find();
  const Cycle cycle = ReadCycle();
  if (cycle.count == 0) {
    Log(gameObject(), "No sub-games to show: the market alone");
    // Goes before the button calls below, since it hides Play itself and would undo them.
    ShowUpgradeView();
    if (panel) {
      panel->ShowUpgradeButton(false);
      panel->ShowPlayButton(true);
    }
    return;
  }
  engine::SettingsStore& settings = engine::SettingsStore::Instance();
  // Decides whether this opening starts an upgrade. At level 10 of a nine-entry list the index is
  // 0: the first opening stores 10 and prepares the upgrade, and a second one finds 10 and plays
  // the path instead.
  const bool prepared = settings.GetInt(kUpgradePreparedLevelKey, 0) == cycle.level;
  if (cycle.cur > 0 || prepared) {
    StopRoutine(opening_);
    opening_ = StartRoutine(OpeningSequence(cycle.cur));
    return;
  }
  // Stored before the indices move on, so opening the map again at this level cannot advance the
  // market twice.
  settings.SetInt(kUpgradePreparedLevelKey, cycle.level);
  settings.Save();
  LastRoadHighLight();
  if (panel) panel->ShowPlayButton(false);
}

// Play stays hidden here; the current tile shows it from ShowOpen when its own animation is done.
engine::Routine Overworld::OpeningSequence(int cur) {
  OverworldPanel* panel = OverworldPanel::Find();
  if (panel) {
    panel->ShowPlayButton(false);
    panel->ShowUpgradeButton(false);
  }
  if (currentRenderCamera && cur < static_cast<int>(hexes.size()) && hexes[static_cast<size_t>(cur)]) {
    const float to = hexes[static_cast<size_t>(cur)]->transform().localPosition().z - kCameraBehindTile;
    engine::Tweens::LocalMoveZ(currentRenderCamera->transform(), to, kCameraMoveSeconds).SetDelay(kCameraDelaySeconds);
  }
  for (size_t i = 0; i < hexes.size(); ++i) {
    if (OverworldHex* cell = hexes[i].get()) {
      // OpenAnimation on the tile branches on isOpen, so it has to be set first. Tiles up to cur
      // open and later ones stay closed, with 0.3 seconds between the starts of neighbouring
      // tiles.
      cell->isOpen = cur >= static_cast<int>(i);
      cell->OpenAnimation(cur);
    }
    co_await engine::WaitForSeconds(kTileStepSeconds);
  }
}

void Overworld::LastRoadHighLight() {
  PrepareUpgradeIndices();
  engine::Ref<Overworld> self(this);
  // Stones light one after another, each delayed by the time of those before it: with five stones
  // the last starts at 0.8 seconds and ends at 1.0, and its completion turns the view to the
  // market.
  for (size_t k = 0; k < lastRoad.size(); ++k) {
    if (!lastRoad[k]) continue;
    engine::Tween fade = engine::Tweens::ColorTo(*lastRoad[k]->material(), engine::Color::White(), kLastRoadStoneSeconds)
                             .SetDelay(static_cast<float>(k) * kLastRoadStoneSeconds);
    if (k + 1 == lastRoad.size())
      fade.OnComplete([self] {
        if (self) self->ShowUpgradeView();
      });
  }
  if (lastRoad.empty()) ShowUpgradeView();
}

// Works like a two-digit counter with the building as the low digit. With three markets and two
// colours, building 2 in colour 0 is followed by building 0 in colour 1, and building 2 in colour
// 1 by building 0 in colour 0. The old market stays visible until UpgradeMarket.
void Overworld::PrepareUpgradeIndices() {
  if (++currentBuildingIndex >= static_cast<int>(markets.size())) {
    currentBuildingIndex = 0;
    if (++currentBuildingColorIndex >= static_cast<int>(buildingColors.size())) currentBuildingColorIndex = 0;
  }
  if (DataManager* data = DataManager::Instance()) {
    data->SetBuildingIndex(currentBuildingIndex);
    data->SetBuildingColorIndex(currentBuildingColorIndex);
  }
}

void Overworld::ShowUpgradeView() {
  SetStepsShown(false);
  if (currentRenderCamera) {
    // Taken before the turn starts, because ResetAfterUpgrade brings the camera back to this pose.
    cameraResetPosition = currentRenderCamera->transform().position();
    cameraResetRotation = currentRenderCamera->transform().eulerAngles();
    TurnCamera(upgradeCameraPosition, upgradeCameraRotation,
               FieldOfView(upgradePortraitFieldOfView, upgradeLandscapeFieldOfView), false);
  }
  if (OverworldPanel* panel = OverworldPanel::Find()) {
    panel->ShowPlayButton(false);
    panel->ShowUpgradeButton(ReadCycle().count > 0);
  }
}

void Overworld::UpgradeMarket() {
  const int count = static_cast<int>(markets.size());
  // The indices have already advanced, so the market still on show is the one before, wrapping
  // from 0 to the last. Hiding it comes before ShowMarket because with a single market both are
  // the same object. An empty list gives -1 and is skipped.
  const int previous = currentBuildingIndex == 0 ? count - 1 : currentBuildingIndex - 1;
  if (previous >= 0 && markets[static_cast<size_t>(previous)]) markets[static_cast<size_t>(previous)]->SetActive(false);
  ShowMarket(currentBuildingIndex);
  if (buildingsAnimator) buildingsAnimator->SetTrigger(kUpgradeTrigger);
  // Tagged with this component so that KillTarget in ResetBox cancels a pending return.
  engine::Tweens::DelayedCall(*this, kUpgradeSeconds, [this] { ResetAfterUpgrade(); }).SetTarget(this);
}

void Overworld::ResetAfterUpgrade() {
  SetStepsShown(true);
  TurnCamera(cameraResetPosition, cameraResetRotation, FieldOfView(portraitFieldOfView, landscapeFieldOfView), true);
}

// Position, rotation and field of view run over the same duration, so Play appears as the whole
// move ends. The tweens belong to the transform and to the camera, which is why ResetBox kills
// both targets.
void Overworld::TurnCamera(const engine::Vector3& position, const engine::Vector3& euler, float fieldOfView,
                           bool showPlay) {
  if (!currentRenderCamera) return;
  engine::Camera* camera = currentRenderCamera.get();
  engine::Tweens::Move(camera->transform(), position, cameraTransitionDuration);
  engine::Tweens::To(camera, [camera] { return camera->fieldOfView; }, [camera](float v) { camera->fieldOfView = v; },
                     fieldOfView, cameraTransitionDuration);
  engine::Tween turn = engine::Tweens::Rotate(camera->transform(), euler, cameraTransitionDuration);
  if (showPlay)
    turn.OnComplete([] {
      if (OverworldPanel* panel = OverworldPanel::Find()) panel->ShowPlayButton(true);
    });
}

// A square screen, or a missing camera, counts as landscape.
float Overworld::FieldOfView(float portrait, float landscape) const {
  return currentRenderCamera && currentRenderCamera->aspect() < 1 ? portrait : landscape;
}

void Overworld::SetStepsShown(bool shown) {
  for (const auto& cell : hexes)
    if (cell) cell->SetStepShown(shown);
  for (const auto& stone : lastRoad)
    if (stone) stone->gameObject().SetActive(shown);
}

// Stops the map's own tweens only: the level Play has just built animates too. The tiles' tweens
// go with the tiles.
void Overworld::ResetBox() {
  engine::Tweens::KillTarget(*this);
  for (const auto& stone : lastRoad)
    if (stone) engine::Tweens::KillTarget(*stone->material());
  if (currentRenderCamera) {
    engine::Tweens::KillTarget(currentRenderCamera->transform());
    engine::Tweens::KillTarget(*currentRenderCamera);
    // The tweens are stopped first, or they would pull the camera away again. The pose is restored
    // before SetOverworld, which would otherwise record a half-finished turn as the resting pose.
    currentRenderCamera->transform().SetPositionAndRotation(cameraResetPosition, engine::EulerDegrees(cameraResetRotation));
  }
  ClearTiles();
  SetOverworld();
}

void Overworld::ClearTiles() {
  // The opening routine walks hexes between waits, so it ends before the tiles are destroyed.
  StopRoutine(opening_);
  for (const auto& cell : hexes)
    if (cell) engine::Destroy(&cell->gameObject());
  hexes.clear();
}

void Overworld::CloseAllCameras() {
  for (const auto& camera : renderCameras)
    if (camera) camera->SetEnabled(false);
}

// The map's cameras draw together: the tiles' view leaves the top strip (day, money) to the others.
void Overworld::FrameForScreen() {
  for (const auto& camera : renderCameras)
    if (camera) camera->SetEnabled(true);
  if (!currentRenderCamera) return;
  currentRenderCamera->SetEnabled(true);
  // Chosen at each opening from the present screen shape, which also undoes the narrower angle of
  // the upgrade view.
  currentRenderCamera->fieldOfView = FieldOfView(portraitFieldOfView, landscapeFieldOfView);
}

void Overworld::ShowMap() {
  if (auto* menus = Pelko::UI::MenuManager::Instance()) menus->SwitchPanel<OverworldPanel>();
}

void Overworld::OnLevelEnded(int level, bool won) {
  const int count = ReadCycle().count;
  // Only a win at the end of a cycle counts: with nine sub-games, levels 9 and 18 pass and level
  // 10 does not.
  if (!won || count == 0 || level % count != 0) return;
  showAfterCycle_ = true;
  wonCycleIn_ = ISubGame::Current();
}

// The map follows a completed cycle once the next level stands, so the win's panels come first.
void Overworld::Update() {
  if (!showAfterCycle_) return;
  ISubGame* now = ISubGame::Current();
  // The sub-game that was just won is still current for a while, so the map waits until a
  // different one has taken its place.
  if (!now || now == wonCycleIn_.get()) return;
  showAfterCycle_ = false;
  ShowMap();
}

}  // namespace Pelko::Runtime

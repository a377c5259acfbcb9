#pragma once

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/assets/method_table.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "overworld/overworld_hex.h"

namespace Pelko::Runtime {

class ISubGame;

// The hex path of the current cycle of sub-games, one tile per entry of the sub-games list,
// ending at the market building that is upgraded after every completed cycle.
class Overworld : public engine::Component {
 public:
  static constexpr float kCameraDelaySeconds = 0.5f;
  static constexpr float kCameraMoveSeconds = 1;
  static constexpr float kCameraBehindTile = 10;
  static constexpr float kTileStepSeconds = 0.3f;
  static constexpr float kLastRoadStoneSeconds = 0.2f;
  static constexpr float kUpgradeSeconds = 3;
  static constexpr float kFirstTileZ = -9;
  static constexpr float kBuildingBeyondLastTile = 12;
  static constexpr float kUpgradeViewBehindBuilding = 40;
  static constexpr const char* kUpgradeTrigger = "Upgrade";
  // The level at which the last upgrade was prepared, so a cycle prepares one.
  static constexpr const char* kUpgradePreparedLevelKey = "OverworldUpgradePreparedLevel";

  void Reflect(engine::FieldVisitor& v) override;
  static void ReflectMethods(engine::MethodTable& m);
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  static Overworld* current();
  // (level - 1) mod count, never negative; 0 without sub-games.
  static int CurrentIndex(int level, int count);
  static int DayNumber(int level, int count);
  // The decoration template of a sub-games entry, by the entry's object name.
  const std::string& DecorationFor(const std::string& entryName) const;

  void SetOverworld();
  // Builds the map unless it shows the current cycle already.
  void EnsureBuilt();
  void OpenAnimation();
  void UpgradeMarket();
  void ResetBox();
  int GetCurrentSubGameIndex() const;
  void ResetAfterUpgrade();
  void CloseAllCameras();
  // The HUD's map button: the overworld panel in place of the others.
  void ShowMap();

  int currentBuildingIndex = 0;
  int currentBuildingColorIndex = 0;
  std::vector<engine::Ref<OverworldHex>> hexes;
  engine::Ref<engine::Animator> buildingsAnimator;
  std::string hex;
  std::string cartHex, sweepHex, shelfHex, vegHex, shopHex, cleanHex, mergeHex, serviceHex, pyramidHex;
  engine::Ref<engine::GameObject> buildingHolder;
  engine::Ref<engine::GameObject> roadHolder;
  std::vector<engine::Ref<engine::GameObject>> markets;
  std::vector<engine::Ref<engine::MeshRenderer>> lastRoad;
  std::vector<engine::Color> buildingColors;
  float hexOffsetX = 4;
  float hexOffsetZ = 4;
  engine::Ref<engine::Camera> currentRenderCamera;
  engine::Ref<engine::GameObject> upgradeCameraTransform;
  engine::Vector3 upgradeCameraPosition{0, 0, 0};
  engine::Vector3 upgradeCameraRotation{0, 0, 0};
  engine::Vector3 cameraResetPosition{0, 0, 0};
  engine::Vector3 cameraResetRotation{0, 0, 0};
  float cameraTransitionDuration = 0.5f;
  std::vector<engine::Ref<engine::Camera>> renderCameras;
  // The overworld camera's vertical field of view for a tall and for a wide screen.
  float portraitFieldOfView = 60;
  float landscapeFieldOfView = 35;
  // Narrower at the market, which stands far from the upgrade view.
  float upgradePortraitFieldOfView = 30;
  float upgradeLandscapeFieldOfView = 18;

 private:
  struct Cycle {
    int count = 0;
    int level = 1;
    int cur = 0;
  };
  Cycle ReadCycle() const;
  void BuildTile(int i, const Cycle& cycle);
  void PlaceUpgradeView();
  void ShowMarket(int index);
  const engine::MaterialPtr& ColorMaterial(int index);
  engine::Routine OpeningSequence(int cur);
  void LastRoadHighLight();
  void PrepareUpgradeIndices();
  void ShowUpgradeView();
  void SetStepsShown(bool shown);
  void ClearTiles();
  void FrameForScreen();
  void TurnCamera(const engine::Vector3& position, const engine::Vector3& euler, float fieldOfView, bool showPlay);
  float FieldOfView(float portrait, float landscape) const;
  void OnLevelEnded(int level, bool won);

  std::vector<engine::MaterialPtr> colorMaterials_;
  engine::RoutineHandle opening_{};
  // Set by a win that completes a cycle; the map shows once the next level is built.
  engine::Ref<ISubGame> wonCycleIn_;
  bool showAfterCycle_ = false;
  int builtCycleStart_ = -1;
};

}  // namespace Pelko::Runtime

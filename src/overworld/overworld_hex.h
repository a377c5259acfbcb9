#pragma once

#include <vector>

#include "engine/core/object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/tween/animation_curve.h"

namespace Pelko::Runtime {

// One tile of the overworld path: closed until its sub-game is reached, then its decoration.
class OverworldHex : public engine::Component {
 public:
  static constexpr float kStoneFadeSeconds = 0.1f;
  static constexpr float kPopSeconds = 0.3f;
  static constexpr engine::Color kStoneOff{0.5f, 0.5f, 0.5f, 1};

  void Reflect(engine::FieldVisitor& v) override;

  void SetHex(const engine::GameObject& decoration, int tileIndex, int levelIndex);
  void OpenAnimation(int cur);
  // Tiles and road hidden during the upgrade view, and shown again after it.
  void SetStepShown(bool shown);

  engine::AnimationCurve curve;
  engine::Ref<engine::GameObject> closed;
  engine::Ref<engine::GameObject> open;
  engine::Ref<engine::TextMesh3D> levelText;
  int index = 0;
  bool isOpen = false;
  engine::Ref<engine::GameObject> roadHolder;
  engine::Ref<engine::GameObject> numberHolder;
  std::vector<engine::Ref<engine::MeshRenderer>> road;
  engine::Ref<engine::MeshRenderer> hexOutlineMesh;
  engine::Color outlineColor{1, 0.8f, 0.3f, 1};

 private:
  void ShowOpen();
  void SetRim(const engine::Color& color);
};

}  // namespace Pelko::Runtime

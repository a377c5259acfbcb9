/*
 * Checks the strips that line and trail renderers build for a given camera. The fixture keeps a
 * Runtime alive and places one camera; Collect() asks a drawable for its draw items as that camera
 * sees it, and the tests then read the mesh data directly instead of rendering pixels. The trail
 * test also steps the runtime, since a trail gains and loses points as time passes.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

class Lines : public ::testing::Test {
 protected:
  Runtime runtime;
  Camera* cam = nullptr;
  void SetUp() override {
    // Created here and not in a member initialiser, so the Runtime member already exists when the
    // first object is made.
    cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -10});
  }
  DrawList Collect(Drawable& d) {
    DrawList list;
    d.Collect(RenderView::Of(*cam), list);
    return list;
  }
};

TEST_F(Lines, StripFacesTheCameraWithWidthsAndColoursBlendedAlongIt) {
  auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
  line->SetPositions({{-1, 0, 0}, {0, 0, 0}, {1, 0, 0}});
  line->startWidth = 0.2f;
  line->endWidth = 0.6f;
  line->endColor = Color(0, 0, 0, 1);
  const DrawList list = Collect(*line);
  ASSERT_EQ(list.items().size(), 1u);
  const Mesh& m = *list.items()[0].mesh;
  // Two vertices per point give 3 * 2 = 6, and two triangles for each of the two segments give 12
  // indices. Vertices 2 and 3 are therefore the pair at the middle point.
  ASSERT_EQ(m.positions.size(), 6u);
  EXPECT_EQ(m.indices.size(), 12u);
  EXPECT_EQ(list.items()[0].pass, DrawPass::Effects);
  // Middle point: width 0.4 across y (perpendicular to the line and to the view), grey.
  EXPECT_NEAR(glm::length(m.positions[2] - m.positions[3]), 0.4f, 1e-5f);
  EXPECT_NEAR(std::abs(m.positions[2].y), 0.2f, 1e-5f);
  EXPECT_NEAR(m.positions[2].z, 0, 1e-5f);
  EXPECT_EQ(m.colors[2], Color(0.5f, 0.5f, 0.5f, 1));
}

TEST_F(Lines, LocalSpaceLineFollowsItsObjectAndGlowAddsAHaloUnderIt) {
  auto* glow = GameObject::Create("beam")->AddComponent<GlowLine>();
  glow->useWorldSpace = false;
  glow->SetPositions({{0, 0, 0}, {1, 0, 0}});
  glow->transform().SetPosition({0, 3, 0});
  const DrawList list = Collect(*glow);
  ASSERT_EQ(list.items().size(), 2u);
  EXPECT_EQ(list.items()[0].material->blendMode, BlendMode::Additive);
  EXPECT_NEAR(list.items()[1].mesh->bounds().center.y, 3, 1e-5f);
  // Item 0 is the halo and item 1 the line itself; the order matters because the halo has to be
  // drawn first to lie underneath.
  EXPECT_GT(list.items()[0].mesh->bounds().size().y, list.items()[1].mesh->bounds().size().y * 3);
}

TEST_F(Lines, TrailLaysPointsAsItMovesAndForgetsOldOnes) {
  GameObject* mover = GameObject::Create("mover");
  auto* trail = mover->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  trail->minVertexDistance = 0.5f;
  // The mover covers 0.25 units per step, so x runs from 0 to 1.75 and points fall at 0, 0.5, 1
  // and 1.5.
  for (int i = 0; i < 8; ++i) {
    mover->transform().SetPosition({i * 0.25f, 0, 0});
    runtime.Step(0.0625);
  }
  EXPECT_EQ(trail->positionCount(), 4) << "a point every 0.5 units of travel";
  EXPECT_EQ(trail->GetPosition(3), Vector3(1.5f, 0, 0));
  // Nine steps are 0.5625 s, just over the trail's 0.5 s, so even the newest point laid while
  // moving has expired.
  for (int i = 0; i < 9; ++i) runtime.Step(0.0625);
  EXPECT_EQ(trail->positionCount(), 1) << "points fade out after `time` seconds; the head stays";
  EXPECT_TRUE(Collect(*trail).items().empty()) << "one point draws nothing";
  trail->emitting = false;
  // The jump to x = 5 is far beyond minVertexDistance, so a count of 0 shows both that no point is
  // added with emitting off and that the head is no longer kept.
  mover->transform().SetPosition({5, 0, 0});
  for (int i = 0; i < 9; ++i) runtime.Step(0.0625);
  EXPECT_EQ(trail->positionCount(), 0);
}

}  // namespace
}  // namespace engine

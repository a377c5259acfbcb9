#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_effects.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

class DrawLists : public ::testing::Test {
 protected:
  void SetUp() override {
    cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -10});
  }
  MeshRenderer* Box(const char* name, float z, const MaterialPtr& m, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition({0, 0, z});
    go->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Box});
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(m);
    return r;
  }
  DrawList Collect() {
    DrawList list;
    RenderWorld::Current()->Collect(RenderView::Of(*cam), list);
    list.Sort();
    return list;
  }
  static MaterialPtr Make(const char* name, BlendMode blend = BlendMode::Opaque) {
    auto m = std::make_shared<Material>(name);
    m->blendMode = blend;
    return m;
  }

  Runtime runtime;
  Camera* cam = nullptr;
};

TEST_F(DrawLists, OpaqueGroupedByMaterialNearestFirstThenTransparentBackToFront) {
  const MaterialPtr red = Make("red"), blue = Make("blue"), glass = Make("glass", BlendMode::Transparent);
  Box("red far", 8, red);
  Box("blue near", 1, blue);
  Box("red near", 2, red);
  Box("glass near", 0, glass);
  Box("glass far", 6, glass);
  Box("blue far", 9, blue);
  const DrawList list = Collect();
  ASSERT_EQ(list.items().size(), 6u);
  std::vector<std::pair<const Material*, float>> got;
  for (const DrawItem& i : list.items()) got.emplace_back(i.material, i.viewDepth);
  const std::vector<std::pair<const Material*, float>> want = {
      {blue.get(), 11}, {blue.get(), 19}, {red.get(), 12}, {red.get(), 18}, {glass.get(), 16}, {glass.get(), 10}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(list.Count(DrawPass::Transparent), 2u) << "a transparent material moves its items to that pass";
}

TEST_F(DrawLists, CullingMaskHidesLayersAndDisabledRenderersDrawNothing) {
  const MaterialPtr m = Make("m");
  Box("default", 0, m);
  Box("ui only", 0, m, 5);
  MeshRenderer* off = Box("off", 0, m);
  off->SetEnabled(false);
  EXPECT_EQ(Collect().items().size(), 2u);
  cam->cullingMask = ~(1 << 5);
  EXPECT_EQ(Collect().items().size(), 1u);
  off->SetEnabled(true);
  off->gameObject().SetActive(false);
  EXPECT_EQ(Collect().items().size(), 1u);
}

TEST_F(DrawLists, MeshesOutsideTheViewAreLeftOut) {
  const MaterialPtr m = Make("m");
  Box("ahead", 0, m);
  Box("behind", -20, m);
  Box("far beyond", 2000, m);
  MeshRenderer* side = Box("beside", 0, m);
  side->transform().SetPosition({40, 0, 0});
  EXPECT_EQ(Collect().items().size(), 1u);
  side->transform().SetPosition({3.7f, 0, 0});  // centre just outside the portrait view, a corner in it
  EXPECT_EQ(Collect().items().size(), 2u);
}

TEST_F(DrawLists, WorldTextOutsideTheViewIsLeftOut) {
  const auto label = [](const char* name, const Vector3& at) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    go->AddComponent<TextMesh3D>()->text = "Price 1.99";
  };
  label("ahead", {0, 0, 0});
  label("behind", {0, 0, -20});
  label("beside", {40, 0, 0});
  label("far beyond", {0, 0, 2000});
  const DrawList list = Collect();
  ASSERT_EQ(list.items().size(), 1u);
  EXPECT_EQ(list.items()[0].viewDepth, 10);
}

// A round mesh far off or small on screen is drawn with one of its coarse versions; near, in full. The
// pixel span follows the projection: distance for perspective, the view's size for orthographic.
TEST_F(DrawLists, SmallOnScreenMeansTheCoarseMesh) {
  GameObject* ball = GameObject::Create("ball");
  ball->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Sphere});
  ball->AddComponent<MeshRenderer>();
  const Mesh* full = ball->GetComponent<MeshFilter>()->mesh();
  ASSERT_NE(full->coarse, nullptr);
  struct Case {
    bool orthographic;
    float size;  // field of view or orthographic half height
    float distance;
    bool coarse;
  };
  const Case cases[] = {{false, 60, 3, false}, {false, 60, 60, true}, {false, 5, 60, false},
                        {true, 2, 10, false},  {true, 80, 10, true}};
  for (const Case& c : cases) {
    cam->orthographic = c.orthographic;
    cam->fieldOfView = c.size;
    cam->orthographicSize = c.size;
    cam->transform().SetPosition({0, 0, -c.distance});
    const DrawList list = Collect();
    ASSERT_EQ(list.items().size(), 1u);
    const Mesh* drawn = list.items()[0].mesh;
    bool inChain = false;
    for (const Mesh* m = full->coarse.get(); m; m = m->coarse.get()) inChain = inChain || m == drawn;
    EXPECT_EQ(c.coarse ? inChain : drawn == full, true)
        << (c.orthographic ? "orthographic " : "perspective ") << c.size << " at " << c.distance;
  }
  const RenderView view = RenderView::Of(*cam);
  EXPECT_NEAR(view.PixelsAcross({0, 0, 0}, 80), float(cam->pixelHeight()), 1e-2f)
      << "a sphere as tall as the orthographic view spans its height";
}

TEST_F(DrawLists, OutlineAddsAShellForEveryMeshBelowItAndBulgeInflates) {
  const MaterialPtr m = Make("m");
  MeshRenderer* parent = Box("good", 0, m);
  GameObject* child = runtime.scenes().activeScene().Create("label", &parent->transform());
  child->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Quad});
  child->AddComponent<MeshRenderer>()->SetSharedMaterial(m);
  auto* outline = parent->gameObject().AddComponent<Outline>();
  outline->color = {1, 1, 0, 1};
  outline->width = 4;
  DrawList list = Collect();
  ASSERT_EQ(list.items().size(), 4u);
  EXPECT_TRUE(list.items()[2].outline && list.items()[3].outline) << "shells draw after the opaque items";
  EXPECT_EQ(list.items()[3].outlineColor, Color(1, 1, 0, 1));
  EXPECT_EQ(list.items()[3].outlineWidth, 4);

  outline->width = 0;
  EXPECT_EQ(Collect().items().size(), 2u) << "width 0 hides the outline";
  outline->SetEnabled(false);
  outline->width = 4;
  EXPECT_EQ(Collect().items().size(), 2u);

  parent->gameObject().AddComponent<MeshBulge>()->factor = 0.25f;
  const DrawList bulged = Collect();
  for (const DrawItem& i : bulged.items()) EXPECT_EQ(i.inflate, 0.25f);
}

TEST_F(DrawLists, CameraViewportRectAndTargetTextureSetItsPixels) {
  const int savedWidth = Screen::width(), savedHeight = Screen::height();
  Screen::SetSize(800, 600);
  cam->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(cam->pixelWidth(), 400);
  EXPECT_EQ(cam->pixelRect(), (Rect{400, 0, 400, 600}));
  const Ray ray = cam->ScreenPointToRay({600, 300});  // the middle of its half
  EXPECT_NEAR(ray.direction.x, 0, 1e-5f);
  EXPECT_NEAR(ray.direction.z, 1, 1e-5f);
  const Vector3 back = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(back.x, 600, 1e-3f);

  RenderTexture target(256, 128);
  cam->SetTargetTexture(&target);
  EXPECT_EQ(cam->pixelWidth(), 128);
  EXPECT_EQ(cam->pixelHeight(), 128);
  {
    RenderTexture gone(8, 8);
    cam->SetTargetTexture(&gone);
  }
  EXPECT_EQ(cam->targetTexture(), nullptr) << "a destroyed texture reads as none";
  EXPECT_EQ(cam->pixelHeight(), 600);
  Screen::SetSize(savedWidth, savedHeight);
}

}  // namespace
}  // namespace engine

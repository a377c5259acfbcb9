/*
 * Checks what a camera's draw list holds after a scene is collected: which meshes and texts get
 * in, in what order, and with which depth, material and effect values. Most tests build objects
 * through the fixture, collect a sorted list and compare its items, often changing the scene or
 * camera and collecting again. One test fills a list by hand to check the sort alone, and the last
 * checks the camera's pixel geometry with no list. The camera is shared by a test and the fixture,
 * so a setting changed on it holds for the later collections of that test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/mesh_effects.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// GoogleTest makes a new fixture for each test, so objects and camera settings do not carry over.
// The runtime is a member and is therefore built before SetUp creates the first object.
class DrawLists : public ::testing::Test {
 protected:
  // The camera stands at z = -10 and looks along +z. View depth is measured along that axis, so an
  // object at z has depth z + 10: a box at z = 8 is expected at 18.
  void SetUp() override {
    cam = GameObject::Create("cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -10});
  }
  // Returns the renderer because tests go on to move, disable or hide the box through it.
  MeshRenderer* Box(const char* name, float z, const MaterialPtr& m, int layer = 0) {
    GameObject* go = GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition({0, 0, z});
    go->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Box});
    auto* r = go->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(m);
    return r;
  }
  // The view is taken from the camera anew on each call, so a change of mask, position or
  // projection counts from the next list on. Collecting and sorting are separate steps, and the
  // tests that read items by index rely on the sort here.
  DrawList Collect() {
    DrawList list;
    RenderWorld::Current()->Collect(RenderView::Of(*cam), list);
    list.Sort();
    return list;
  }
  // The name is only a label: the tests tell materials apart by pointer, so two calls give two
  // materials even with equal names.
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
  // Blue leads because its nearest box, at 11, is nearer than red's nearest, at 12, though blue's
  // other box at 19 is the farthest of all. The glass boxes come last and run from 16 down to 10,
  // although the one at 10 is the nearest box in the scene.
  const std::vector<std::pair<const Material*, float>> want = {
      {blue.get(), 11}, {blue.get(), 19}, {red.get(), 12}, {red.get(), 18}, {glass.get(), 16}, {glass.get(), 10}};
  EXPECT_EQ(got, want);
  EXPECT_EQ(list.Count(DrawPass::Transparent), 2u) << "a transparent material moves its items to that pass";
}

// Within a material, copies of one mesh stay together, the group with the nearest copy first;
// blended items go by sorting order before depth; equal items keep the order they were added in.
TEST_F(DrawLists, SortGroupsMeshesWithinAMaterialAndKeepsTiesInOrder) {
  const MaterialPtr m = Make("m"), glass = Make("glass", BlendMode::Transparent);
  const MeshPtr a = Primitives::Get({PrimitiveShape::Box}), b = Primitives::Get({PrimitiveShape::Quad});
  DrawList list;
  // Fills only the fields the sort is tested on. The items hold raw pointers, so the meshes and
  // materials above must outlive the list.
  const auto add = [&](const MeshPtr& mesh, const MaterialPtr& mat, float depth, int order = 0) {
    DrawItem i;
    i.mesh = mesh.get();
    i.submesh = mesh->GetSubMesh(0);
    i.material = mat.get();
    i.viewDepth = depth;
    i.sortingOrder = order;
    list.Add(i);
  };
  // The box mesh has copies at 5 and 1, the quad two at 3. The box group goes first on the
  // strength of its copy at 1, which brings the box at 5 ahead of both quads at 3.
  add(a, m, 5);
  add(b, m, 3);
  add(a, m, 1);
  // The order value 7 also tells the two quads apart in the result, as mesh and depth are equal.
  add(b, m, 3, 7);  // the same depth as the other quad: stays after it
  // Order 0 comes first, here the item at depth 9. The two with order 1 follow, farther first: 4,
  // then 2.
  add(a, glass, 2, 1);
  add(a, glass, 9, 0);
  add(b, glass, 4, 1);
  list.Sort();
  std::vector<std::tuple<const Mesh*, float, int>> got;
  for (const DrawItem& i : list.items()) got.emplace_back(i.mesh, i.viewDepth, i.sortingOrder);
  const std::vector<std::tuple<const Mesh*, float, int>> want = {{a.get(), 1, 0}, {a.get(), 5, 0}, {b.get(), 3, 0},
                                                                 {b.get(), 3, 7}, {a.get(), 9, 0}, {b.get(), 4, 1},
                                                                 {a.get(), 2, 1}};
  EXPECT_EQ(got, want);
}

TEST_F(DrawLists, CullingMaskHidesLayersAndDisabledRenderersDrawNothing) {
  const MaterialPtr m = Make("m");
  Box("default", 0, m);
  Box("ui only", 0, m, 5);
  MeshRenderer* off = Box("off", 0, m);
  off->SetEnabled(false);
  EXPECT_EQ(Collect().items().size(), 2u);
  // Clears bit 5 alone, so the box on layer 5 drops out and the one on layer 0 stays.
  cam->cullingMask = ~(1 << 5);
  EXPECT_EQ(Collect().items().size(), 1u);
  off->SetEnabled(true);
  // The renderer itself is enabled again by now, so only its inactive object can keep the box out.
  off->gameObject().SetActive(false);
  EXPECT_EQ(Collect().items().size(), 1u);
}

// Each box left out fails in a different direction: one is at depth -10, one at depth 2010, and
// one 40 units to the side at the same depth as the visible box.
TEST_F(DrawLists, MeshesOutsideTheViewAreLeftOut) {
  const MaterialPtr m = Make("m");
  Box("ahead", 0, m);
  Box("behind", -20, m);
  Box("far beyond", 2000, m);
  MeshRenderer* side = Box("beside", 0, m);
  side->transform().SetPosition({40, 0, 0});
  EXPECT_EQ(Collect().items().size(), 1u);
  // Guards against culling by the centre alone, which would make boxes vanish at the edge while
  // part of them still shows.
  side->transform().SetPosition({3.7f, 0, 0});  // centre just outside the portrait view, a corner in it
  EXPECT_EQ(Collect().items().size(), 2u);
}

// Text has its own component and no mesh filter, so its culling is checked apart from that of the
// boxes, in the same four positions.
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
  // The cases below that want a coarse mesh mean nothing without a chain to search, so the test
  // stops here if there is none.
  ASSERT_NE(full->coarse, nullptr);
  struct Case {
    bool orthographic;
    float size;  // field of view or orthographic half height
    float distance;
    bool coarse;
  };
  // The visible extent decides, not distance alone. At distance 60 a field of view of 60 degrees
  // spans 2 * 60 * tan(30°), about 69 units, while 5 degrees spans about 5, so the same ball fills
  // far more of the picture and keeps its full mesh. The orthographic pair share one distance and
  // differ only in view height, 4 against 160 units.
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
    // Walks the linked coarse versions and accepts whichever was chosen, so the test does not
    // depend on the exact pixel limits between levels.
    for (const Mesh* m = full->coarse.get(); m; m = m->coarse.get()) inChain = inChain || m == drawn;
    EXPECT_EQ(c.coarse ? inChain : drawn == full, true)
        << (c.orthographic ? "orthographic " : "perspective ") << c.size << " at " << c.distance;
  }
  // The camera still has the settings of the last case: orthographic with half height 80. A sphere
  // of radius 80 is 160 units tall, exactly the height of that view.
  const RenderView view = RenderView::Of(*cam);
  EXPECT_NEAR(view.PixelsAcross({0, 0, 0}, 80), float(cam->pixelHeight()), 1e-2f)
      << "a sphere as tall as the orthographic view spans its height";
}

TEST_F(DrawLists, OutlineAddsAShellForEveryMeshBelowItAndBulgeInflates) {
  const MaterialPtr m = Make("m");
  MeshRenderer* parent = Box("good", 0, m);
  // The quad hangs below the box, and the outline goes on the box only. The list must then hold
  // four items: two meshes and a shell for each.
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
  // The width is set back to 4 so that only the disabled state can be what hides the shells.
  outline->width = 4;
  EXPECT_EQ(Collect().items().size(), 2u);

  // The outline is still disabled, so the list holds the two meshes alone. The child's quad must
  // carry the factor too, though the bulge sits on its parent.
  parent->gameObject().AddComponent<MeshBulge>()->factor = 0.25f;
  const DrawList bulged = Collect();
  for (const DrawItem& i : bulged.items()) EXPECT_EQ(i.inflate, 0.25f);
}

// Renderers keep what they found and worked out from one frame to the next; any change must still
// show in the very next list.
TEST_F(DrawLists, EveryChangeShowsInTheNextFramesList) {
  const MaterialPtr shared = Make("shared"), other = Make("other");
  // Layer 5 is hidden for the whole test, so the two layer cases can move the box out of sight and
  // into it.
  cam->cullingMask = ~(1 << 5);
  // Plain pointers into the scene of one case. After a change that destroys an object its pointer
  // must not be followed, which is why the checks for those cases look at the list only.
  struct Stage {
    GameObject* root;
    GameObject* holder;  // the box's parent
    GameObject* box;
    MeshRenderer* renderer;
    MeshFilter* filter;
  };
  // A mesh of one triangle whose corners the change moves.
  const auto triangle = [](float x) {
    auto mesh = std::make_shared<Mesh>();
    mesh->positions = {{x, 0, 0}, {x, 1, 0}, {x + 1, 0, 0}};
    mesh->normals.assign(3, {0, 0, -1});
    mesh->indices = {0, 1, 2};
    // Culling goes by the bounds, so they must match the positions before the mesh is used.
    mesh->RecalculateBounds();
    return mesh;
  };
  const auto shells = [](const DrawList& l) {
    return std::count_if(l.items().begin(), l.items().end(), [](const DrawItem& i) { return i.outline; });
  };
  // A change is made after lists have already been collected, and the check then judges the first
  // list collected after it.
  struct Case {
    const char* what;
    std::function<void(Stage&)> change;
    std::function<bool(const DrawList&, const Stage&)> shows;
    std::function<void(Stage&)> before = nullptr;  // run before the frames that fill the caches
  };
  // Unless a case prepares otherwise, it starts with one opaque box in view at depth 10. Moving
  // the box to z = 3 must therefore give depth 13, and moving its parent to z = 5 depth 15.
  const Case cases[] = {
      {"moved", [](Stage& s) { s.box->transform().SetPosition({0, 1, 3}); },
       [](const DrawList& l, const Stage&) { return l.items().size() == 1 && l.items()[0].viewDepth == 13; }},
      {"parent moved", [](Stage& s) { s.holder->transform().SetPosition({0, 0, 5}); },
       [](const DrawList& l, const Stage&) { return l.items().size() == 1 && l.items()[0].viewDepth == 15; }},
      {"moved out of view", [](Stage& s) { s.box->transform().SetPosition({40, 0, 0}); },
       [](const DrawList& l, const Stage&) { return l.items().empty(); }},
      {"parent moved it out of view", [](Stage& s) { s.holder->transform().SetPosition({40, 0, 0}); },
       [](const DrawList& l, const Stage&) { return l.items().empty(); }},
      {"given a new parent",
       [](Stage& s) {
         GameObject* away = s.root->scene().Create("away", &s.root->transform());
         away->transform().SetPosition({40, 0, 0});
         // Passing false keeps the local position, so the box lands at x = 40 with its new parent.
         // Were the world position kept, it would stay in view and the list would not be empty.
         s.box->transform().SetParent(&away->transform(), false);
       },
       [](const DrawList& l, const Stage&) { return l.items().empty(); }},
      {"shared material recoloured", [&](Stage&) { shared->SetColor({1, 0, 0, 1}); },
       [](const DrawList& l, const Stage&) { return l.items().size() == 1 && l.items()[0].material->color() == Color(1, 0, 0, 1); }},
      {"own material recoloured", [](Stage& s) { s.renderer->material()->SetColor({0, 1, 0, 1}); },
       [](const DrawList& l, const Stage&) { return l.items().size() == 1 && l.items()[0].material->color() == Color(0, 1, 0, 1); }},
      {"material swapped", [&](Stage& s) { s.renderer->SetSharedMaterial(other); },
       [&](const DrawList& l, const Stage&) { return l.items().size() == 1 && l.items()[0].material == other.get(); }},
      {"material made transparent", [&](Stage&) { shared->blendMode = BlendMode::Transparent; },
       [](const DrawList& l, const Stage&) { return l.Count(DrawPass::Transparent) == 1; }},
      {"hidden", [](Stage& s) { s.box->SetActive(false); }, [](const DrawList& l, const Stage&) { return l.items().empty(); }},
      {"parent hidden", [](Stage& s) { s.holder->SetActive(false); },
       [](const DrawList& l, const Stage&) { return l.items().empty(); }},
      {"renderer disabled", [](Stage& s) { s.renderer->SetEnabled(false); },
       [](const DrawList& l, const Stage&) { return l.items().empty(); }},
      {"moved to a layer the camera leaves out", [](Stage& s) { s.box->SetLayer(5); },
       [](const DrawList& l, const Stage&) { return l.items().empty(); }},
      {"moved to a layer the camera films", [](Stage& s) { s.box->SetLayer(0); },
       [](const DrawList& l, const Stage&) { return l.items().size() == 1; }, [](Stage& s) { s.box->SetLayer(5); }},
      {"object destroyed", [](Stage& s) { Destroy(s.box); }, [](const DrawList& l, const Stage&) { return l.items().empty(); }},
      {"mesh filter destroyed", [](Stage& s) { Destroy(s.filter); },
       [](const DrawList& l, const Stage&) { return l.items().empty(); }},
      {"shape changed", [](Stage& s) { s.filter->shape = "cylinder"; },
       [](const DrawList& l, const Stage&) { return l.items().size() == 1 && l.items()[0].mesh->name == "cylinder"; }},
      {"size changed", [](Stage& s) { s.filter->size = {1, 5, 1}; },
       [](const DrawList& l, const Stage& s) { return l.items().size() == 1 && l.items()[0].mesh == s.filter->mesh(); }},
      {"mesh edited into view",
       [](Stage& s) {
         // The filter hands out a const mesh, hence the cast. The edit is made in place and the
         // mesh object stays the same, so comparing pointers cannot reveal it; the new bounds and
         // the change mark must.
         Mesh& m = const_cast<Mesh&>(*s.filter->mesh());
         m.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
         m.RecalculateBounds();
         m.MarkChanged();
       },
       [](const DrawList& l, const Stage&) { return l.items().size() == 1; },
       [&](Stage& s) { s.filter->SetMesh(triangle(40)); }},
      {"outline added above", [](Stage& s) { s.holder->AddComponent<Outline>(); },
       [&](const DrawList& l, const Stage&) { return l.items().size() == 2 && shells(l) == 1; }},
      {"outline added above while another is in use", [](Stage& s) { s.holder->AddComponent<Outline>(); },
       [&](const DrawList& l, const Stage&) { return l.items().size() == 2 && shells(l) == 1; },
       [](Stage& s) { s.root->scene().Create("elsewhere", &s.root->transform())->AddComponent<Outline>(); }},
      {"outline destroyed while another is in use", [](Stage& s) { Destroy(s.holder->GetComponent<Outline>()); },
       [&](const DrawList& l, const Stage&) { return l.items().size() == 1 && shells(l) == 0; },
       [](Stage& s) {
         // The second outline sits on an empty sibling and has no mesh below it. It keeps one
         // outline in the scene, so the shell must go even though outlines are still in use.
         s.holder->AddComponent<Outline>();
         s.root->scene().Create("elsewhere", &s.root->transform())->AddComponent<Outline>();
       }},
      {"bulge grown", [](Stage& s) { s.holder->GetComponent<MeshBulge>()->factor = 0.5f; },
       [](const DrawList& l, const Stage&) { return l.items().size() == 1 && l.items()[0].inflate == 0.5f; },
       [](Stage& s) { s.holder->AddComponent<MeshBulge>()->factor = 0.1f; }},
  };
  for (const Case& c : cases) {
    // The shared material outlives each case, and two of them alter it. Without this reset a
    // recoloured or transparent material would leak into the cases that follow.
    shared->SetColor(Color::White());
    shared->blendMode = BlendMode::Opaque;
    Stage s{};
    s.root = GameObject::Create("stage");
    s.holder = runtime.scenes().activeScene().Create("holder", &s.root->transform());
    s.box = runtime.scenes().activeScene().Create("box", &s.holder->transform());
    s.filter = s.box->AddComponent<MeshFilter>();
    s.filter->SetPrimitive({PrimitiveShape::Box});
    s.renderer = s.box->AddComponent<MeshRenderer>();
    s.renderer->SetSharedMaterial(shared);
    if (c.before) c.before(s);
    runtime.Step(1.0 / 60);
    // The first list lets the renderers store what they work out, and the second runs with that
    // already stored. Without these the change would be checked against a first collection, where
    // nothing could be out of date.
    Collect();
    Collect();
    c.change(s);
    runtime.Step(1.0 / 60);  // pending destroys go at the end of the frame
    EXPECT_TRUE(c.shows(Collect(), s)) << c.what;
    // Everything a case makes hangs below the root, so this removes it all at once. A box left
    // behind would add an item to the next case's list and break its count.
    runtime.DestroyNow(*s.root);
  }
}

TEST_F(DrawLists, CameraViewportRectAndTargetTextureSetItsPixels) {
  // The screen size is static and outlives the fixture, so it is put back at the end. The test
  // uses only EXPECT checks, which do not return early, so a failed one still reaches that line.
  const int savedWidth = Screen::width(), savedHeight = Screen::height();
  Screen::SetSize(800, 600);
  // The right half of the screen at full height: on 800 by 600 that starts at x = 400 and is 400
  // wide.
  cam->rect = {0.5f, 0, 0.5f, 1};
  EXPECT_EQ(cam->pixelWidth(), 400);
  EXPECT_EQ(cam->pixelRect(), (Rect{400, 0, 400, 600}));
  // Screen points count from the screen's corner, not the camera's: 400 + 400 / 2 = 600. The ray
  // through that point must run straight along the camera's axis.
  const Ray ray = cam->ScreenPointToRay({600, 300});  // the middle of its half
  EXPECT_NEAR(ray.direction.x, 0, 1e-5f);
  EXPECT_NEAR(ray.direction.z, 1, 1e-5f);
  // The origin lies on the camera's axis, so it must come back to the same x of 600.
  const Vector3 back = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(back.x, 600, 1e-3f);

  // With a target set, the rect is taken as a share of the texture: half of 256 gives 128, and the
  // full height is 128.
  RenderTexture target(256, 128);
  cam->SetTargetTexture(&target);
  EXPECT_EQ(cam->pixelWidth(), 128);
  EXPECT_EQ(cam->pixelHeight(), 128);
  {
    // The texture dies at the end of this block while the camera still refers to it. The camera
    // must then fall back to the screen, with its height of 600.
    RenderTexture gone(8, 8);
    cam->SetTargetTexture(&gone);
  }
  EXPECT_EQ(cam->targetTexture(), nullptr) << "a destroyed texture reads as none";
  EXPECT_EQ(cam->pixelHeight(), 600);
  Screen::SetSize(savedWidth, savedHeight);
}

}  // namespace
}  // namespace engine

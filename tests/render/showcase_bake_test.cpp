/*
 * Bakes the parts below a root object into one mesh with coarser levels, and checks the geometry,
 * the choice of level, what happens to the source objects and when the levels are made. Baking
 * disables the source renderers at once, but their objects go only when a frame is stepped, so
 * tests that step no frame can still read the parts afterwards. A level's arrays are filled by the
 * first call to Made(), so the tests call it before reading them and use made() to ask without
 * filling. The levels form a chain through coarse, finest first.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_world.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "showcase/static_batch.h"

namespace engine {
namespace {

// Adds a box 0.5 on a side as a child of root, with its position and scale taken in the root's
// space. Tests that want another shape replace the primitive afterwards, which has to happen
// before the bake reads it.
MeshRenderer* Part(GameObject& root, const char* name, const Vector3& at, const Vector3& scale, const Color& color) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&root.transform(), false);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalScale(scale);
  go->AddComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Box, {0.5f, 0.5f, 0.5f}});
  MeshRenderer* r = go->AddComponent<MeshRenderer>();
  r->material()->SetColor(color);
  return r;
}

TEST(ShowcaseBake, PlainPartsBecomeOneMeshInRootSpaceOthersKeepTheirDraws) {
  Runtime runtime;
  GameObject* root = GameObject::Create("cell");
  // Off the origin on purpose: a mesh baked in world space would have its centre at x 10 instead
  // of 0.
  root->transform().SetPosition({10, 0, 0});
  const Color red{1, 0, 0, 1}, green{0, 1, 0, 1};
  MeshRenderer* left = Part(*root, "left", {-1, 0, 0}, {1, 1, 1}, red);
  // The negative scale turns the triangles inside out, so the bake has to reverse their index
  // order to keep them facing outwards.
  MeshRenderer* mirrored = Part(*root, "mirrored", {1, 0, 0}, {-1, 1, 1}, green);
  MeshRenderer* glowing = Part(*root, "glowing", {0, 1, 0}, {1, 1, 1}, red);
  glowing->material()->SetColor("_EmissionColor", red);
  MeshRenderer* glass = Part(*root, "glass", {0, -1, 0}, {1, 1, 1}, red);
  glass->material()->blendMode = BlendMode::Transparent;

  // The result is the number of parts baked: the two plain ones of four.
  EXPECT_EQ(showcase::BakeStaticParts(*root), 2);
  EXPECT_FALSE(left->enabled());
  EXPECT_FALSE(mirrored->enabled());
  EXPECT_TRUE(glowing->enabled()) << "emission needs its own material";
  EXPECT_TRUE(glass->enabled()) << "so does blending";

  Transform* baked = root->transform().Find("Baked");
  ASSERT_NE(baked, nullptr);
  const Mesh& mesh = baked->GetComponent<MeshFilter>()->mesh()->Made();
  EXPECT_EQ(mesh.positions.size(), 2 * left->GetComponent<MeshFilter>()->mesh()->positions.size());
  EXPECT_NEAR(mesh.bounds().center.x, 0, 1e-5f) << "in the root's space, not the world's";
  // The box at x 1 is 0.5 wide and ends at 1.25, and the one at -1 mirrors it.
  EXPECT_NEAR(mesh.bounds().extents.x, 1.25f, 1e-5f);
  // The left box spans x -1.25 to -0.75 and the right one 0.75 to 1.25, so the sign of x tells
  // which part a vertex came from.
  for (size_t i = 0; i < mesh.positions.size(); ++i)
    EXPECT_EQ(mesh.colors[i], mesh.positions[i].x < 0 ? red : green) << "colour carried per vertex";
  // Front faces wind around their outward normals, the mirrored part's too.
  for (size_t i = 0; i < mesh.indices.size(); i += 3) {
    const Vector3 a = mesh.positions[mesh.indices[i]], b = mesh.positions[mesh.indices[i + 1]],
                  c = mesh.positions[mesh.indices[i + 2]];
    // The cross product follows the order of the indices, so it points against the stored normal
    // if a triangle is wound the wrong way.
    EXPECT_GT(glm::dot(glm::cross(b - a, c - a), mesh.normals[mesh.indices[i]]), 0) << "triangle " << i / 3;
  }
  // The sources are still there, since no frame has run; being disabled has to keep them out, and
  // the baked mesh itself must not be taken as a part.
  EXPECT_EQ(showcase::BakeStaticParts(*root), 0) << "nothing left to bake";
}

TEST(ShowcaseBake, RoundPartsBakeACoarseVersionTooWithTheSameBounds) {
  Runtime runtime;
  GameObject* root = GameObject::Create("cell");
  MeshRenderer* box = Part(*root, "box", {-1, 0, 0}, {1, 1, 1}, Color::White());
  MeshRenderer* ball = Part(*root, "ball", {1, 0, 0}, {1, 1, 1}, Color::White());
  ball->GetComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Sphere});
  ASSERT_EQ(showcase::BakeStaticParts(*root), 2);
  const Mesh& mesh = root->transform().Find("Baked")->GetComponent<MeshFilter>()->mesh()->Made();
  ASSERT_NE(mesh.coarse, nullptr);
  const Mesh& coarse = mesh.coarse->Made();
  const Mesh& boxMesh = *box->GetComponent<MeshFilter>()->mesh();
  const Mesh& ballMesh = *ball->GetComponent<MeshFilter>()->mesh();
  EXPECT_EQ(mesh.indices.size(), boxMesh.indices.size() + ballMesh.indices.size());
  // The box goes into the coarse level with its full index count; only the ball is swapped for its
  // coarser shape.
  EXPECT_EQ(coarse.indices.size(), boxMesh.indices.size() + ballMesh.coarse->indices.size());
  EXPECT_EQ(coarse.colors.size(), coarse.positions.size());
  // Changing level must not change the bounds, though the coarser ball has fewer vertices.
  EXPECT_NEAR(glm::distance(coarse.bounds().center, mesh.bounds().center), 0, 1e-4f);
  EXPECT_NEAR(glm::distance(coarse.bounds().extents, mesh.bounds().extents), 0, 1e-4f);
}

// Each baked level is made for a size on screen and takes every part at the detail that part
// would have at that size: a large part keeps its sides where a small one is at its coarsest.
TEST(ShowcaseBake, BakedLevelsTakeEachPartAtTheDetailItsShareOfTheModelAllows) {
  Runtime runtime;
  GameObject* root = GameObject::Create("cell");
  MeshRenderer* big = Part(*root, "big", {0, 0, 0}, {1, 1, 1}, Color::White());
  big->GetComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Sphere});
  MeshRenderer* small = Part(*root, "small", {0, 0.6f, 0}, {1, 1, 1}, Color::White());
  small->GetComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Sphere, Vector3(0.02f)});
  const Mesh& bigMesh = *big->GetComponent<MeshFilter>()->mesh();
  const Mesh& smallMesh = *small->GetComponent<MeshFilter>()->mesh();
  // Follows the chain to its last link and gives that level's index count; a mesh without coarser
  // levels gives its own.
  const auto coarsest = [](const Mesh& m) {
    const Mesh* c = &m;
    while (c->coarse) c = c->coarse.get();
    return c->indices.size();
  };
  ASSERT_EQ(showcase::BakeStaticParts(*root), 2);
  const Mesh& mesh = root->transform().Find("Baked")->GetComponent<MeshFilter>()->mesh()->Made();

  // Strictly fewer indices at each link means that no level is a repeat of the one before. The
  // finer side can be read because it was made on the pass before, or above the loop for the
  // first.
  for (const Mesh* finer = &mesh; finer->coarse; finer = finer->coarse.get()) {
    const Mesh& level = finer->coarse->Made();
    EXPECT_LT(level.indices.size(), finer->indices.size()) << level.name;
    EXPECT_EQ(level.colors.size(), level.positions.size()) << level.name;
    EXPECT_NEAR(glm::distance(level.bounds().extents, mesh.bounds().extents), 0, 1e-4f) << level.name;
  }
  // Compares addresses: at this size the answer has to be the baked mesh itself, not an equal
  // copy.
  EXPECT_EQ(&mesh.DetailFor(1000), &mesh) << "large on screen: every part in full";
  EXPECT_EQ(mesh.DetailFor(200).indices.size(), bigMesh.indices.size() + coarsest(smallMesh))
      << "the big ball spans some 190 px, the small one 4";
  const Mesh* last = &mesh;
  while (last->coarse) last = last->coarse.get();
  EXPECT_EQ(&mesh.DetailFor(5), last);
  // The added 1 makes the strict comparison allow equality, so the last level may hold up to the
  // big ball's first coarse version plus the small ball at its coarsest.
  EXPECT_LT(last->indices.size(), bigMesh.coarse->indices.size() + coarsest(smallMesh) + 1)
      << "a level for a few dozen pixels takes even the big ball coarse";
}

// What was baked goes at the end of the frame: whole objects where nothing else is on or below
// them, elsewhere just the filter and renderer.
TEST(ShowcaseBake, BakedPartsGoUnlessSomethingElseHangsOnThem) {
  Runtime runtime;
  GameObject* root = GameObject::Create("cell");
  MeshRenderer* shelf = Part(*root, "shelf", {0, 0, 0}, {1, 1, 1}, Color::White());
  MeshRenderer* lamp = Part(shelf->gameObject(), "lamp", {0, 1, 0}, {1, 1, 1}, Color::White());
  // Emission keeps the lamp out of the bake, so its parent object has to survive although the
  // parent's own box is baked.
  lamp->material()->SetColor("_EmissionColor", Color::White());
  MeshRenderer* leg = Part(*root, "leg", {0, -1, 0}, {1, 1, 1}, Color::White());
  GameObject* group = GameObject::Create("group");
  group->transform().SetParent(&root->transform(), false);
  MeshRenderer* foot = Part(*group, "foot", {0, -2, 0}, {1, 1, 1}, Color::White());
  // These references turn false once their target is destroyed. The plain pointers to baked parts
  // would dangle after the step, so only the references are asked from there on.
  const Ref<GameObject> shelfObject(&shelf->gameObject()), legObject(&leg->gameObject()), groupObject(group),
      footObject(&foot->gameObject());
  const Ref<MeshRenderer> shelfRenderer(shelf), lampRenderer(lamp);
  const Ref<MeshFilter> shelfFilter(shelf->GetComponent<MeshFilter>());

  // Shelf, leg and foot; the group has no renderer and is not counted.
  ASSERT_EQ(showcase::BakeStaticParts(*root), 3);
  // Destruction waits for the end of a frame, so one step carries it out.
  runtime.Step(1.0 / 60);
  EXPECT_FALSE(legObject);
  EXPECT_FALSE(groupObject) << "nothing but baked parts below it";
  EXPECT_FALSE(footObject);
  EXPECT_TRUE(shelfObject) << "the glowing lamp hangs on it";
  EXPECT_FALSE(shelfRenderer);
  EXPECT_FALSE(shelfFilter);
  EXPECT_TRUE(lampRenderer && lampRenderer->enabled());
  const Transform* holder = root->transform().Find("Baked");
  ASSERT_NE(holder, nullptr);
  // The arrays are filled only here, after the leg and foot are gone, so the bake cannot rely on
  // the parts still being there. Three boxes give three times one box's indices.
  EXPECT_EQ(holder->GetComponent<MeshFilter>()->mesh()->Made().indices.size(), 3 * Primitives::Box()->indices.size())
      << "still drawn from what the bake kept";
}

// A cell with a box, a mirrored ball and a small ball: its bake has several levels.
GameObject* RoundCell(const char* name) {
  GameObject* root = GameObject::Create(name);
  Part(*root, "box", {-1, 0, 0}, {1, 1, 1}, Color{1, 0, 0, 1});
  Part(*root, "ball", {1, 0, 0}, {-1, 1, 1}, Color{0, 1, 0, 1})->GetComponent<MeshFilter>()->SetPrimitive({PrimitiveShape::Sphere});
  Part(*root, "bead", {0, 0.6f, 0}, {1, 1, 1}, Color::White())
      ->GetComponent<MeshFilter>()
      ->SetPrimitive({PrimitiveShape::Sphere, Vector3(0.05f)});
  return root;
}

// Returns the mesh without calling Made(), so that a test can still see whether anything has made
// it.
const Mesh& BakedOf(GameObject& root) { return *root.transform().Find("Baked")->GetComponent<MeshFilter>()->mesh(); }

// Lists the chain finest first without making a level. The pointers are borrowed and hold only as
// long as the baked mesh does.
std::vector<const Mesh*> Levels(const Mesh& baked) {
  std::vector<const Mesh*> levels;
  for (const Mesh* m = &baked; m; m = m->coarse.get()) levels.push_back(m);
  return levels;
}

// Levels are made when first drawn, from the parts as they were baked: made after the parts
// moved, changed colour or went, each equals the level made right after baking.
TEST(ShowcaseBake, LevelsMadeOnDemandEqualLevelsMadeAtOnce) {
  Runtime runtime;
  GameObject* atOnce = RoundCell("at once");
  GameObject* onDemand = RoundCell("on demand");
  ASSERT_EQ(showcase::BakeStaticParts(*atOnce), 3);
  ASSERT_EQ(showcase::BakeStaticParts(*onDemand), 3);
  const std::vector<const Mesh*> expected = Levels(BakedOf(*atOnce)), levels = Levels(BakedOf(*onDemand));
  ASSERT_GE(levels.size(), 3u);
  ASSERT_EQ(levels.size(), expected.size());
  // The reference levels are made now, before a frame runs and before the shapes' arrays are
  // released below.
  for (const Mesh* m : expected) m->Made();
  for (const Mesh* m : levels) EXPECT_FALSE(m->made()) << m->name << " made before anything drew it";

  for (MeshRenderer* r : onDemand->GetComponentsInChildren<MeshRenderer>(true)) {
    // The baked object is a child with a renderer too; only the parts it came from are to change.
    if (&r->transform() == onDemand->transform().Find("Baked")) continue;
    r->transform().SetLocalPosition(r->transform().localPosition() + Vector3(0, 3, 0));
    r->material()->SetColor(Color{0, 0, 1, 1});
  }
  // One part goes by hand; the step after it also removes the others that were baked. The levels
  // must then come from the bake's own record alone.
  Destroy(&onDemand->transform().Find("bead")->gameObject());
  runtime.Step(1.0 / 60);
  // As the gallery does once its cells are baked; the levels read the shapes without keeping them.
  const MeshPtr ball = Primitives::Get({PrimitiveShape::Sphere});
  // With the shared arrays dropped, each level below has to work out its shapes afresh. The ball
  // is held so that the end of the test can check that its own levels were left unmade.
  Primitives::ReleaseArrays();

  // Coarsest first, so no level leans on one made before it.
  for (size_t i = levels.size(); i-- > 0;) {
    const Mesh& made = levels[i]->Made();
    const Mesh& want = *expected[i];
    EXPECT_EQ(made.positions, want.positions) << "level " << i;
    EXPECT_EQ(made.normals, want.normals) << "level " << i;
    EXPECT_EQ(made.colors, want.colors) << "level " << i;
    EXPECT_EQ(made.indices, want.indices) << "level " << i;
    EXPECT_EQ(made.positions.capacity(), made.positions.size()) << "reserved exactly, level " << i;
    EXPECT_EQ(made.indices.capacity(), made.indices.size()) << "level " << i;
    // The bounds given up front are those of the arrays.
    Mesh measured;
    measured.positions = made.positions;
    measured.RecalculateBounds();
    // Exact equality, with no tolerance: the bounds worked out before the arrays exist must match,
    // bit for bit, what measuring the finished positions gives.
    EXPECT_EQ(made.bounds().center, measured.bounds().center) << "level " << i;
    EXPECT_EQ(made.bounds().extents, measured.bounds().extents) << "level " << i;
  }
  for (const Mesh* m = ball.get(); m; m = m->coarse.get()) EXPECT_FALSE(m->made()) << "a shape let go stays so";
}

// A scene keeps only the levels it draws, each made once however many cameras draw it.
TEST(ShowcaseBake, ALevelIsMadeOnceForEveryCameraThatDrawsIt) {
  Runtime runtime;
  GameObject* cell = RoundCell("cell");
  ASSERT_EQ(showcase::BakeStaticParts(*cell), 3);
  const std::vector<const Mesh*> levels = Levels(BakedOf(*cell));
  const auto camera = [](const char* name, const Vector3& at) {
    Camera* cam = GameObject::Create(name)->AddComponent<Camera>();
    cam->transform().SetPosition(at);
    cam->transform().LookAt({0, 0, 0});
    return cam;
  };
  // Collects what a camera would draw, without a window or renderer. The source parts still exist
  // here, as no frame was stepped, but being disabled they add no items.
  const auto drawn = [](const Camera& cam) {
    DrawList list;
    RenderWorld::Current()->Collect(RenderView::Of(cam), list);
    EXPECT_EQ(list.items().size(), 1u) << "the baked mesh alone";
    return list.items().empty() ? nullptr : list.items()[0].mesh;
  };
  const Camera* front = camera("front", {0, 0, -40});
  const Camera* side = camera("side", {40, 0, 0});
  const Mesh* far = drawn(*front);
  ASSERT_NE(far, nullptr);
  ASSERT_NE(far, levels.front()) << "40 units off, a coarse level";
  // The later comparisons rest on this number: filling the level a second time would change it.
  const uint64_t version = far->version();
  // This camera is also 40 units from the origin, so it should pick the same level and find it
  // already made.
  EXPECT_EQ(drawn(*side), far);
  EXPECT_EQ(drawn(*front), far);
  EXPECT_EQ(far->version(), version) << "made once";
  // Collecting for two cameras must fill the one level they share and leave the rest of the chain
  // empty.
  for (const Mesh* m : levels) EXPECT_EQ(m->made(), m == far) << m->name;

  const Camera* near = camera("near", {0, 0, -3});
  const Mesh* close = drawn(*near);
  EXPECT_EQ(close, levels.front()) << "near, in full";
  EXPECT_TRUE(close && close->made());
  // Making the finest level for the near camera must not replace or refill the far one; both stay
  // in use side by side.
  EXPECT_EQ(drawn(*front), far);
  EXPECT_EQ(far->version(), version) << "still the first making";
}

}  // namespace
}  // namespace engine

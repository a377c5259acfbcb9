#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/assets/component_registry.h"
#include "engine/localization/localization.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/scene/game_object.h"
#include "engine/testing/simulator.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_particle_burst.h"
#include "engine/ui/text.h"
#include "showcase/model_gallery.h"
#include "showcase/showcase_components.h"
#include "showcase/showcase_layout.h"
#include "showcase/showcase_scene.h"

namespace {

using engine::Vector3;

constexpr int kCans = 10;  // a pyramid of four rows

// Counts the presses the pointer dispatch delivers to its object.
class PressCounter : public engine::Component {
 public:
  void OnPointerDown(const engine::PointerEventData&) override { ++presses; }
  int presses = 0;
};

// The showcase as the first scene of a headless game, in the portrait shape the game has.
class ShowcaseHeadless : public ::testing::Test {
 protected:
  static engine::SimulatorOptions Options() {
    showcase::RegisterShowcaseComponents(engine::ComponentRegistry::Instance());
    engine::SimulatorOptions o;
    o.scenes = {{0, "showcase", showcase::ShowcaseScene().build}};
    return o;
  }
  void SetUp() override {
    sim.Frames(1);
    for (int i = 1; i <= kCans; ++i) ASSERT_NE(sim.Find(Can(i)), nullptr) << Can(i);
    start = Positions();
    language = engine::Localization::currentLanguage();
  }
  void TearDown() override { engine::Localization::SetLanguage(language); }

  static std::string Can(int i) { return "Can " + std::to_string(i); }
  std::vector<Vector3> Positions() const {
    std::vector<Vector3> out;
    for (int i = 1; i <= kCans; ++i) out.push_back(sim.Find(Can(i))->transform().position());
    return out;
  }
  // How far the can that moved most has gone since the first frame.
  float LargestMove() const {
    const std::vector<Vector3> now = Positions();
    float most = 0;
    for (size_t i = 0; i < now.size(); ++i) most = std::max(most, glm::distance(now[i], start[i]));
    return most;
  }
  std::string TextOf(const std::string& name) const { return sim.Find(name)->GetComponent<engine::Text>()->text; }

  engine::Simulator sim{Options()};
  std::vector<Vector3> start;
  std::string language;
};

TEST_F(ShowcaseHeadless, PyramidStandsStillForThreeHundredFramesWithoutATap) {
  sim.Frames(300);
  EXPECT_LT(LargestMove(), 0.01f);
}

TEST_F(ShowcaseHeadless, TapOnACanThroughPhysicsPickingKnocksThePyramidOver) {
  sim.Frames(30);
  // The top can: the camera looks down on the pyramid, so the rows above hide the middles below.
  ASSERT_TRUE(sim.ScreenPointOf(Can(kCans))) << "the can is in view and picked by its collider";
  ASSERT_TRUE(sim.Tap(Can(kCans)));
  sim.Frames(270);
  EXPECT_GT(LargestMove(), 0.10f);
}

TEST_F(ShowcaseHeadless, TapByASharedNameClicksTheFirstCanAClickReachesAndSaysSo) {
  sim.Frames(30);
  // The gallery's can and every pyramid can's model are all named "Can"; only the pyramid's
  // are picked, through the collider of the can they belong to.
  for (int i = 1; i <= kCans; ++i) sim.Find(Can(i))->AddComponent<PressCounter>();
  ASSERT_TRUE(sim.Tap("Can"));
  const std::string path = "Physics Corner/Pyramid/Can 4/Model/Can";
  EXPECT_TRUE(sim.log().Contains("active objects are named \"Can\"; tapping the first a click reaches, " + path))
      << ::testing::PrintToString(sim.log().Lines());
  EXPECT_EQ(sim.Find("Can 4")->GetComponent<PressCounter>()->presses, 1) << "the click reached the can's collider";
  EXPECT_FALSE(sim.log().Contains("no raycaster reaches"));
}

TEST_F(ShowcaseHeadless, PanelWidgetsAnswerTheirTaps) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(sim.Tap("Tap Button"));
  EXPECT_EQ(TextOf("Click Count"), "Clicks: 3");

  ASSERT_TRUE(sim.Tap("Language Toggle"));
  EXPECT_EQ(engine::Localization::currentLanguage(), "German");
  EXPECT_EQ(TextOf("Button Label"), engine::Localization::Translate("Play"));
  EXPECT_NE(TextOf("Button Label"), "Play");
  ASSERT_TRUE(sim.Tap("Language Toggle"));
  EXPECT_EQ(TextOf("Button Label"), "Play");

  ASSERT_TRUE(sim.Tap("Name Field"));
  sim.Type("Ada");
  EXPECT_EQ(sim.Find("Name Field")->GetComponent<engine::InputField>()->text(), "Ada");
}

// Each label keeps within its plinth's width, so neighbours never touch, and none is shrunk
// far below the gallery's label size to get there.
TEST_F(ShowcaseHeadless, GalleryLabelsKeepToTheirPlinthsAtAReadableSize) {
  const auto* gallery = sim.Find("Gallery")->GetComponent<showcase::ModelGallery>();
  ASSERT_NE(gallery, nullptr);
  int labels = 0;
  for (engine::TextMesh3D* label : gallery->gameObject().GetComponentsInChildren<engine::TextMesh3D>()) {
    ++labels;
    EXPECT_LE(label->mesh().bounds().size().x, gallery->cellSize * 0.86f + 1e-4f) << label->text;
    EXPECT_GE(label->fontSize, gallery->labelSize * 0.8f) << label->text;
  }
  EXPECT_GT(labels, 30);
}

// The floor area (x, z) an object's meshes cover, from above.
struct Footprint {
  float x0 = 1e9f, z0 = 1e9f, x1 = -1e9f, z1 = -1e9f;
  bool empty() const { return x0 > x1; }
  bool Overlaps(const Footprint& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
  bool Inside(const Footprint& o) const { return x0 >= o.x0 && x1 <= o.x1 && z0 >= o.z0 && z1 <= o.z1; }
};

Footprint FootprintOf(const engine::GameObject& object) {
  Footprint f;
  for (const engine::MeshRenderer* r : object.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (!r->enabled()) continue;
    const engine::Bounds b = r->bounds();
    f = {std::min(f.x0, b.min().x), std::min(f.z0, b.min().z), std::max(f.x1, b.max().x), std::max(f.z1, b.max().z)};
  }
  return f;
}

// Every model of the gallery stands on the gallery's pad, clear of its neighbours and of the
// corners laid out around the gallery.
TEST_F(ShowcaseHeadless, GalleryModelsStandClearOfOneAnotherAndOfTheCorners) {
  const engine::Transform& gallery = sim.Find("Gallery")->transform();
  const Footprint pad = FootprintOf(*sim.Find("Gallery Pad"));
  std::vector<std::pair<std::string, Footprint>> taken;
  for (const char* corner : {"Physics Corner", "Figures", "Effects", "Facilities"})
    taken.emplace_back(corner, FootprintOf(*sim.Find(corner)));
  for (size_t i = 0; i < gallery.childCount(); ++i) {
    const engine::GameObject& cell = gallery.GetChild(i)->gameObject();
    const Footprint f = FootprintOf(cell);
    ASSERT_FALSE(f.empty()) << cell.name();
    EXPECT_TRUE(f.Inside(pad)) << cell.name() << " stands off the gallery's pad";
    for (const auto& [name, other] : taken) EXPECT_FALSE(f.Overlaps(other)) << cell.name() << " runs into " << name;
    taken.emplace_back(cell.name(), f);
  }
  EXPECT_GT(gallery.childCount(), 30u);
}

// The world keeps most of a small window; a roomy one shows the panel at its designed size.
TEST_F(ShowcaseHeadless, ThePanelTakesAtMostItsShareOfTheWindow) {
  auto* layout = sim.Find("Main Camera")->GetComponent<showcase::ShowcaseLayout>();
  const engine::Camera* camera = layout->GetComponent<engine::Camera>();
  struct Case {
    int width, height;
    float worldShare;  // of the width (landscape) or height (portrait)
  };
  const Case cases[] = {{1280, 720, 1 - 440 / 1280.0f}, {1920, 1080, 1 - 440 / 1920.0f}, {800, 600, 0.6f},
                        {540, 960, 1 - 440 / 960.0f}, {400, 700, 0.54f}, {400, 500, 0.4f}};
  for (const Case& c : cases) {
    layout->Apply(c.width, c.height);
    const float share = c.width >= c.height ? camera->rect.width : camera->rect.height;
    EXPECT_NEAR(share, c.worldShare, 1e-3f) << c.width << "x" << c.height;
  }
}

// The button's bound calls open the chest before its own cycle would; its opening animation then
// plays the coin burst through its end event; the pictures sit in a grid of four columns.
TEST_F(ShowcaseHeadless, FacilitiesCornerOpensItsChestFromTheBoundButton) {
  auto* chest = sim.Find("Chest")->GetComponent<engine::Animator>();
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->currentState(), "Closed");
  ASSERT_TRUE(sim.Tap("Open Chest Button"));
  sim.Frames(2);
  EXPECT_EQ(chest->currentState(), "Opening");
  EXPECT_TRUE(sim.Find("Burst")->GetComponent<engine::UIParticleBurst>()->isPlaying());
  auto* coins = sim.Find("Chest")->GetComponent<engine::ParticleSystem>();
  EXPECT_FALSE(coins->isPlaying());
  sim.Seconds(0.7);
  EXPECT_EQ(chest->currentState(), "Open");
  EXPECT_TRUE(coins->isPlaying());

  const auto x = [&](const char* icon) { return sim.Find(icon)->GetComponent<engine::RectTransform>()->anchoredPosition().x; };
  EXPECT_EQ(x("Chest Icon"), x("Star Icon")) << "the fifth picture starts the second row";
  EXPECT_LT(x("Chest Icon"), x("Photo Icon"));
}

}  // namespace

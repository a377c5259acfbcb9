/*
 * Checks that layer names from Layers.json reach name lookup, masks, the collision matrix and
 * templates. The fixture writes the JSON to a temporary folder, makes that the read-only data
 * folder and clears Resources, and each Runtime is created after this. One test lets two balls
 * fall towards a floor to see an ignored pair at work; the other feeds in unknown names, a layer
 * out of range and malformed pairs, and reads the log.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/layer_mask.h"
#include "engine/assets/resources.h"
#include "engine/assets/template_reader.h"
#include "engine/physics/physics.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/storage/data_folders.h"
#include "storage_temp_folder.h"

namespace engine {
namespace {

// A data folder holding only Layers.json.
class LayerNames : public ::testing::Test {
 protected:
  void SetUp() override { Use(R"({"layers": {"Ghost": 8, "Floor": 9}, "ignoreCollisions": [["Ghost", "Floor"]]})"); }
  // The data folder setting is global, so it is put back for the tests that follow, and Resources
  // is cleared so that nothing read from the temporary folder remains.
  void TearDown() override {
    DataFolders::SetReadOnly(saved_);
    Resources::Clear();
  }
  void Use(const char* layers) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // anything reads it.
    std::ofstream(folder_ / "Layers.json") << layers;
    DataFolders::SetReadOnly(folder_.path());
    Resources::Clear();
  }

  testing::TempFolder folder_{"layers"};
  // Taken when the fixture is constructed, before SetUp changes the folder.
  std::filesystem::path saved_ = DataFolders::ReadOnly();
};

TEST_F(LayerNames, NamedLayersMeetInTheCollisionMatrixAndInTemplates) {
  Runtime runtime;
  EXPECT_EQ(LayerMask::NameToLayer("Ghost"), 8);
  // UI is not in the written file, so this name must resolve without it.
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
  EXPECT_EQ(LayerMask::LayerToName(9), "Floor");
  EXPECT_EQ(LayerMask::GetMask({"Ghost", "Default"}), (1 << 8) | 1);
  // Asked in the opposite order to the pair in the file, as ignoring works both ways.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Floor"), LayerMask::NameToLayer("Ghost")));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(LayerMask::NameToLayer("Ghost"), 0));

  Scene scratch("scratch", -1, false);
  auto roots = ReadObjectTree(nlohmann::json::parse(R"({"objects": [
      {"name": "Floor", "layer": "Floor", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 40]}]},
      {"name": "Ghost", "layer": "Ghost", "position": [0, 2, 0], "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody"}]},
      {"name": "Solid", "layer": 0, "position": [3, 2, 0], "components": [{"type": "SphereCollider", "radius": 0.5}, {"type": "Rigidbody"}]}]})"),
                              "t.json", scratch);
  ASSERT_TRUE(roots.ok()) << roots.error();
  for (GameObject* root : *roots) runtime.scenes().activeScene().Adopt(*root);
  GameObject *ghost = FindGameObject("Ghost"), *solid = FindGameObject("Solid");
  EXPECT_EQ(ghost->layer(), 8);
  // Fifty steps of 0.02 make one second. The floor is 1 thick and centred at -0.5, so its top is
  // at 0: Solid comes to rest with its centre one radius above, at 0.5, while Ghost passes
  // through.
  for (int i = 0; i < 50; ++i) runtime.Step(0.02);
  EXPECT_LT(ghost->transform().position().y, -1);
  EXPECT_NEAR(solid->transform().position().y, 0.5f, 0.01f);
}

TEST_F(LayerNames, BadNamesAreErrors) {
  {
    // Lives in an inner block, so it is gone before Use replaces the layer file for the second
    // Runtime.
    Runtime runtime;
    Scene scratch("scratch", -1, false);
    auto roots = ReadObjectTree(nlohmann::json::parse(R"({"layer": "Nope"})"), "t.json", scratch);
    ASSERT_FALSE(roots.ok());
    // Finding the text at position 0 is a prefix check; the list of known names that follows is
    // left open.
    EXPECT_EQ(roots.error().rfind(R"(t.json: /layer: unknown name "Nope", expected one of )", 0), 0u) << roots.error();
  }
  LogCapture log;
  Use(R"({"layers": {"Deep": 40, "Ok": 12}, "ignoreCollisions": [["Ok", "Missing"], ["Ok"]]})");
  Runtime runtime;
  EXPECT_EQ(LayerMask::NameToLayer("Deep"), -1);
  EXPECT_EQ(LayerMask::NameToLayer("Ok"), 12);
  // The pair with an unknown name must not be taken as a pair with layer 0.
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(12, 0));
  EXPECT_TRUE(log.Contains("/Layers.json: /layers/Deep: layers are 0 to 31, got 40"));
  EXPECT_TRUE(log.Contains("/Layers.json: /ignoreCollisions/0: expected two layer names, each of a known layer"));
  EXPECT_TRUE(log.Contains("/Layers.json: /ignoreCollisions/1: expected two layer names, each of a known layer"));
  // The unknown name adds no bit, and the known one still counts: 1 << 12 is 4096.
  EXPECT_EQ(LayerMask::GetMask({"Ok", "Missing"}), 1 << 12);
  EXPECT_TRUE(log.Contains(R"(LayerMask: no layer is named "Missing")"));
}

}  // namespace
}  // namespace engine

/*
 * Tests model descriptions in JSON from parsing to spawned objects. Load() reads a model by its
 * path in the data folder, Parse() takes the text directly under a made-up path, and Spawn() turns
 * either a path or a parsed model into game objects. The first tests run over the shipped models,
 * the others over small texts that show inheritance, field conversion and error messages. Failures
 * are reported through a null result and an error string that names the file and field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_loader.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/storage/data_folders.h"
#include "engine/storage_temp_folder.h"

namespace engine {
namespace {

// Returns paths without the extension, the form Load() and Spawn() take. They are sorted because a
// directory iterator promises no order.
std::vector<std::string> AllModels() {
  std::vector<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(DataFolders::ReadOnly() / "models"))
    if (e.path().extension() == ".json") out.push_back("models/" + e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

size_t CountRenderers(const GameObject& go) { return go.GetComponentsInChildren<MeshRenderer>().size(); }

TEST(ModelFiles, EveryShippedModelLoadsAndSpawnsVisibleParts) {
  Runtime runtime;
  const auto models = AllModels();
  // Without a minimum, an empty or wrong folder would let the loop below pass without checking a
  // single model.
  ASSERT_GE(models.size(), 30u);
  for (const std::string& path : models) {
    std::string error;
    EXPECT_TRUE(ModelLoader::Load(path, &error)) << error;
    GameObject* go = ModelLoader::Spawn(path);
    ASSERT_TRUE(go) << path;
    EXPECT_GT(CountRenderers(*go), 0u) << path;
  }
}

TEST(ModelFiles, FiguresHaveTheAnimatedPartsAndVariantsSwitchOptionalOnes) {
  Runtime runtime;
  for (const char* path : {"models/figure_male", "models/figure_female", "models/customer_3", "models/cashier", "models/cleaner"}) {
    GameObject* go = ModelLoader::Spawn(path);
    ASSERT_TRUE(go) << path;
    // Paths are looked up from the figure's root: the arms and head hang below the hips while the
    // legs are beside them. Renaming or moving one of these parts in a model breaks the lookup.
    for (const char* part : {"Hips", "Hips/Body", "Hips/Head", "Hips/ArmL", "Hips/ArmR", "LegL", "LegR"})
      EXPECT_TRUE(go->transform().Find(part)) << path << " lacks " << part;
  }
  // The male and female figures must differ in this optional part, so one of the two checks fails
  // if a variant stops switching it.
  EXPECT_FALSE(ModelLoader::Spawn("models/figure_male")->transform().Find("Hips/Head/Face/LongHair"));
  EXPECT_TRUE(ModelLoader::Spawn("models/figure_female")->transform().Find("Hips/Head/Face/LongHair"));
  EXPECT_TRUE(ModelLoader::Spawn("models/cashier")->transform().Find("Hips/Body/Apron"));
}

TEST(ModelLoader, ExtendsOverridesPaletteAndPartsShareMaterialsByColour) {
  Runtime runtime;
  std::string error;
  auto red = ModelLoader::Load("models/can", &error);
  // Replaces only the "body" entry of the palette; the root part and its children come from the
  // can, with their colours worked out against the changed palette.
  auto blue = ModelLoader::Parse("test/blue_can", R"({"extends": "models/can", "palette": {"body": [0, 0, 1]}})", &error);
  ASSERT_TRUE(red && blue) << error;
  EXPECT_EQ(blue->root.color, Color(0, 0, 1, 1));
  EXPECT_EQ(blue->root.children.size(), red->root.children.size());
  EXPECT_EQ(blue->root.children[0].color, red->root.children[0].color) << "unchanged entries are inherited";

  GameObject* a = ModelLoader::Spawn(*red);
  GameObject* b = ModelLoader::Spawn(*red, &a->transform());
  EXPECT_EQ(&b->transform().parent()->gameObject(), a);
  // Two spawns of one model end up with the same material object, so equal parts do not each bring
  // their own.
  EXPECT_EQ(a->GetComponent<MeshRenderer>()->sharedMaterial(), b->GetComponent<MeshRenderer>()->sharedMaterial());
  EXPECT_EQ(a->GetComponent<MeshFilter>()->mesh()->bounds().size().y, 0.3f);
}

TEST(ModelLoader, PartFieldsBecomeTransformsAndLooks) {
  std::string error;
  auto m = ModelLoader::Parse("test/parts", R"({
    "palette": {"glow": "#ff8000"},
    "root": {"name": "R", "children": [
      {"name": "A", "shape": "roundedBox", "size": 2, "radius": 0.3, "position": [1, 2, 3], "rotation": [0, 90, 0],
       "scale": [1, 2, 1], "color": "#00ff0080", "emission": "glow", "blend": "transparent", "lit": false}]}})",
                                   &error);
  ASSERT_TRUE(m) << error;
  const ModelPart& a = m->root.children.at(0);
  // A part without "shape" leaves the optional empty and serves only as a parent for others.
  EXPECT_FALSE(m->root.shape);
  ASSERT_TRUE(a.shape);
  EXPECT_EQ(a.shape->shape, PrimitiveShape::RoundedBox);
  // A single number as size stands for all three axes, so 2 becomes (2, 2, 2).
  EXPECT_EQ(a.shape->size, Vector3(2));
  EXPECT_EQ(a.position, Vector3(1, 2, 3));
  EXPECT_EQ(a.rotation, Vector3(0, 90, 0));
  EXPECT_EQ(a.scale, Vector3(1, 2, 1));
  // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(a.color.a, 128 / 255.0f, 1e-6f);
  // The emission is given as a palette name, "glow", and comes out as that entry's #ff8000 with
  // full alpha.
  EXPECT_EQ(a.emission, Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(a.blend, BlendMode::Transparent);
  EXPECT_FALSE(a.lit);
}

// A model text that must be refused, paired with the part of the message that shows it was refused
// for the right reason.
struct BadModel {
  const char* text;
  const char* error;  // a fragment the message must hold
};

class BadModels : public ::testing::TestWithParam<BadModel> {};

TEST_P(BadModels, AreRefusedWithTheFileAndFieldNamed) {
  std::string error;
  EXPECT_FALSE(ModelLoader::Parse("test/bad", GetParam().text, &error));
  // The path is passed without an extension, but the message must name the file an author would
  // open.
  EXPECT_NE(error.find("test/bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
}

// Each text holds one mistake. Errors inside a part are located by a path from the root, as in
// root.children[0].size, while a bad palette value is reported by its entry name. A misspelt field
// such as "colour" is an error and not skipped, and a colour that resolves to "none" cannot be
// used on an ordinary part.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadModels,
    ::testing::Values(
        BadModel{"{ not json", "invalid JSON"}, BadModel{"[1, 2]", "expected an object"},
        BadModel{R"({"palette": {}})", "no root part"},
        BadModel{R"({"root": {"shape": "cilinder"}})", "root.shape: unknown shape 'cilinder'"},
        BadModel{R"({"root": {"children": [{"shape": "box", "size": [1, 2]}]}})", "root.children[0].size: expected"},
        BadModel{R"({"root": {"shape": "box", "color": "teal"}})", "root.color: colour 'teal' is not in the palette"},
        BadModel{R"({"palette": {"c": "#12"}, "root": {"shape": "box", "color": "c"}})", "palette colour 'c'"},
        BadModel{R"({"root": {"shape": "box", "colour": "#ffffff"}})", "root.colour: unknown field"},
        BadModel{R"({"root": {"size": [1, 1, 1]}})", "root.size: given without a shape"},
        BadModel{R"({"root": {"shape": "box", "blend": "multiply"}})", "root.blend"},
        BadModel{R"({"root": {"shape": "box", "size": [0, 1, 1]}})", "root.size: must be positive"},
        BadModel{R"({"palette": {"c": "none"}, "root": {"shape": "box", "color": "c"}})", "switched off"}));

TEST(ModelLoader, MissingFilesAndCyclesAreErrorsNotCrashes) {
  Runtime runtime;
  // The folder and the model cache are global. The checks here are all EXPECT, which do not leave
  // the test early, so the restoring lines at the end are reached even after a failed check.
  const auto saved = DataFolders::ReadOnly();
  const testing::TempFolder folder("model-loader");
  const auto dir = folder.path();
  std::filesystem::create_directories(dir / "models");
  // The two files refer to each other by different means, a by "extends" and b by a nested
  // "model", so the loop is caught only if both kinds of reference count towards the depth.
  std::ofstream(dir / "models/a.json") << R"({"extends": "models/b"})";
  std::ofstream(dir / "models/b.json") << R"({"root": {"model": "models/a"}})";
  DataFolders::SetReadOnly(dir);
  // Models loaded from the previous folder would otherwise still be found by their path.
  ModelLoader::ClearCache();

  std::string error;
  EXPECT_FALSE(ModelLoader::Load("models/a", &error));
  EXPECT_NE(error.find("deep (a cycle?)"), std::string::npos) << error;
  EXPECT_FALSE(ModelLoader::Parse("test/ext", R"({"extends": "models/nothing"})", &error));
  EXPECT_NE(error.find("models/nothing.json"), std::string::npos) << error;
  {
    // Spawn() has no error parameter, so its failure is looked for in the log; the scope limits
    // the capture to this one call.
    LogCapture log;
    EXPECT_EQ(ModelLoader::Spawn("models/missing"), nullptr);
    EXPECT_TRUE(log.Contains("models/missing.json")) << "the failed spawn is logged";
  }
  DataFolders::SetReadOnly(saved);
  // Drops whatever was cached from the temporary folder before other tests load models by the same
  // kind of path.
  ModelLoader::ClearCache();
}

}  // namespace
}  // namespace engine

/*
 * Exercises materials that object templates refer to by name. Each test runs against a temporary
 * data folder holding a material list and one small texture, reads renderers from JSON text, and
 * compares the materials they end up with. Pointer comparisons tell shared materials from private
 * copies, and the results are followed through Instantiate and back out through WriteObjectTree.
 * The data folder and the resource cache are global, so the fixture switches both before a test
 * and puts them back afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/resources.h"
#include "engine/assets/template_reader.h"
#include "engine/assets/template_writer.h"
#include "engine/platform/log.h"
#include "engine/render/material_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/png.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/storage/data_folders.h"
#include "storage_temp_folder.h"

namespace engine {
namespace {

// A data folder with Materials.json and the picture one of them names.
class MaterialNames : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(folder_ / "sprites");
    // 2 x 2 pixels with four bytes each make the 16 bytes; the width of 2 is what the texture
    // check looks for later.
    Bitmap grain{2, 2, std::vector<uint8_t>(16, 200)};
    // The temporary stream closes at the end of the statement, so the picture is completely
    // written before anything can load it.
    std::ofstream(folder_ / "sprites/grain.png", std::ios::binary) << EncodePng(grain);
    std::ofstream(folder_ / "Materials.json") << R"({"materials": {
        "Wood": {"color": "#C08040", "texture": "sprites/grain"},
        "Glass": {"color": [1, 1, 1, 0.4], "blendMode": "Transparent", "lit": false, "floats": {"_Glossiness": 0.8}}}})";
    DataFolders::SetReadOnly(folder_.path());
    // Cached resources from an earlier test would otherwise hide the files just written.
    Resources::Clear();
  }
  void TearDown() override {
    // Runs before the members are destroyed, so the global path no longer points into the
    // temporary folder when that goes away.
    DataFolders::SetReadOnly(saved_);
    Resources::Clear();
  }
  MeshRenderer& Read(const char* json) {
    auto roots = ReadObjectTree(nlohmann::json::parse(json), "t.json", templates);
    EXPECT_TRUE(roots.ok()) << roots.error();
    return *roots->front()->GetComponent<MeshRenderer>();
  }

  testing::TempFolder folder_{"materials"};
  // Initialised when the fixture is constructed, before SetUp() changes the global path, so it
  // holds the folder to return to.
  std::filesystem::path saved_ = DataFolders::ReadOnly();
  Runtime runtime;
  Scene templates{"templates", -1, false};
};

TEST_F(MaterialNames, RenderersShareNamedMaterialsWithTheirTexturesAndColourEachSlot) {
  MeshRenderer& shelf = Read(R"({"components": [{"type": "MeshRenderer", "materials": ["Wood", "Glass"]}]})");
  MeshRenderer& other = Read(R"({"components": [{"type": "MeshRenderer", "materials": ["Wood"]}]})");
  ASSERT_NE(shelf.MaterialFor(0)->mainTexture(), nullptr);
  EXPECT_EQ(shelf.MaterialFor(0)->mainTexture()->width(), 2);
  EXPECT_EQ(shelf.MaterialFor(0)->color(), Color(0xC0 / 255.0f, 0x80 / 255.0f, 0x40 / 255.0f, 1));
  EXPECT_EQ(shelf.MaterialFor(1)->blendMode, BlendMode::Transparent);
  EXPECT_FALSE(shelf.MaterialFor(1)->lit);
  EXPECT_FLOAT_EQ(shelf.MaterialFor(1)->GetFloat("_Glossiness"), 0.8f);
  // Pointer equality: both renderers hold the very same material, so a change to "Wood" would show
  // on both.
  EXPECT_EQ(shelf.sharedMaterials()[0], other.sharedMaterials()[0]);

  // Colours per slot give the renderer its own copies; the named ones stay as they were.
  MeshRenderer& tinted = Read(R"({"components": [{"type": "MeshRenderer", "materials": ["Wood", "Glass"],
      "colors": ["#FF0000", [0, 0, 1, 0.5]]}]})");
  EXPECT_EQ(tinted.MaterialFor(0)->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(tinted.MaterialFor(1)->color(), Color(0, 0, 1, 0.5f));
  EXPECT_NE(tinted.MaterialFor(0)->mainTexture(), nullptr) << "the copy keeps the texture";
  // Reads the library's own "Wood" again after the tinting, which would have turned red had the
  // slot colour been written to the shared material.
  EXPECT_EQ(MaterialLibrary::Get("Wood")->color(), shelf.MaterialFor(0)->color());

  // Copies keep the names, the textures and the colours.
  GameObject* copy = Instantiate(tinted.gameObject());
  auto* copied = copy->GetComponent<MeshRenderer>();
  EXPECT_EQ(copied->MaterialFor(0)->color(), Color(1, 0, 0, 1));
  EXPECT_EQ(copied->MaterialFor(1)->color(), Color(0, 0, 1, 0.5f));
  EXPECT_EQ(copied->MaterialFor(0)->mainTexture(), tinted.MaterialFor(0)->mainTexture());
  GameObject* plainCopy = Instantiate(other.gameObject());
  // A renderer without slot colours still points at the library's material after copying; no
  // private copy is made for it.
  EXPECT_EQ(plainCopy->GetComponent<MeshRenderer>()->sharedMaterials()[0], MaterialLibrary::Get("Wood"));
  const nlohmann::json written = WriteObjectTree(shelf.gameObject())["components"][0];
  EXPECT_EQ(written["materials"], nlohmann::json({"Wood", "Glass"}));
  // The shelf was read without any "colors", yet the written form has one for each of its two
  // slots.
  EXPECT_EQ(written["colors"].size(), 2u);
}

TEST_F(MaterialNames, AnUnknownNameIsLoggedOnceAndLeavesTheSlot) {
  LogCapture log;
  MeshRenderer& a = Read(R"({"components": [{"type": "MeshRenderer", "materials": ["Steel"]}]})");
  // A second renderer asks for the same missing name; the count of one error below shows that
  // repeats stay silent.
  Read(R"({"components": [{"type": "MeshRenderer", "materials": ["Steel"]}]})");
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains(R"(/Materials.json: no material is named "Steel")"));
  // The unresolved slot still yields a usable material, the one named "Default", so callers of
  // MaterialFor(0) do not get null.
  EXPECT_EQ(a.MaterialFor(0)->name(), "Default");
}

}  // namespace
}  // namespace engine

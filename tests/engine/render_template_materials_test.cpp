/*
 * Reads three objects from JSON and checks the materials their renderers end up with. A colour or
 * emission in the data must change that one property and leave the blend mode and texture of the
 * renderer's default in place. Text is the exception: its colour goes into the mesh's vertex
 * colours while its material stays white.
 */
#include <gtest/gtest.h>

#include "engine/assets/template_reader.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace engine {
namespace {

// Colours given in data change a renderer's own material, starting from what that kind draws
// with, so effects stay see-through; world text keeps its colour in its glyphs alone.
TEST(RenderTemplateMaterials, DataColoursStartFromTheKindsOwnMaterial) {
  Runtime runtime;
  Scene scratch("scratch", -1, false);
  // The roots come back in the order of the array, which the indices 0 to 2 below rely on.
  auto roots = ReadObjectTree(nlohmann::json::parse(R"({"objects": [
      {"name": "Sparks", "components": [{"type": "ParticleSystem", "color": "#ff8000"}]},
      {"name": "Beam", "components": [{"type": "LineRenderer", "emission": [0.5, 0, 0, 1]}]},
      {"name": "Price", "components": [{"type": "TextMesh3D", "text": "9", "color": "#336699"}]}]})"),
                              "t.json", scratch);
  ASSERT_TRUE(roots.ok()) << roots.error();
  const auto* sparks = (*roots)[0]->GetComponent<ParticleSystem>();
  const auto* beam = (*roots)[1]->GetComponent<LineRenderer>();
  auto* price = (*roots)[2]->GetComponent<TextMesh3D>();

  // The hex byte 80 is 128, hence 128 / 255 and not exactly one half.
  EXPECT_EQ(sparks->MaterialFor(0)->color(), Color(1, 128 / 255.0f, 0, 1));
  EXPECT_EQ(sparks->MaterialFor(0)->blendMode, BlendMode::Transparent);
  EXPECT_NE(sparks->MaterialFor(0)->mainTexture(), nullptr) << "still the soft particle dot";
  EXPECT_EQ(beam->MaterialFor(0)->emission(), Color(0.5f, 0, 0, 1));
  EXPECT_EQ(beam->MaterialFor(0)->blendMode, BlendMode::Transparent);

  // The bytes 33, 66 and 99 are 51, 102 and 153, which give 0.2, 0.4 and 0.6.
  const Color blue(0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1);
  EXPECT_EQ(price->color, blue);
  EXPECT_EQ(price->MaterialFor(0)->color(), Color::White()) << "the colour is not applied twice";
  EXPECT_EQ(price->MaterialFor(0)->blendMode, BlendMode::Transparent);
  // An assertion and not an expectation, because the next line reads the first element.
  ASSERT_FALSE(price->mesh().colors.empty());
  EXPECT_EQ(price->mesh().colors[0], blue);
}

}  // namespace
}  // namespace engine

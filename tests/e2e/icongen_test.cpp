/*
 * Runs the icon generator as a child process on small JSON recipes and judges it by exit code,
 * printed output and the picture it leaves. Draw writes the recipe into the test's own temporary
 * folder, starts the program and hands back its result. One test decodes the PNG and compares
 * single pixels; the other feeds broken recipes and expects a message and no picture.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "e2e/child_process.h"
#include "engine/render/png.h"

namespace {

namespace fs = std::filesystem;

class Icongen : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and pattern
    // holds the real folder name only after the call.
    std::string pattern = (fs::temp_directory_path() / "shopfloor-icon-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }
  e2e::ChildResult Draw(const std::string& recipe) {
    // The unnamed stream closes at the end of this statement, so the recipe is fully on disk
    // before the child opens it.
    std::ofstream(dir / "icon.json") << recipe;
    return e2e::RunChild({ICONGEN_EXECUTABLE, (dir / "icon.json").string(), (dir / "icon.png").string()},
                         dir / "output.txt");
  }
  fs::path dir;
};

TEST_F(Icongen, PaintsShapesInOrderWithClearCorners) {
  // A red rounded box, a white bar across it, a blue dot on the bar.
  const e2e::ChildResult r = Draw(R"({"size": 64, "shapes": [
      {"kind": "box", "min": [4, 4], "max": [60, 60], "radius": 12, "color": "#ff0000"},
      {"kind": "line", "points": [[8, 32], [56, 32]], "width": 8, "color": "#ffffff"},
      {"kind": "circle", "center": [32, 32], "radius": 3, "color": "#0000ff"}]})");
  ASSERT_EQ(r.exitCode, 0) << r.output;
  std::ifstream in(dir / "icon.png", std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  const auto image = engine::DecodePng(bytes.str());
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 64);
  struct Probe {
    int x, y;
    uint8_t r, g, b, a;
  };
  // The probes tell the shapes and their order apart. (6, 6) is inside the box's square but
  // outside its rounding: the corner's circle is centred on (16, 16), about 14 away with a radius
  // of 12. (20, 10) is box above the bar, which spans y 28 to 36; (14, 32) is bar left of the dot,
  // which spans x 29 to 35; (32, 32) is where all three overlap and the last one drawn must win.
  for (const Probe p : {Probe{0, 0, 0, 0, 0, 0}, Probe{6, 6, 0, 0, 0, 0}, Probe{20, 10, 255, 0, 0, 255},
                        Probe{14, 32, 255, 255, 255, 255}, Probe{32, 32, 0, 0, 255, 255}}) {
    const uint8_t* px = image->At(p.x, p.y);
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{p.r, p.g, p.b, p.a}))
        << "at " << p.x << "," << p.y;
  }
}

TEST_F(Icongen, ABadRecipeNamesTheShapeAndField) {
  struct Case {
    std::string recipe, message;
  };
  const Case cases[] = {
      {R"({"size": 64, "shapes": [{"kind": "star", "color": "#ffffff"}]})", "shapes[0].kind: expected"},
      {R"({"size": 64, "shapes": [{"kind": "circle", "center": [1, 2], "color": "#ffffff"}]})",
       "shapes[0].radius: missing"},
      {R"({"size": 64, "shapes": [{"kind": "line", "points": [[1, 2]], "width": 2, "color": "#fff"}]})",
       "shapes[0].color:"},
      {R"({"size": 4, "shapes": []})", "icon.size: expected 16 to 1024"},
      {"{", "not a readable JSON object"},
  };
  for (const Case& c : cases) {
    // Draw reuses the same file names, so a picture from an earlier case would spoil the check
    // below. Removing a file that is not there is no error.
    fs::remove(dir / "icon.png");
    const e2e::ChildResult r = Draw(c.recipe);
    EXPECT_EQ(r.exitCode, 1) << c.recipe;
    EXPECT_NE(r.output.find(c.message), std::string::npos) << c.recipe << ": " << r.output;
    EXPECT_FALSE(fs::exists(dir / "icon.png")) << c.recipe;
  }
}

}  // namespace

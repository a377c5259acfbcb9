#include "minigames/cashier/scanner.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/input/input.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/testing/app.h"

namespace {

using Pelko::Runtime::Scanner;

// A scanner at rest at the origin, facing a barcode 1 unit ahead along +z that begins 0.05 to its
// left; dragged through the mouse as a finger would.
class ScannerRig : public ::testing::Test {
 protected:
  ScannerRig() {
    engine::Screen::SetSize(540, 960);
    engine::GameObject* barcode = engine::GameObject::Create("Barcode");
    barcode->SetTag(Scanner::kBarcodeTag);
    barcode->transform().SetPosition(engine::Vector3(-0.35f, 0, 1));
    barcode->AddComponent<engine::BoxCollider>()->SetSize(engine::Vector3(0.6f, 0.6f, 0.05f));
    scanner = engine::GameObject::Create("Scanner")->AddComponent<Scanner>();
    scanner->onScanStart.Add([this] { ++starts; });
    scanner->onScanComplete.Add([this] { ++completions; });
    Frames(1);
    scanner->EnableDragging();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Step(engine::App::kFixedFrameSeconds);
  }
  engine::Input& input() { return runtime->Service<engine::Input>(); }
  // Presses, moves by the given pixels over the frames (evenly), and holds there for hold frames.
  void Drag(engine::Vector2 pixels, int frames, int hold = 0, bool release = true) {
    const engine::Vector2 from(270, 480);
    input().InjectMouseButton(0, true, from);
    Frames(1);
    for (int i = 1; i <= frames; ++i) {
      input().InjectMouseMove(from + pixels * (static_cast<float>(i) / frames));
      Frames(1);
      Bounded();
    }
    Frames(hold);
    if (!release) return;
    input().InjectMouseButton(0, false, from + pixels);
    Frames(1);
  }
  void Bounded() {
    const engine::Vector3 p = scanner->transform().position();
    ASSERT_GE(p.x, scanner->leftBound);
    ASSERT_LE(p.x, scanner->rightBound);
    ASSERT_GE(p.y, scanner->bottomBound);
    ASSERT_LE(p.y, scanner->topBound);
  }

  std::unique_ptr<engine::Runtime> runtime = std::make_unique<engine::Runtime>();
  Scanner* scanner = nullptr;
  int starts = 0;
  int completions = 0;
};

// However far the finger goes, and while it glides back, the scanner stays inside its bounds.
TEST_F(ScannerRig, NeverLeavesItsBounds) {
  struct Case {
    const char* name;
    engine::Vector2 pixels;
    float x, y;  // where it stops, on a bound or inside
  };
  scanner->inputSensitivity = 6;
  const Case cases[] = {
      {"far left", {-5000, 0}, -1.5f, 0},   {"far right", {5000, 0}, 1.5f, 0},
      {"far up", {0, 5000}, 0, 1.5f},       {"far down and left", {-5000, -5000}, -1.5f, -1.5f},
      {"a little right", {27, 0}, 0.3f, 0},  // 27 of 540 pixels, times 6
  };
  for (const Case& c : cases) {
    Drag(c.pixels, 10, 0, false);
    const engine::Vector3 p = scanner->transform().position();
    EXPECT_NEAR(p.x, c.x, 1e-3) << c.name;
    EXPECT_NEAR(p.y, c.y, 1e-3) << c.name;
    input().InjectMouseButton(0, false, engine::Vector2(0, 0));
    for (int i = 0; i < 120; ++i) {
      Frames(1);
      Bounded();
    }
    EXPECT_NEAR(scanner->transform().position().x, 0, 1e-3) << c.name << ": it glides back to rest";
  }
  EXPECT_EQ(completions, 0) << "gliding back over the barcode, untouched, scans nothing";
}

// Progress builds only over the barcode, survives leaving it, and completes once after one
// second in total; the start fires on the first frame over it only.
TEST_F(ScannerRig, ScanningInSeveralPassesCompletesOnceAfterOneSecond) {
  scanner->inputSensitivity = 1;
  // 81 pixels of 540 is 0.15 to the left: inside the barcode's left half.
  Drag({-81, 0}, 6, 18);
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(scanner->isScanning()) << "releasing over the barcode leaves the scan sound on";
  const float firstPass = scanner->scanProgress();
  EXPECT_GT(firstPass, 0.2f);
  EXPECT_LT(firstPass, 0.5f);
  Frames(60);  // back at rest, off the barcode
  EXPECT_EQ(scanner->scanProgress(), firstPass) << "leaving keeps the progress";
  Drag({-81, 0}, 6, 18);
  EXPECT_EQ(starts, 1) << "the start fires on the very first frame over the barcode only";
  EXPECT_EQ(completions, 0);
  Drag({-81, 0}, 6, 40);
  EXPECT_EQ(completions, 1);
  EXPECT_GE(scanner->scanProgress(), Scanner::kScanSeconds);
  EXPECT_FALSE(scanner->isDragging()) << "a completed scan lets go of the scanner";
  const engine::Vector3 done = scanner->transform().position();
  Drag({200, 0}, 6, 30);
  EXPECT_EQ(scanner->transform().position(), done) << "it stays where the scan completed";
  EXPECT_EQ(completions, 1);
}

// A finger drags the scanner as the mouse does; a second finger does not steer it.
TEST_F(ScannerRig, AFingerDragsItToo) {
  scanner->inputSensitivity = 1;
  const engine::Vector2 from(270, 480);
  input().InjectTouch(7, engine::TouchPhase::Began, from);
  Frames(1);
  input().InjectTouch(8, engine::TouchPhase::Began, from + engine::Vector2(300, 300));
  Frames(1);
  for (int i = 1; i <= 6; ++i) {
    input().InjectTouch(7, engine::TouchPhase::Moved, from + engine::Vector2(-13.5f * i, 0));
    input().InjectTouch(8, engine::TouchPhase::Moved, from + engine::Vector2(300 + 50.0f * i, 300));
    Frames(1);
  }
  EXPECT_NEAR(scanner->transform().position().x, -0.15f, 1e-3) << "81 of 540 pixels to the left";
  EXPECT_NEAR(scanner->transform().position().y, 0, 1e-3);
  Frames(30);
  EXPECT_EQ(starts, 1) << "held over the barcode, it scans";
  EXPECT_GT(scanner->scanProgress(), 0.4f);
  input().InjectTouch(7, engine::TouchPhase::Ended, from);
  input().InjectTouch(8, engine::TouchPhase::Ended, from);
  Frames(60);
  EXPECT_NEAR(scanner->transform().position().x, 0, 1e-2) << "let go, it glides back";
}

}  // namespace

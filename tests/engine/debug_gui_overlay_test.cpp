/*
 * Checks the debug overlay through the text it would show, and the two bounded buffers behind such
 * a display, the log tail and the frame time history, on their own. The overlay test builds a
 * small scene, never steps the runtime, and searches one captured text for what the tree, the
 * fields and the log should add.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/audio_source.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/debug_gui/debug_overlay.h"
#include "engine/debug_gui/frame_time_history.h"
#include "engine/debug_gui/log_tail.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

TEST(DebugOverlayTest, ShowsTheLiveSceneTreeWithFieldsAndTheLogTail) {
  Runtime runtime;
  DebugOverlay overlay;
  // This is the one recorded frame, so the average equals it: 0.020 s is shown as 20.0 ms.
  overlay.RecordFrame(0.020f);
  GameObject* shelf = GameObject::Create("Shelf");
  GameObject* can = GameObject::Create("Can");
  can->transform().SetParent(&shelf->transform());
  can->AddComponent<AudioSource>()->volume = 0.25f;
  auto* vcam = can->AddComponent<VirtualCamera>();
  vcam->priority = 42;
  vcam->SetEnabled(false);
  GameObject::Create("Hidden")->SetActive(false);
  Log::Info("hello from the log tail");

  const std::string text = overlay.CaptureText(800, 600);
  for (const char* shown : {"20.0 ms average", "Shelf", "Can", "AudioSource", "volume = 0.25", "VirtualCamera (disabled)",
                            "priority = 42", "Hidden (inactive)", "hello from the log tail"})
    EXPECT_NE(text.find(shown), std::string::npos) << "missing \"" << shown << "\" in:\n" << text;
}

TEST(DebugOverlayTest, LogTailKeepsTheNewestLinesInOrder) {
  // The tail has to exist before the lines are logged. With room for two, the third line pushes
  // out "one".
  LogTail tail(2);
  Log::Warn("one");
  Log::Info("two");
  Log::Error("three");
  const auto lines = tail.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "two");
  EXPECT_EQ(lines[1].text, "three");
  EXPECT_EQ(lines[1].level, LogLevel::Error);
}

TEST(DebugOverlayTest, FrameHistoryWrapsKeepingTheLatestFrames) {
  FrameTimeHistory h;
  // Ten values more than fit are added, counting up from 0. The values 0 to 9 are overwritten, so
  // the oldest one left is 10 and the newest is kCapacity + 9.
  for (size_t i = 0; i < FrameTimeHistory::kCapacity + 10; ++i) h.Add(static_cast<float>(i));
  EXPECT_EQ(h.count(), FrameTimeHistory::kCapacity);
  EXPECT_FLOAT_EQ(h.at(0), 10);
  EXPECT_FLOAT_EQ(h.at(h.count() - 1), FrameTimeHistory::kCapacity + 9);
  EXPECT_FLOAT_EQ(h.longest(), FrameTimeHistory::kCapacity + 9);
}

}  // namespace
}  // namespace engine

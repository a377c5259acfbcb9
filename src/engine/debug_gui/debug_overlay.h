#pragma once

#include <memory>
#include <string>

#include "engine/debug_gui/frame_time_history.h"
#include "engine/debug_gui/log_tail.h"

struct ImGuiContext;

namespace engine {

// The debug overlay's contents, in an ImGui context of its own: the frame time graph, the tree
// of live scenes with each component's reflected fields, and the log tail. DebugGui adds the
// window, input and drawing around it; without them it still lays out (and can be read as
// text), which is how it is tested headless.
class DebugOverlay {
 public:
  DebugOverlay();
  ~DebugOverlay();
  DebugOverlay(const DebugOverlay&) = delete;
  DebugOverlay& operator=(const DebugOverlay&) = delete;

  ImGuiContext* context() const { return context_; }
  void RecordFrame(float seconds) { frames_.Add(seconds); }
  // Lays out the overlay's windows into the current ImGui frame of its context.
  void Build();
  // A whole frame laid out, every tree opened, and returned as the text it shows.
  std::string CaptureText(float width, float height);

 private:
  struct Placement {
    float x, y, width, height;  // where a window first appears
  };
  void BeginWindow(const char* title, const Placement& at);
  void EndWindow();
  void FrameTimes(const Placement& at);
  void SceneTree(const Placement& at);
  void LogWindow(const Placement& at);

  ImGuiContext* context_;
  std::string* capture_ = nullptr;  // collects the text of the frame being laid out
  FrameTimeHistory frames_;
  LogTail log_;
};

}  // namespace engine

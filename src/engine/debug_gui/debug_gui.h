#pragma once

namespace engine {

class Window;

// The Dear ImGui debug overlay of the windowed game, toggled with F1. Headless it is never
// created, and every call below does nothing until Init succeeds. In the app:
//   after Window::Open:            DebugGui::Init(*window)
//   in Window::PumpEvents:         if (DebugGui::ProcessEvent(&sdlEvent)) continue;
//   in the render hook:            renderer->RenderFrame(); DebugGui::Frame(); DebugGui::Render(); window->Swap();
//   before the window goes:        DebugGui::Shutdown()
class DebugGui {
 public:
  // False (logged) when the window's GL context cannot host it.
  static bool Init(Window& window);
  static void Shutdown();
  static bool initialised();

  // Takes an SDL_Event*. True when the overlay used it (F1, or the pointer and keys while the
  // overlay is shown and has them), so the game should not see it.
  static bool ProcessEvent(const void* sdlEvent);
  // Records this frame's time; while shown, lays out the overlay.
  static void Frame();
  // Draws what Frame laid out over the rendered frame.
  static void Render();

  static bool visible();
  static void SetVisible(bool visible);
};

}  // namespace engine

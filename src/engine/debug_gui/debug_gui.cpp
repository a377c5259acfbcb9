/*
 * Ties the debug overlay to the SDL window and its OpenGL context through one shared state. Init
 * creates the overlay and then the ImGui back ends; after that, events go to ProcessEvent, Frame
 * lays the windows out and Render draws them. The frameOpen flag pairs each ImGui frame that is
 * begun with one draw. Each entry point that touches ImGui first makes the overlay's context
 * current.
 */
#include "engine/debug_gui/debug_gui.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_opengl3.h>
#include <imgui_impl_sdl.h>

#include <memory>

#include "engine/debug_gui/debug_overlay.h"
#include "engine/platform/log.h"
#include "engine/platform/window.h"
#include "engine/runtime.h"

namespace engine {
namespace {

struct GuiState {
  std::unique_ptr<DebugOverlay> overlay;
  bool visible = false;
  bool frameOpen = false;  // Frame began an ImGui frame that Render has not drawn yet
};

GuiState& Gui() {
  static GuiState state;
  return state;
}

}  // namespace

bool DebugGui::Init(Window& window) {
  GuiState& g = Gui();
  if (g.overlay) return true;
  if (window.isGles()) {
    Log::Warn("debug overlay: needs desktop OpenGL; F1 does nothing on OpenGL ES");
    return false;
  }
  // Comes before the back ends start, because they attach to the ImGui context that the overlay
  // creates and makes current.
  g.overlay = std::make_unique<DebugOverlay>();
  if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.nativeHandle()), window.glContext()) ||
      !ImGui_ImplOpenGL3_Init("#version 330 core")) {
    Log::Error("debug overlay: the ImGui back ends did not start");
    g.overlay.reset();
    return false;
  }
  Log::Info("debug overlay ready (F1)");
  return true;
}

void DebugGui::Shutdown() {
  GuiState& g = Gui();
  if (!g.overlay) return;
  // The back ends keep their data in the current context, so they are shut down before the overlay
  // destroys it.
  ImGui::SetCurrentContext(g.overlay->context());
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  g.overlay.reset();
  g.frameOpen = false;
}

bool DebugGui::initialised() { return Gui().overlay != nullptr; }
bool DebugGui::visible() { return Gui().visible; }
void DebugGui::SetVisible(bool visible) { Gui().visible = visible; }

bool DebugGui::ProcessEvent(const void* sdlEvent) {
  GuiState& g = Gui();
  if (!g.overlay || !sdlEvent) return false;
  const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
  if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F1) {
    // Holding F1 toggles just once, yet its repeats are still reported as used.
    if (!e.key.repeat) g.visible = !g.visible;
    return true;
  }
  if (!g.visible) return false;
  ImGui::SetCurrentContext(g.overlay->context());
  ImGui_ImplSDL2_ProcessEvent(&e);
  // ImGui updates these flags in NewFrame, so they reflect the layout of the latest frame.
  const ImGuiIO& io = ImGui::GetIO();
  switch (e.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
      return io.WantCaptureKeyboard;
    default:
      return false;
  }
}

void DebugGui::Frame() {
  GuiState& g = Gui();
  if (!g.overlay) return;
  // Recorded while hidden too, so the graph already has a history when the overlay is opened.
  if (Runtime::Exists()) g.overlay->RecordFrame(Runtime::Current().time().unscaledDeltaTime());
  // A second call before Render must not begin another ImGui frame.
  if (!g.visible || g.frameOpen) return;
  ImGui::SetCurrentContext(g.overlay->context());
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  g.overlay->Build();
  g.frameOpen = true;
}

void DebugGui::Render() {
  GuiState& g = Gui();
  // Tests frameOpen and not visible, so a frame already begun is finished even if the overlay is
  // hidden in between.
  if (!g.overlay || !g.frameOpen) return;
  ImGui::SetCurrentContext(g.overlay->context());
  ImGui::Render();
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  g.frameOpen = false;
}

}  // namespace engine

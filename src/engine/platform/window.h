#pragma once

#include <memory>
#include <string>

namespace engine {

class Input;

struct WindowOptions {
  int width = 540;  // portrait phone shape, half size
  int height = 960;
  std::string title = "Shopfloor";
  bool vsync = true;
  bool gles = false;  // only OpenGL ES 3 (the phones' API), no desktop context
};

// The game's desktop window with its OpenGL context (3.3 core, else OpenGL ES 3). It keeps
// Screen's size current and feeds its events to Input.
class Window {
 public:
  // nullptr and a message in *error when no window can be had (no display, no GL context).
  static std::unique_ptr<Window> Open(const WindowOptions& options, std::string* error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // SDL_Window* and SDL_GLContext, for the renderer.
  void* nativeHandle() const { return window_; }
  void* glContext() const { return context_; }
  bool isGles() const { return gles_; }
  // False when the driver refused vsync (or it was not asked for): the loop paces itself.
  bool vsync() const { return vsync_; }
  // Drawable size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }

  // Moves every waiting window event into input; records a close request.
  void PumpEvents(Input& input);
  bool quitRequested() const { return quitRequested_; }
  void Swap();

 private:
  Window() = default;
  void UpdateSize();

  void* window_ = nullptr;
  void* context_ = nullptr;
  bool gles_ = false;
  bool vsync_ = false;
  int width_ = 0, height_ = 0;
  float pointScale_ = 1;  // drawable pixels per window point
  bool quitRequested_ = false;
};

}  // namespace engine

#include "engine/platform/window.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/debug_gui/debug_gui.h"
#include "engine/input/input.h"
#include "engine/platform/application_pause.h"
#include "engine/platform/log.h"
#include "engine/platform/screen.h"
#include "engine/runtime.h"

namespace engine {
namespace {

bool HasDisplay() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x11 && *x11) || (wayland && *wayland);
}

void RequestContext(bool gles) {
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
  if (!gles) SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

std::optional<KeyCode> ToKeyCode(SDL_Keycode sym) {
  if (sym >= SDLK_a && sym <= SDLK_z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sym - SDLK_a));
  if (sym >= SDLK_0 && sym <= SDLK_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sym - SDLK_0));
  if (sym >= SDLK_F1 && sym <= SDLK_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sym - SDLK_F1));
  switch (sym) {
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_ESCAPE:
      return KeyCode::Escape;
    case SDLK_BACKSPACE:
      return KeyCode::Backspace;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    default:
      return std::nullopt;
  }
}

int ToMouseButton(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// SDL's reason, and when the size is beyond the screen, the largest of that shape that fits.
std::string WindowRefused(const WindowOptions& options) {
  const std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);
  std::string why = "cannot open a " + size + " window: " + SDL_GetError();
  SDL_Rect screen;
  if (SDL_GetDisplayUsableBounds(0, &screen) == 0 && (options.width > screen.w || options.height > screen.h)) {
    const double scale = std::min(double(screen.w) / options.width, double(screen.h) / options.height);
    const int w = std::max(1, int(options.width * scale)), h = std::max(1, int(options.height * scale));
    why += " The screen has room for " + std::to_string(screen.w) + "x" + std::to_string(screen.h) +
           "; try --size " + std::to_string(w) + "x" + std::to_string(h) + ", or run with --headless";
  } else {
    why += "; run with --headless";
  }
  return why;
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return nullptr;
  };
  if (!HasDisplay())
    return fail("no display: neither DISPLAY nor WAYLAND_DISPLAY is set; run with --headless");
  // Mesa's software driver starts a rasterizer thread per core; past a few, syncing them costs
  // more than they add to a frame of this size. The environment's own setting stands.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
  setenv("LP_NUM_THREADS", std::to_string(threads).c_str(), 0);
  // The software driver allocates and frees buffers of a few MB every frame; above the allocator's
  // default thresholds each one is mapped and unmapped again, a page fault per 4 KB. Keeping them
  // in the heap costs no peak memory (measured) and saves about 200 faults a frame.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  // Under X11, Mesa offers OpenGL ES contexts through EGL only. Normal priority: the
  // environment's SDL_VIDEO_X11_FORCE_EGL still decides when it is set.
  SDL_SetHintWithPriority(SDL_HINT_VIDEO_X11_FORCE_EGL, options.gles ? "1" : "0", SDL_HINT_NORMAL);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("no display: SDL video failed to start (") + SDL_GetError() +
                "); run with --headless");

  std::unique_ptr<Window> w(new Window());
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
  std::string contextError;
  std::vector<bool> kinds{true};
  if (!options.gles) kinds.insert(kinds.begin(), false);
  for (bool gles : kinds) {
    RequestContext(gles);
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window) return fail(WindowRefused(options));
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
      w->window_ = window;
      w->context_ = context;
      w->gles_ = gles;
      break;
    }
    contextError += std::string(gles ? " OpenGL ES 3: " : "OpenGL 3.3 core: ") + SDL_GetError();
    SDL_DestroyWindow(window);
  }
  if (!w->context_) return fail("no OpenGL context: " + contextError + "; run with --headless");
  if (contextError.size() && !options.gles)
    Log::Warn("using OpenGL ES 3, the core context failed: " + contextError);

  if (options.vsync) {
    w->vsync_ = SDL_GL_SetSwapInterval(1) == 0;
    if (!w->vsync_) Log::Warn(std::string("no vsync: ") + SDL_GetError());
  }
  SDL_StartTextInput();
  w->UpdateSize();
  Log::Info("window " + std::to_string(w->width_) + "x" + std::to_string(w->height_) +
            (w->gles_ ? " (OpenGL ES 3)" : " (OpenGL 3.3 core)"));
  return w;
}

Window::~Window() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_) SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
  // Other subsystems (audio) may still run; only the ones opened here are closed.
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::UpdateSize() {
  SDL_Window* window = static_cast<SDL_Window*>(window_);
  int points = 0, pointsHigh = 0;
  SDL_GetWindowSize(window, &points, &pointsHigh);
  SDL_GL_GetDrawableSize(window, &width_, &height_);
  pointScale_ = points > 0 ? float(width_) / float(points) : 1;
  Screen::SetSize(width_, height_);
}

void Window::PumpEvents(Input& input) {
  // Window points, origin top-left, to screen pixels, origin bottom-left.
  auto toScreen = [this](float x, float y) { return Vector2(x * pointScale_, height_ - y * pointScale_); };
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) quitRequested_ = true;
    if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateSize();
    // A minimised window is the desktop's "in the background".
    if (e.type == SDL_WINDOWEVENT && Runtime::Exists() &&
        (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_RESTORED))
      ApplicationPause::Current().Set(e.window.event == SDL_WINDOWEVENT_MINIMIZED);
    // The debug overlay sees every event first; what it takes, the game does not get.
    if (DebugGui::ProcessEvent(&e)) continue;
    switch (e.type) {
      case SDL_MOUSEMOTION:
        input.InjectMouseMove(toScreen(float(e.motion.x), float(e.motion.y)));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (int b = ToMouseButton(e.button.button); b >= 0)
          input.InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN,
                                  toScreen(float(e.button.x), float(e.button.y)),
                                  e.button.which == SDL_TOUCH_MOUSEID);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        input.InjectTouch(e.tfinger.fingerId, phase,
                          Vector2(e.tfinger.x * width_, (1 - e.tfinger.y) * height_));
        break;
      }
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (e.key.repeat) break;
        if (auto key = ToKeyCode(e.key.keysym.sym)) input.InjectKey(*key, e.type == SDL_KEYDOWN);
        break;
      case SDL_TEXTINPUT:
        input.InjectText(e.text.text);
        break;
      default:
        break;
    }
  }
}

void Window::Swap() { SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_)); }

}  // namespace engine

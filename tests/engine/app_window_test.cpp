/*
 * Checks how a window opens with and without a display. The first test hides both display
 * variables through ScopedEnv and expects a null window with a message that points to headless
 * mode; the second needs a real display and skips itself otherwise. The environment belongs to the
 * whole process, so ScopedEnv puts the earlier values back when its scope ends.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/input/input.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/runtime.h"

namespace engine {
namespace {

// Sets or clears an environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, since a later setenv or unsetenv may invalidate the pointer
    // getenv returned.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Held as a bare pointer, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(WindowTest, WithoutADisplayOpeningFailsAndSuggestsHeadless) {
  ScopedEnv x11("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr);
  std::string error;
  EXPECT_EQ(Window::Open({}, &error), nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
}

TEST(WindowTest, OpensPortraitWithAContextAndSetsTheScreen) {
  const char* display = std::getenv("DISPLAY");
  // An empty DISPLAY counts as none.
  if (!display || !*display) GTEST_SKIP() << "needs a display (scripts/test runs under xvfb-run)";
  Runtime runtime;
  std::string error;
  std::unique_ptr<Window> window = Window::Open({}, &error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_NE(window->nativeHandle(), nullptr);
  EXPECT_NE(window->glContext(), nullptr);
  EXPECT_EQ(Screen::width(), window->width());
  EXPECT_EQ(Screen::height(), window->height());
  EXPECT_GT(window->height(), window->width());
  window->PumpEvents(runtime.Service<Input>());
  window->Swap();
  EXPECT_FALSE(window->quitRequested());
}

}  // namespace
}  // namespace engine

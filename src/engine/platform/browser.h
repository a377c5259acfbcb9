#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opens web pages and mail links in the user's programs.
class Browser {
 public:
  // Only http://host..., https://host... and mailto:... are opened; anything else is refused
  // with an error in the log. Runs xdg-open with the URL as its single argument, no shell.
  static bool OpenURL(const std::string& url);
  static bool IsOpenable(std::string_view url);

  // Tests: receive accepted URLs here instead of starting a program; empty restores spawning.
  using Opener = std::function<void(const std::string& url)>;
  static void SetOpenerForTests(Opener opener);
};

}  // namespace engine

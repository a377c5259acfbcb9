#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/platform/browser.h"
#include "engine/platform/log.h"
#include "engine/storage/read_file.h"
#include "storage_temp_folder.h"

namespace engine {
namespace {

TEST(BrowserTest, OpensOnlyWebAndMailLinks) {
  std::vector<std::string> opened;
  Browser::SetOpenerForTests([&](const std::string& url) { opened.push_back(url); });
  struct Case {
    const char* url;
    bool opens;
  };
  const Case cases[] = {
      {"https://example.com/privacy", true},
      {"http://example.com", true},
      {"HTTPS://Example.com/TOS?lang=de", true},
      {"mailto:support@example.com", true},
      {"https://", false},
      {"https:///path", false},
      {"mailto:", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.com", false},
      {"example.com", false},
      {"", false},
      {"--help", false},
      {"https://example.com/a b", false},
      {"https://example.com/\n--new-window", false},
  };
  for (const Case& c : cases) {
    LogCapture capture;
    opened.clear();
    EXPECT_EQ(Browser::OpenURL(c.url), c.opens) << c.url;
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{}) << c.url;
    EXPECT_EQ(capture.Count(LogLevel::Error), c.opens ? 0u : 1u) << c.url;
  }
  Browser::SetOpenerForTests(nullptr);
}

// The URL reaches xdg-open as one argument and no shell ever sees it.
TEST(BrowserTest, StartsXdgOpenWithTheUrlAsItsOnlyArgument) {
  testing::TempFolder dir("browser");
  const auto script = dir / "xdg-open";
  const auto out = dir / "argv.txt";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << out.string() << ".part'\nmv '"
                        << out.string() << ".part' '" << out.string() << "'\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.path().string() + ":" + oldPath).c_str(), 1);

  const std::string url = "https://example.com/?q=$(touch${IFS}pwned)&next=`id`;exit";
  const bool opened = Browser::OpenURL(url);
  ::setenv("PATH", oldPath.c_str(), 1);
  ASSERT_TRUE(opened);

  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!std::filesystem::exists(out) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  EXPECT_EQ(ReadFile(out), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

}  // namespace
}  // namespace engine

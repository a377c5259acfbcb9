/*
 * Checks a link and hands it either to an installed opener or to xdg-open in a child process.
 * OpenURL is the path through it all: IsOpenable decides, the opener is copied out of a slot
 * guarded by a mutex, and Spawn runs only when that copy is empty. A true result means the link
 * was handed over, not that a page appeared.
 */
#include "engine/platform/browser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <mutex>
#include <thread>

#include "engine/platform/log.h"

extern char** environ;

namespace engine {
namespace {

struct OpenerSlot {
  std::mutex mutex;
  Browser::Opener opener;
};

OpenerSlot& OpenerSlotRef() {
  static OpenerSlot slot;
  return slot;
}

// The prefix must be lower case, as only the text is folded.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

bool Spawn(const std::string& url) {
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  // posix_spawnp returns the error number itself, so strerror gets that and not errno.
  const int error = ::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    Log::Error("cannot open " + url + ": cannot start xdg-open: " + std::strerror(error));
    return false;
  }
  // Reap it without holding up the frame; xdg-open may wait for the browser.
  std::thread([pid] {
    int status = 0;
    ::waitpid(pid, &status, 0);
  }).detach();
  return true;
}

}  // namespace

bool Browser::IsOpenable(std::string_view url) {
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
  for (std::string_view web : {"http://", "https://"})
    if (StartsWithNoCase(url, web)) return url.size() > web.size() && url[web.size()] != '/';
  return StartsWithNoCase(url, "mailto:") && url.size() > 7;
}

bool Browser::OpenURL(const std::string& url) {
  if (!IsOpenable(url)) {
    Log::Error("refused to open \"" + url + "\": only http, https and mailto links are opened");
    return false;
  }
  // Copied under the lock but called outside it, so an opener may itself call SetOpenerForTests
  // without deadlock.
  Opener opener;
  {
    std::lock_guard lock(OpenerSlotRef().mutex);
    opener = OpenerSlotRef().opener;
  }
  if (opener) {
    opener(url);
    return true;
  }
  Log::Info("opening " + url);
  return Spawn(url);
}

void Browser::SetOpenerForTests(Opener opener) {
  std::lock_guard lock(OpenerSlotRef().mutex);
  OpenerSlotRef().opener = std::move(opener);
}

}  // namespace engine

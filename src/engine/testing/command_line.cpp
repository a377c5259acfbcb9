/*
 * Turns the argument list into the options an App runs with, and holds the usage text and the
 * scene lookup by name. ParseCommandLine walks the arguments once, stores each accepted value
 * straight into the options, and stops at the first bad one with a message. Number flags go
 * through ParseWhole, which refuses partial matches. Checks that involve two flags wait until the
 * walk is over.
 */
#include "engine/testing/command_line.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

namespace engine {
namespace {

// Succeeds only when the number fills the whole string. "12abc" stops at the a and fails, as do an
// empty string, a leading space or plus sign, and a value too large for T. out may be changed even
// on failure: "12abc" leaves 12 in it.
template <class T>
bool ParseWhole(const std::string& s, T& out) {
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  return !s.empty() && ec == std::errc() && ptr == end;
}

// "1280x720": both sides positive.
bool ParseSize(const std::string& s, int& width, int& height) {
  // Splits at the first x: "1280x720x2" leaves "720x2" for the height, which ParseWhole refuses.
  const size_t x = s.find('x');
  return x != std::string::npos && ParseWhole(s.substr(0, x), width) && ParseWhole(s.substr(x + 1), height) &&
         width > 0 && height > 0;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) {
  // Comparing the sizes first keeps std::equal from reading past the end of b. The casts are
  // needed because tolower is undefined for negative char values.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

// The pointer refers into the given catalog and lasts as long as that entry does. With duplicate
// names the first one wins.
const SceneEntry* FindScene(const SceneCatalog& scenes, const std::string& name) {
  for (const SceneEntry& s : scenes)
    if (SameIgnoringCase(s.name, name)) return &s;
  return nullptr;
}

// Kept in step with the flag chain in ParseCommandLine by hand; a new flag needs both.
std::string UsageText() {
  return R"(Usage: shopfloor [flags]

Runs Shopfloor in a window, or headless with --headless.

  --headless         no window: null renderer, fixed 1/60 s steps
  --frames N         quit after N frames
  --data-dir DIR     saves, settings and shopfloor.log go here
                     (default $XDG_DATA_HOME/shopfloor)
  --seed N           seed of the random source (0 to 4294967295)
  --script FILE      play the steps of a script file (see README.md)
  --screenshot FILE  with --frames: write a PNG of the last frame
  --scene NAME       start with the named scene instead of scene 0
                     (e.g. showcase: every model, effect and widget at once)
  --size WxH         window size in pixels (default 540x960, a portrait phone)
  --gles             draw through OpenGL ES 3, as a phone does, not desktop OpenGL
  --timing           when the run ends, print the median, 90th percentile and
                     slowest frame times (work per frame, pacing left out);
                     in a window also the medians of drawing and presenting
  --offline          act as if the network were unreachable
  --level N          start the run at level N (the saved level becomes N)
  --debug-keys       let the QA keyboard shortcuts act (W wins a level, ...)
  --help             this text

Exit codes: 0 done, 1 could not start or write the screenshot, 2 bad usage.
)";
}

// out is reset first, and after a failure it holds whatever was parsed up to then. A repeated flag
// takes its last value. --help does not end the walk, so a bad flag after it still fails.
bool ParseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  out = CommandLine{};
  AppOptions& o = out.options;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& flag = args[i];
    // Takes the next argument whatever it looks like: "--data-dir --headless" names a folder
    // called "--headless". Advancing i keeps the loop from reading the value as a flag, while flag
    // still refers to the original argument for messages.
    auto value = [&](std::string& v) {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      v = args[++i];
      return true;
    };
    std::string v;
    if (flag == "--help" || flag == "-h") {
      out.help = true;
    } else if (flag == "--headless") {
      o.headless = true;
    } else if (flag == "--frames") {
      if (!value(v)) return false;
      // Zero is refused although the options use 0 for no limit; leaving the flag out is how to
      // ask for that.
      if (!ParseWhole(v, o.frames) || o.frames <= 0) {
        error = "--frames needs a positive whole number, got \"" + v + "\"";
        return false;
      }
    } else if (flag == "--data-dir") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--data-dir needs a folder";
        return false;
      }
      o.dataDir = v;
    } else if (flag == "--seed") {
      if (!value(v)) return false;
      uint32_t seed = 0;
      // Parsing as uint32_t sets the range: 4294967296 overflows, and "-1" fails because
      // from_chars accepts a minus for signed types alone.
      if (!ParseWhole(v, seed)) {
        error = "--seed needs a whole number from 0 to " +
                std::to_string(std::numeric_limits<uint32_t>::max()) + ", got \"" + v + "\"";
        return false;
      }
      o.seed = seed;
    } else if (flag == "--script") {
      if (!value(v)) return false;
      Script script;
      // The script is loaded during parsing, so a bad one is reported before anything starts;
      // LoadScript supplies the message.
      if (!LoadScript(v, script, error)) return false;
      o.script = std::move(script);
    } else if (flag == "--screenshot") {
      if (!value(v)) return false;
      o.screenshot = v;
    } else if (flag == "--scene") {
      if (!value(v)) return false;
      if (v.empty()) {
        error = "--scene needs a scene name";
        return false;
      }
      o.scene = v;
    } else if (flag == "--size") {
      if (!value(v)) return false;
      if (!ParseSize(v, o.window.width, o.window.height)) {
        error = "--size needs WIDTHxHEIGHT in pixels, e.g. 1280x720, got \"" + v + "\"";
        return false;
      }
    } else if (flag == "--gles") {
      o.window.gles = true;
    } else if (flag == "--timing") {
      o.timing = true;
    } else if (flag == "--offline") {
      o.offline = true;
    } else if (flag == "--level") {
      if (!value(v)) return false;
      int level = 0;
      if (!ParseWhole(v, level) || level < 1) {
        error = "--level needs a level number from 1, got \"" + v + "\"";
        return false;
      }
      o.launch.level = level;
    } else if (flag == "--debug-keys") {
      o.launch.debugKeys = true;
    } else if (flag.starts_with("-")) {
      error = "unknown flag \"" + flag + "\"";
      return false;
    } else {
      error = "unexpected argument \"" + flag + "\"";
      return false;
    }
  }
  // Checked after the walk so the two flags may come in either order. Since --frames accepts
  // positive numbers alone, frames <= 0 here means it was not given.
  if (!o.screenshot.empty() && o.frames <= 0) {
    error = "--screenshot needs --frames N, to know which frame is the last";
    return false;
  }
  return true;
}

}  // namespace engine

/*
 * Keeps one process-wide set of options, built with its defaults on first use and overwritten
 * whole by Set.
 */
#include "engine/platform/launch_options.h"

namespace engine {
namespace {

LaunchOptions& Current() {
  static LaunchOptions options;
  return options;
}

}  // namespace

const LaunchOptions& LaunchOptions::Get() { return Current(); }
void LaunchOptions::Set(const LaunchOptions& options) { Current() = options; }

}  // namespace engine

#pragma once

namespace engine {

// Whether the game may reach the network at all. --offline (a demo) and tests force it off;
// code that checks connectivity then reports no connection without sending anything.
class Network {
 public:
  static bool forcedOffline();
  static void SetForcedOffline(bool offline);
};

}  // namespace engine

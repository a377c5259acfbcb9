/*
 * Holds the offline switch in an atomic, so threads can read and set it without a lock.
 */
#include "engine/platform/network.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<bool> g_forcedOffline{false};
}

bool Network::forcedOffline() { return g_forcedOffline.load(); }

void Network::SetForcedOffline(bool offline) { g_forcedOffline.store(offline); }

}  // namespace engine

/*
 * Sends the registered core component types through JSON and back, reporting each problem as its
 * own failure so that one run shows them all.
 */
#include <gtest/gtest.h>

#include "core/core_components.h"
#include "engine/assets/component_registry.h"
#include "engine/runtime.h"
#include "engine/testing/registry_round_trip.h"

namespace Pelko::Runtime {
namespace {

TEST(CoreComponentTypes, EveryRegisteredTypeComesBackFromJson) {
  engine::Runtime runtime;
  RegisterCoreComponents(engine::ComponentRegistry::Instance());
  for (const std::string& problem : engine::RoundTripRegisteredTypes()) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace Pelko::Runtime

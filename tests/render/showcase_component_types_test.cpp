/*
 * Registers the showcase's component types with a runtime alive, then turns each problem found by
 * the JSON round trip into its own failure, so one run names them all.
 */
#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/runtime.h"
#include "engine/testing/registry_round_trip.h"
#include "showcase/showcase_components.h"

namespace showcase {
namespace {

TEST(ShowcaseComponentTypes, EveryRegisteredTypeComesBackFromJson) {
  engine::Runtime runtime;
  RegisterShowcaseComponents(engine::ComponentRegistry::Instance());
  for (const std::string& problem : engine::RoundTripRegisteredTypes()) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace showcase

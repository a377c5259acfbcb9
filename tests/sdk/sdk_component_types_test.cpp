/*
 * Registers the SDK's components in the shared registry, then turns each problem the JSON round
 * trip returns into a failure of its own, so one run lists them all.
 */
#include <gtest/gtest.h>

#include "engine/assets/component_registry.h"
#include "engine/runtime.h"
#include "engine/testing/registry_round_trip.h"
#include "publisher_sdk/orvane_sdk_initializer.h"

namespace Orvane {
namespace {

TEST(SdkComponentTypes, EveryRegisteredTypeComesBackFromJson) {
  engine::Runtime runtime;
  RegisterSdkComponents(engine::ComponentRegistry::Instance());
  for (const std::string& problem : engine::RoundTripRegisteredTypes()) ADD_FAILURE() << problem;
}

}  // namespace
}  // namespace Orvane

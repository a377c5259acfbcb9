#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/physics.h"
#include "engine/physics/primitive_colliders.h"
#include "engine/physics/rigidbody.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine::testing {

// A runtime with helpers to build bodies and run the fixed step (one step per frame).
class PhysicsTest : public ::testing::Test {
 protected:
  static constexpr double kStep = 0.02;

  void Simulate(double seconds) {
    const int steps = static_cast<int>(seconds / kStep + 0.5);
    for (int i = 0; i < steps; ++i) runtime.Step(kStep);
  }

  GameObject* Object(const std::string& name, const Vector3& position) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    return go;
  }
  // A box of the given size; with a mass above zero it gets a dynamic Rigidbody.
  GameObject* Box(const std::string& name, const Vector3& position, const Vector3& size, float mass = 0) {
    GameObject* go = Object(name, position);
    go->AddComponent<BoxCollider>()->SetSize(size);
    if (mass > 0) go->AddComponent<Rigidbody>()->SetMass(mass);
    return go;
  }
  GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
  GameObject* Ball(const std::string& name, const Vector3& position, float radius = 0.5f, float mass = 1) {
    GameObject* go = Object(name, position);
    go->AddComponent<SphereCollider>()->SetRadius(radius);
    if (mass > 0) go->AddComponent<Rigidbody>()->SetMass(mass);
    return go;
  }

  Runtime runtime;
};

}  // namespace engine::testing

#pragma once

#include <gtest/gtest.h>

#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tweens.h"

namespace engine {

// A runtime with one object to tween, stepped in frames of an exact binary fraction of a second
// so that tween times land on frame boundaries.
class TweenFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 0.125;

  void Play(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5); i < n; ++i) runtime.Step(kFrame);
  }
  float X() const { return box->transform().position().x; }

  Runtime runtime;
  GameObject* box = GameObject::Create("box");
  Transform& transform = box->transform();
};

}  // namespace engine

#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/math/types.h"
#include "engine/render/camera.h"

namespace game_test {

// The point is in front of the main camera and inside its picture, clear of bands of the given
// fractions at the bottom and top (where the HUD and the banner cover it).
inline void ExpectOnScreen(const engine::Vector3& world, const std::string& what, float bottomBand = 0,
                           float topBand = 0) {
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const engine::Vector3 p = camera->WorldToScreenPoint(world);
  const float x = p.x / float(camera->pixelWidth()), y = p.y / float(camera->pixelHeight());
  EXPECT_GT(p.z, 0) << what;
  EXPECT_TRUE(x > 0 && x < 1) << what << " at x " << x;
  EXPECT_TRUE(y > bottomBand && y < 1 - topBand) << what << " at y " << y;
}

}  // namespace game_test

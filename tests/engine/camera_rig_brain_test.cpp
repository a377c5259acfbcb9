/*
 * Puts virtual cameras at different x positions and fields of view, then reads from the real
 * camera which one the brain chose and how far a blend has come. Changing a priority or enabling a
 * camera takes effect at the next step of the runtime, and that first step still shows the picture
 * the blend starts from. The fixture also records each activation as text, so a test can check the
 * order of switches as well as the positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera_rig/camera_brain.h"
#include "engine/camera_rig/virtual_camera.h"
#include "engine/render/camera.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

// A step of 0.05 s divides the 0.25, 0.5 and 1 s waits into whole frames (5, 10 and 20), so blend
// positions can be checked closely.
constexpr double kRigFrame = 0.05;

class CameraBrainTest : public ::testing::Test {
 protected:
  CameraBrainTest() {
    GameObject* main = GameObject::Create("Main Camera");
    camera = main->AddComponent<Camera>();
    brain = main->AddComponent<CameraBrain>();
    brain->defaultBlend = {CameraBlendStyle::EaseInOut, 1};
    brain->cameraActivated.Add([this](VirtualCamera* in, VirtualCamera* out) {
      // Written as "from>to", with "-" when there is no outgoing camera, so the first activation
      // of A reads "->A".
      switches.push_back((out ? out->name() : "-") + ">" + in->name());
    });
  }
  VirtualCamera* Virtual(const char* name, float x, int priority, float fov = 60) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition({x, 0, 0});
    auto* v = go->AddComponent<VirtualCamera>();
    v->priority = priority;
    v->fieldOfView = fov;
    return v;
  }
  void Run(double seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kRigFrame + 0.5); i < n; ++i) runtime.Step(kRigFrame);
  }
  float X() const { return camera->transform().position().x; }

  Runtime runtime;
  Camera* camera;
  CameraBrain* brain;
  std::vector<std::string> switches;
};

TEST_F(CameraBrainTest, TheFirstCameraIsCutToAndAHigherPriorityOneEasesInAndOut) {
  VirtualCamera* a = Virtual("A", 0, 10, 40);
  VirtualCamera* b = Virtual("B", 10, 5, 80);
  Run(kRigFrame);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_FALSE(brain->IsBlending());

  b->priority = 20;
  Run(kRigFrame);  // the blend starts from the picture already shown
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_FLOAT_EQ(X(), 0);
  // The curve fits 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625.
  Run(0.25);  // ease-in-out: slow start, a quarter of the way in time is 15.6% of the way
  EXPECT_NEAR(X(), 10 * 0.15625f, 1e-3);
  Run(0.25);
  EXPECT_NEAR(X(), 5, 1e-3);
  // Lens and position share one weight: halfway between 40 and 80 is 60, just as x is halfway
  // between 0 and 10.
  EXPECT_NEAR(camera->fieldOfView, 60, 1e-3);
  Run(0.5);
  EXPECT_FLOAT_EQ(X(), 10);
  EXPECT_FLOAT_EQ(camera->fieldOfView, 80);
  EXPECT_FALSE(brain->IsBlending());
  EXPECT_EQ(brain->activeVirtualCamera(), b);
  EXPECT_EQ(switches, (std::vector<std::string>{"->A", "A>B"}));
  (void)a;
}

TEST_F(CameraBrainTest, CustomBlendsPickThePairBeforeTheDefault) {
  Virtual("A", 0, 10);
  VirtualCamera* b = Virtual("B", 10, 5);
  VirtualCamera* c = Virtual("C", 20, 5);
  brain->customBlends = {{"A", "B", {CameraBlendStyle::Cut, 1}}, {"", "C", {CameraBlendStyle::Linear, 2}}};
  Run(kRigFrame);
  b->priority = 20;
  Run(kRigFrame);
  EXPECT_FLOAT_EQ(X(), 10) << "A to B is a cut";
  EXPECT_FALSE(brain->IsBlending());
  c->priority = 30;
  // The extra frame is the one that shows the blend's start. The 1 s after it is half of the 2 s,
  // so x is 10 + 0.5 * 10 = 15.
  Run(kRigFrame + 1);
  EXPECT_NEAR(X(), 15, 1e-3) << "any to C is linear over 2 s";
}

TEST_F(CameraBrainTest, APriorityChangeMidBlendBlendsOnFromThePictureOfThatMoment) {
  VirtualCamera* a = Virtual("A", 0, 10);
  VirtualCamera* b = Virtual("B", 10, 5);
  Run(kRigFrame);
  b->priority = 20;
  Run(kRigFrame + 0.5);
  ASSERT_NEAR(X(), 5, 1e-3);
  // The new blend takes its full second from x = 5 and not from B's 10. Its midpoint is therefore
  // 2.5, and A is reached after the whole second.
  a->priority = 30;  // back to A before B is reached
  Run(kRigFrame);
  EXPECT_NEAR(X(), 5, 1e-3) << "no jump";
  EXPECT_TRUE(brain->IsBlending());
  Run(0.5);
  EXPECT_NEAR(X(), 2.5, 1e-3);
  Run(0.5);
  EXPECT_FLOAT_EQ(X(), 0);
  EXPECT_EQ(switches, (std::vector<std::string>{"->A", "A>B", "B>A"}));
}

TEST_F(CameraBrainTest, EqualPrioritiesGoToTheCameraEnabledLast) {
  VirtualCamera* a = Virtual("A", 0, 10);
  VirtualCamera* b = Virtual("B", 10, 10);
  brain->defaultBlend = {CameraBlendStyle::Cut, 0};
  Run(kRigFrame);
  EXPECT_EQ(brain->activeVirtualCamera(), b);
  // Turning the object off and on makes A the camera enabled most recently, which moves it ahead
  // of B at the same priority of 10.
  a->gameObject().SetActive(false);
  a->gameObject().SetActive(true);
  Run(kRigFrame);
  EXPECT_EQ(brain->activeVirtualCamera(), a);
  // A disabled camera drops out of the choice, so B wins again without having been touched.
  a->SetEnabled(false);
  Run(kRigFrame);
  EXPECT_EQ(brain->activeVirtualCamera(), b);
}

TEST_F(CameraBrainTest, FollowAndLookAtTargetsPlaceTheCamera) {
  GameObject* player = GameObject::Create("player");
  player->transform().SetPosition({3, 0, 4});
  VirtualCamera* v = Virtual("Follow", 0, 10);
  v->follow = &player->transform();
  v->lookAt = &player->transform();
  v->followOffset = {0, 5, -5};
  Run(kRigFrame);
  EXPECT_FLOAT_EQ(X(), 3);
  EXPECT_FLOAT_EQ(camera->transform().position().y, 5);
  // The camera stands at the player plus the offset, (3, 5, -1), and looks at (3, 0, 4). That
  // direction is (0, -5, 5), whose unit vector has -√0.5 in y and √0.5 in z.
  const Vector3 forward = camera->transform().forward();
  EXPECT_NEAR(forward.y, -std::sqrt(0.5f), 1e-4);
  EXPECT_NEAR(forward.z, std::sqrt(0.5f), 1e-4);
  player->transform().SetPosition({6, 0, 4});
  // One frame is enough for the camera to reach the new x, so this follow has no lag.
  Run(kRigFrame);
  EXPECT_FLOAT_EQ(X(), 6);
}

}  // namespace
}  // namespace engine

/*
 * Checks which trigger and collision callbacks the physics sends, to whom, how often and with what
 * data. A ContactLog on one or both objects turns each callback into a line of text, the scene is
 * stepped with Simulate, and the test compares the lines or the stored collisions. Tags identify
 * the other object in those lines, so they are set before the first step. The later tests cover
 * what changes a contact midway: deactivating, destroying, disabling a collider from inside a
 * callback, and changing layers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "physics/physics_fixture.h"

namespace engine::testing {
namespace {

// Writes each callback as "<hook> <other's tag>".
class ContactLog : public Component {
 public:
  std::vector<std::string> events;
  // Filled by collision callbacks alone, so its indices match those of events only when no trigger
  // is logged.
  std::vector<Collision> collisions;
  void OnTriggerEnter(Collider& c) override { events.push_back("TriggerEnter " + c.tag()); }
  void OnTriggerStay(Collider& c) override { events.push_back("TriggerStay " + c.tag()); }
  void OnTriggerExit(Collider& c) override { events.push_back("TriggerExit " + c.tag()); }
  void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Record("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c); }
  // Matches the whole line, hook and tag, so the same hook from an object with another tag is not
  // counted.
  int Count(const std::string& e) const { return static_cast<int>(std::count(events.begin(), events.end(), e)); }
  // The events with the stays folded: what entered and left, in order.
  std::vector<std::string> Transitions() const {
    std::vector<std::string> out;
    for (const auto& e : events)
      if (e.find("Stay") == std::string::npos) out.push_back(e);
    return out;
  }

 private:
  // Keeps a copy of the collision, so contacts and velocities can be read after the step that
  // reported them.
  void Record(const std::string& hook, const Collision& c) {
    events.push_back(hook + " " + c.gameObject->tag());
    collisions.push_back(c);
  }
};

class ContactsTest : public PhysicsTest {
 protected:
  // Hands the object back so that creating and tagging fit in one expression.
  GameObject* Tagged(GameObject* go, const std::string& tag) {
    go->SetTag(tag);
    return go;
  }
};

TEST_F(ContactsTest, TriggerEnterStayAndExitOnceEachWithTags) {
  GameObject* zone = Tagged(Box("zone", {0, 0, 0}, {2, 2, 2}), "Zone");
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* player = Tagged(Ball("player", {-3, 0, 0}, 0.5f), "Player");
  auto* rb = player->GetComponent<Rigidbody>();
  rb->SetUseGravity(false);
  auto* playerLog = player->AddComponent<ContactLog>();
  // The ball touches the zone when its centre is at x = -1.5, after 0.3 s, and leaves at 1.5,
  // after 0.9 s. The 2 s run covers both.
  rb->SetVelocity({5, 0, 0});  // through the zone in 6 / 5 s
  Simulate(2);

  EXPECT_EQ(zoneLog->Transitions(), (std::vector<std::string>{"TriggerEnter Player", "TriggerExit Player"}));
  EXPECT_EQ(playerLog->Transitions(), (std::vector<std::string>{"TriggerEnter Zone", "TriggerExit Zone"}));
  // Inside for (2 + 2 * 0.5) / 5 s = 30 steps, one enter and stays after it.
  EXPECT_NEAR(zoneLog->Count("TriggerStay Player"), 29, 2);
  // Both sides must hear of the contact equally often, whichever of them carries the body.
  EXPECT_EQ(zoneLog->Count("TriggerStay Player"), playerLog->Count("TriggerStay Zone"));
  // Triggers do not push.
  EXPECT_NEAR(rb->velocity().x, 5, 1e-4f);
}

TEST_F(ContactsTest, CollisionCarriesContactsFromTheOtherSide) {
  GameObject* floor = Tagged(Ground(), "Floor");
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* ball = Tagged(Ball("ball", {0, 3, 0}), "Ball");
  auto* ballLog = ball->AddComponent<ContactLog>();
  // The drop of 2.5 m takes about 0.7 s, which leaves more than a second of resting contact for
  // the stays.
  Simulate(2);

  ASSERT_EQ(ballLog->Count("CollisionEnter Floor"), 1);
  EXPECT_EQ(floorLog->Count("CollisionEnter Ball"), 1);
  EXPECT_EQ(ballLog->Count("CollisionExit Floor"), 0);
  EXPECT_GT(ballLog->Count("CollisionStay Floor"), 10);
  // The first recorded collision is the enter, so this is the moment of impact and not a later
  // stay.
  const Collision& hit = ballLog->collisions.front();
  EXPECT_EQ(hit.collider, floor->GetComponent<Collider>());
  // The collision describes the other object, and the floor has no body.
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.transform, &floor->transform());
  ASSERT_FALSE(hit.contacts.empty());
  // At 7 m/s the first touch is found a step's travel into the floor.
  EXPECT_NEAR(hit.contacts[0].point.y, 0, 0.1f);
  EXPECT_NEAR(hit.contacts[0].point.x, 0, 1e-3f);
  // The normal points towards the receiver: up for the ball, and down for the floor in the check
  // on its own log.
  EXPECT_NEAR(hit.contacts[0].normal.y, 1, 1e-3f);
  // About the speed of a 2.5 m fall, seen from the ball: the floor comes up at it.
  EXPECT_NEAR(hit.relativeVelocity.y, std::sqrt(2 * 9.81f * 2.5f), 0.3f);
  const Collision& felt = floorLog->collisions.front();
  EXPECT_EQ(felt.rigidbody, ball->GetComponent<Rigidbody>());
  EXPECT_NEAR(felt.contacts[0].normal.y, -1, 1e-3f);
}

TEST_F(ContactsTest, LeavingMidContactSendsExitAndComingBackEntersAgain) {
  GameObject* floor = Tagged(Ground(), "Floor");
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* box = Tagged(Box("box", {0, 0.5f, 0}, {1, 1, 1}, 1), "Crate");
  Simulate(0.5);
  // Each way of ending the contact is tried in turn. Deactivating sends an exit and reactivating
  // an enter, then disabling the collider sends the second exit. The destruction after it must add
  // nothing, since the contact is already over.
  box->SetActive(false);
  Simulate(0.5);
  box->SetActive(true);
  Simulate(0.5);
  box->GetComponent<BoxCollider>()->SetEnabled(false);
  // A single step is enough for the exit, and it has to come before the box is destroyed.
  Simulate(0.02);
  Destroy(box);
  Simulate(0.5);
  EXPECT_EQ(floorLog->Transitions(),
            (std::vector<std::string>{"CollisionEnter Crate", "CollisionExit Crate", "CollisionEnter Crate",
                                      "CollisionExit Crate"}));
}

TEST_F(ContactsTest, DestroyedObjectLeavesTriggerWithExit) {
  GameObject* zone = Tagged(Box("zone", {0, 0, 0}, {2, 2, 2}), "Zone");
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* player = Tagged(Ball("player", {0, 0, 0}), "Player");
  player->GetComponent<Rigidbody>()->SetUseGravity(false);
  Simulate(0.1);
  // The exit is still expected to carry the tag "Player", so the collider must be readable when
  // the callback for the destroyed object runs.
  Destroy(player);
  Simulate(0.1);
  EXPECT_EQ(zoneLog->Transitions(), (std::vector<std::string>{"TriggerEnter Player", "TriggerExit Player"}));
}

TEST_F(ContactsTest, ChildColliderReportsToItselfAndToItsBody) {
  Ground()->SetTag("Floor");
  GameObject* cart = Object("cart", {0, 2, 0});
  GameObject* wheel = Object("wheel", {0, 2, 0});
  wheel->transform().SetParent(&cart->transform());
  wheel->AddComponent<SphereCollider>();
  // The cart has no collider of its own. Its body is added after the wheel's collider and must
  // take in the one already on its child; the touch is then reported to both objects.
  cart->AddComponent<Rigidbody>();
  auto* cartLog = cart->AddComponent<ContactLog>();
  auto* wheelLog = wheel->AddComponent<ContactLog>();
  Simulate(1.5);
  EXPECT_EQ(cartLog->Count("CollisionEnter Floor"), 1);
  EXPECT_EQ(wheelLog->Count("CollisionEnter Floor"), 1);
}

// A sensor on a moving body (a cleaner's brush, a trolley's basket) overlaps the body's own
// colliders all the time; only what comes from outside counts.
TEST_F(ContactsTest, TriggerOnAChildNeverReportsItsOwnBody) {
  GameObject* cleaner = Tagged(Box("cleaner", {0, 1, 0}, {1, 1, 1}, 1), "Cleaner");
  cleaner->GetComponent<Rigidbody>()->SetUseGravity(false);
  GameObject* arm = Tagged(Object("arm", {0.8f, 1, 0}), "Arm");
  arm->transform().SetParent(&cleaner->transform());
  arm->AddComponent<BoxCollider>()->SetSize({0.6f, 0.2f, 0.2f});
  // Two sensors, so that trigger against trigger on the same body is covered as well as trigger
  // against solid collider.
  GameObject* sensors[2];
  for (int i = 0; i < 2; ++i) {
    sensors[i] = Tagged(Object("sensor", {0, 1, 0}), "Sensor");
    sensors[i]->transform().SetParent(&cleaner->transform());
    auto* sphere = sensors[i]->AddComponent<SphereCollider>();
    sphere->SetRadius(1.5f);
    sphere->SetTrigger(true);
  }
  auto* sensorLog = sensors[0]->AddComponent<ContactLog>();
  auto* cleanerLog = cleaner->AddComponent<ContactLog>();
  // The nearest edge of the dirt is about 1.35 m from the sensors' centre, inside their radius of
  // 1.5, while the box and the arm do not reach it.
  Tagged(Box("dirt", {1.2f, 1, 1}, {0.3f, 0.3f, 0.3f}), "Dirt");
  Simulate(0.2);
  EXPECT_EQ(sensorLog->Transitions(), (std::vector<std::string>{"TriggerEnter Dirt"}));
  // The body hears of the dirt once for each of its two sensors.
  EXPECT_EQ(cleanerLog->Transitions(), (std::vector<std::string>{"TriggerEnter Dirt", "TriggerEnter Dirt"}));
}

TEST_F(ContactsTest, CallbackMayDisableTheOtherCollider) {
  // A pick-up that switches off what touches it, as key holders do.
  class Collector : public Component {
   public:
    void OnTriggerEnter(Collider& other) override { other.SetEnabled(false); }
  };
  GameObject* zone = Tagged(Box("zone", {0, 0, 0}, {2, 2, 2}), "Zone");
  zone->GetComponent<BoxCollider>()->SetTrigger(true);
  // Added before the log, so the collider may already be off when the log hears of the enter. Both
  // the enter and the exit must still arrive.
  zone->AddComponent<Collector>();
  auto* zoneLog = zone->AddComponent<ContactLog>();
  GameObject* key = Tagged(Ball("key", {0, 0, 0}), "Key");
  key->GetComponent<Rigidbody>()->SetUseGravity(false);
  Simulate(0.2);
  EXPECT_EQ(zoneLog->Transitions(), (std::vector<std::string>{"TriggerEnter Key", "TriggerExit Key"}));
  EXPECT_FALSE(key->GetComponent<SphereCollider>()->enabled());
}

TEST_F(ContactsTest, IgnoredLayersPassThroughEachOther) {
  constexpr int kFloorLayer = 9, kGhostLayer = 8;
  Ground()->SetLayer(kFloorLayer);
  GameObject* ghost = Ball("ghost", {0, 2, 0});
  ghost->SetLayer(kGhostLayer);
  Physics::IgnoreLayerCollision(kGhostLayer, kFloorLayer);
  // Asked with the layers swapped, since the rule holds for the pair in either order.
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kFloorLayer, kGhostLayer));
  Simulate(1);
  EXPECT_LT(ghost->transform().position().y, -1);
  // Allowed again, and moved back above the floor, it lands.
  Physics::IgnoreLayerCollision(kGhostLayer, kFloorLayer, false);
  ghost->transform().SetPosition({0, 2, 0});
  // Without this the ball would keep the speed gained in its fall and hit the floor far harder
  // than from a 2 m drop.
  ghost->GetComponent<Rigidbody>()->SetVelocity(Vector3(0));
  Simulate(2);
  EXPECT_NEAR(ghost->transform().position().y, 0.5f, 0.01f);
}

TEST_F(ContactsTest, ChangingAnObjectsLayerTakesEffectAtTheNextStep) {
  // The ground and the ball both start on the default layer 0, so the ball rests at first.
  Physics::IgnoreLayerCollision(8, 0);
  Ground();
  GameObject* ball = Ball("ball", {0, 0.5f, 0});
  Simulate(1);
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.01f);
  // Changed while the ball lies on the floor: the existing contact has to be dropped, not only new
  // ones prevented.
  ball->SetLayer(8);
  Simulate(1);
  EXPECT_LT(ball->transform().position().y, 0);
}

}  // namespace
}  // namespace engine::testing

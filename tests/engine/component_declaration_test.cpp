/*
 * Writes registered components out as JSON, reads them back and compares, once for the whole
 * registry and once for a single type followed by hand.
 */
#include <gtest/gtest.h>

#include "assets_test_support.h"
#include "engine/assets/template_reader.h"
#include "engine/assets/template_writer.h"
#include "engine/runtime.h"
#include "engine/scene/scene.h"
#include "engine/testing/registry_round_trip.h"

namespace engine {
namespace {

class Crate : public Component {
 public:
  // The name given here is the key under which the value is written and read again.
  void Reflect(FieldVisitor& v) override { v.Field("items", items); }
  int items = 4;
};

TEST(ComponentDeclaration, EveryRegisteredTypeComesBackFromJson) {
  Runtime runtime;
  assets_test::RegisterTestComponents();
  // Each problem becomes its own failure and the loop goes on, so one run lists them all.
  for (const std::string& problem : RoundTripRegisteredTypes()) ADD_FAILURE() << problem;
}

// The registration names the type, so a template written from it reads back as the same type.
TEST(ComponentDeclaration, TheRegisteredNameIsTheTypeName) {
  Runtime runtime;
  ComponentRegistry::Instance().Add<Crate>("Crate");
  Scene scene("crates", -1, false);
  GameObject* holder = scene.Create("Holder");
  // 9 differs from the default of 4, so a copy that lost the field would be noticed.
  holder->AddComponent<Crate>()->items = 9;
  EXPECT_STREQ(holder->GetComponent<Crate>()->TypeName(), "Crate");
  auto copy = ReadObjectTree(WriteObjectTree(*holder), "crates", scene);
  ASSERT_TRUE(copy.ok()) << copy.error();
  ASSERT_NE(copy->front()->GetComponent<Crate>(), nullptr);
  EXPECT_EQ(copy->front()->GetComponent<Crate>()->items, 9);
}

}  // namespace
}  // namespace engine

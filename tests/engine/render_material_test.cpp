/*
 * Covers material properties and the way renderers share or own materials. A Material is a set of
 * named values, some reachable under several names. A renderer holds shared materials until
 * material() or materials() is called, which replaces them with copies of its own; assigning a
 * shared material undoes that. MaterialFor() only looks up what a slot would be drawn with, so the
 * tests use it to observe without creating an instance.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

TEST(Material, NamedPropertiesAndAliases) {
  Material m("m", Color(1, 0, 0, 1));
  // Both names read the colour given to the constructor, so code written for either naming works
  // on the same value.
  EXPECT_EQ(m.GetColor("_Color"), Color(1, 0, 0, 1));
  EXPECT_EQ(m.GetColor("_BaseColor"), Color(1, 0, 0, 1));
  EXPECT_EQ(m.emission(), Color::Black());
  m.SetColor("_EmissionColor", Color(0, 1, 0, 1));
  EXPECT_EQ(m.emission(), Color(0, 1, 0, 1));
  EXPECT_FALSE(m.HasProperty("_Glossiness"));
  m.SetFloat("_Glossiness", 0.5f);
  EXPECT_EQ(m.GetFloat("_Glossiness"), 0.5f);
  // Reading a float that was never set gives 0 and not an error; HasProperty() is the way to tell
  // the two apart.
  EXPECT_EQ(m.GetFloat("_Missing"), 0.0f);

  // Owned by the test, so that it can be destroyed while the material still refers to it.
  auto texture = std::make_unique<Texture>(2, 2);
  m.SetTexture("_BaseMap", texture.get());
  EXPECT_EQ(m.mainTexture(), texture.get());
  texture.reset();
  EXPECT_EQ(m.mainTexture(), nullptr) << "a destroyed texture must read as none";
}

class RendererMaterials : public ::testing::Test {
 protected:
  Runtime runtime;
  // One material for the objects made by Make(); its address is what the tests compare to tell
  // sharing from copying.
  MaterialPtr shared = std::make_shared<Material>("shared", Color(0, 0, 1, 1));
  MeshRenderer* Make(const char* name) {
    auto* r = GameObject::Create(name)->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(shared);
    return r;
  }
};

TEST_F(RendererMaterials, SharedChangesReachEveryUserInstanceOnlyItsOwner) {
  MeshRenderer* a = Make("a");
  MeshRenderer* b = Make("b");
  // Changed before a->material() is called, so the copy made there must carry yellow and not the
  // original blue.
  shared->SetColor(Color(1, 1, 0, 1));
  EXPECT_EQ(b->MaterialFor(0)->color(), Color(1, 1, 0, 1));

  MaterialPtr own = a->material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->color(), Color(1, 1, 0, 1)) << "an instance starts as a copy";
  EXPECT_EQ(a->material(), own) << "later calls return the same instance";
  EXPECT_EQ(a->sharedMaterial(), own);
  own->SetColor(Color(0, 1, 0, 1));
  // The owner's green must reach neither the other renderer nor the shared material itself.
  EXPECT_EQ(b->MaterialFor(0)->color(), Color(1, 1, 0, 1));
  EXPECT_EQ(shared->color(), Color(1, 1, 0, 1));

  a->SetSharedMaterial(shared);  // assigning a shared material again drops the instance
  EXPECT_NE(a->material(), shared);
}

TEST_F(RendererMaterials, MaterialsPerSubmeshFallBackToTheLast) {
  MeshRenderer* r = Make("r");
  auto second = std::make_shared<Material>("second");
  r->SetSharedMaterials({shared, second});
  EXPECT_EQ(r->MaterialFor(0), shared.get());
  EXPECT_EQ(r->MaterialFor(1), second.get());
  // Slot 5 is past the end of a list of two, so the last entry answers; a mesh with more submeshes
  // than materials still draws completely.
  EXPECT_EQ(r->MaterialFor(5), second.get());
  // Asked for after the pointer checks above, because it hands out instances in place of the
  // shared materials.
  const auto instances = r->materials();
  ASSERT_EQ(instances.size(), 2u);
  EXPECT_NE(instances[0], shared);
  EXPECT_NE(instances[1], second);
}

TEST_F(RendererMaterials, RendererWithoutMaterialGetsItsOwnDefault) {
  auto* r = GameObject::Create("bare")->AddComponent<MeshRenderer>();
  // No shared material is reported even though MaterialFor(0) supplies one, so null here means
  // "none assigned", not "nothing to draw with".
  EXPECT_EQ(r->sharedMaterial(), nullptr);
  EXPECT_NE(r->MaterialFor(0), nullptr);
  auto* other = GameObject::Create("bare2")->AddComponent<MeshRenderer>();
  // Two bare renderers must not receive the same instance, or tinting one would tint the other.
  EXPECT_NE(r->material(), other->material());
}

}  // namespace
}  // namespace engine

/*
 * Follows one picture from being shown to being hidden. Activating a listener's object asks the
 * manager for its id, which gives the image a texture and switches on the camera that films into
 * it. Deactivating the object reverses this. The fixture registers a single pair, for Chest, so
 * another id exercises the path without a camera.
 */
#include <gtest/gtest.h>

#include "core/render_texture_listener.h"
#include "core/render_texture_manager.h"
#include "core_fixture.h"
#include "engine/platform/log.h"

namespace core_test {
namespace {

using Pelko::Runtime::RenderTextureID;
using Pelko::Runtime::RenderTextureListener;
using Pelko::Runtime::RenderTextureManager;

class RenderTextureTest : public CoreFixture {
 protected:
  RenderTextureTest() {
    chestCamera = Spawn<engine::Camera>("Chest Camera");
    // The camera starts switched off, so finding it enabled later proves that showing the picture
    // did it.
    chestCamera->SetEnabled(false);
    manager = Spawn<RenderTextureManager>("RenderTextureManager");
    manager->_renderTextureCameraPairs = {{RenderTextureID::Chest, {320, 240, 16}, chestCamera}};
  }
  // The object is made inactive before the components are added, so the listener does not react
  // until its image and id are set. Tests then show it with SetActive(true).
  RenderTextureListener* Listener(RenderTextureID id) {
    engine::GameObject* object = engine::GameObject::Create("Chest Picture");
    object->SetActive(false);
    auto* listener = object->AddComponent<RenderTextureListener>();
    listener->_renderTextureImage = object->AddComponent<engine::RawImage>();
    listener->_renderTextureID = id;
    return listener;
  }
  engine::Camera* chestCamera;
  RenderTextureManager* manager;
};

TEST_F(RenderTextureTest, AShownPictureIsFilmedIntoANewTextureAndReleasedWhenHidden) {
  RenderTextureListener* listener = Listener(RenderTextureID::Chest);
  listener->gameObject().SetActive(true);
  engine::RenderTexture* texture = listener->_renderTextureImage->texture.get();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->width(), 320);
  EXPECT_EQ(texture->height(), 240);
  EXPECT_EQ(texture->depth(), 16);
  EXPECT_TRUE(chestCamera->enabled());
  EXPECT_EQ(chestCamera->targetTexture(), texture);
  // Creates the texture explicitly, since otherwise IsCreated() could be false after hiding
  // without any release having happened.
  texture->Create();

  listener->gameObject().SetActive(false);
  EXPECT_FALSE(chestCamera->enabled());
  EXPECT_FALSE(texture->IsCreated());

  // Showing again must work after a release, so the picture needs a usable texture and a running
  // camera once more.
  listener->gameObject().SetActive(true);
  EXPECT_NE(listener->_renderTextureImage->texture.get(), nullptr);
  EXPECT_TRUE(chestCamera->enabled());
}

TEST_F(RenderTextureTest, AnIdWithoutACameraIsAConfigurationErrorNotACrash) {
  engine::LogCapture log;
  RenderTextureListener* listener = Listener(RenderTextureID::SlotMachine);
  listener->gameObject().SetActive(true);
  // Hiding is tried too, because the listener then has no texture to give back.
  listener->gameObject().SetActive(false);
  EXPECT_EQ(listener->_renderTextureImage->texture.get(), nullptr);
  EXPECT_TRUE(log.Contains("no camera for the render texture SlotMachine"));
}

}  // namespace
}  // namespace core_test

/*
 * Gives a scene part a texture only when something asks to show it. GetRenderTexture builds the
 * texture, keeps it in _made as its owner and starts the camera; DisableRenderTexture stops the
 * camera and releases what was drawn. Callers hold a borrowed pointer, which the next request for
 * the same id makes invalid.
 */
#include "core/render_texture_manager.h"

#include "engine/assets/json_values.h"
#include "engine/platform/log.h"

namespace Pelko::Runtime {

engine::EnumNames ReflectEnumNames(RenderTextureID) {
  // The numbers must match the enumerators, as the lookup goes by the cast integer; an id without
  // an entry is logged as "Unknown".
  static constexpr engine::EnumName names[] = {
      {0, "Chest"}, {1, "MultipleChest"}, {2, "Marketplace"}, {3, "InstantOffer"}, {4, "SlotMachine"},
      {5, "ItemOffer"}};
  return names;
}

const char* RenderTextureIDName(RenderTextureID id) {
  const char* name = engine::EnumNameOf(static_cast<int>(id), ReflectEnumNames(id));
  return name ? name : "Unknown";
}

void RenderTextureTemplate::Reflect(engine::FieldVisitor& v) {
  v.Field("width", width);
  v.Field("height", height);
  v.Field("depth", depth);
}

void RenderTextureCameraPair::Reflect(engine::FieldVisitor& v) {
  v.Field("renderTextureID", renderTextureID);
  v.Field("renderTexture", renderTexture);
  v.Field("camera", camera);
}

void RenderTextureManager::Reflect(engine::FieldVisitor& v) {
  v.Field("_renderTextureCameraPairs", _renderTextureCameraPairs);
}

// The latest instance to awake takes over from any earlier one.
void RenderTextureManager::Awake() { _instance = this; }

RenderTextureCameraPair* RenderTextureManager::Find(RenderTextureID id) {
  for (RenderTextureCameraPair& pair : _renderTextureCameraPairs)
    if (pair.renderTextureID == id) return &pair;
  engine::Log::Error(std::string("RenderTextureManager: no camera for the render texture ") + RenderTextureIDName(id));
  return nullptr;
}

engine::RenderTexture* RenderTextureManager::GetRenderTexture(RenderTextureID id) {
  RenderTextureCameraPair* pair = Find(id);
  if (!pair) return nullptr;
  const RenderTextureTemplate& shape = pair->renderTexture;
  // The slot is created on the first request; a later one for the same id destroys the texture
  // made before.
  auto& made = _made[id];
  made = std::make_unique<engine::RenderTexture>(shape.width, shape.height, shape.depth);
  engine::Log::Info(std::string("RenderTextureManager: ") + RenderTextureIDName(id));
  // Without a camera the texture is still returned, but nothing here draws into it.
  if (engine::Camera* camera = pair->camera.get()) {
    camera->SetEnabled(true);
    camera->SetTargetTexture(made.get());
  }
  return made.get();
}

void RenderTextureManager::DisableRenderTexture(RenderTextureID id) {
  RenderTextureCameraPair* pair = Find(id);
  engine::Camera* camera = pair ? pair->camera.get() : nullptr;
  if (!camera) return;
  // The camera stops before its target is released, so it does not film into a released texture.
  // The texture object itself stays in _made until the next request.
  camera->SetEnabled(false);
  if (engine::RenderTexture* texture = camera->targetTexture()) {
    texture->DiscardContents();
    texture->Release();
  }
}

}  // namespace Pelko::Runtime

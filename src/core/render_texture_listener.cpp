/*
 * Borrows a texture from the manager each time the component is enabled and has the manager stop
 * filming when it is disabled. The manager keeps ownership, and every enable replaces the image's
 * texture.
 */
#include "core/render_texture_listener.h"

#include "engine/assets/field_visitor.h"

namespace Pelko::Runtime {

void RenderTextureListener::Reflect(engine::FieldVisitor& v) {
  v.Field("_renderTextureImage", _renderTextureImage);
  v.Field("_renderTextureID", _renderTextureID);
}

void RenderTextureListener::OnEnable() {
  RenderTextureManager* manager = RenderTextureManager::Instance();
  if (manager && _renderTextureImage) _renderTextureImage->texture = manager->GetRenderTexture(_renderTextureID);
}

void RenderTextureListener::OnDisable() {
  if (RenderTextureManager* manager = RenderTextureManager::Instance()) manager->DisableRenderTexture(_renderTextureID);
}

}  // namespace Pelko::Runtime

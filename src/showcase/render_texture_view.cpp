/*
 * Start creates the texture and gives the same pointer to the camera, which draws into it, and to
 * the RawImage, which shows it. The component keeps ownership.
 */
#include "showcase/render_texture_view.h"

#include "engine/assets/field_visitor.h"
#include "engine/platform/log.h"
#include "engine/render/camera.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/ui/raw_image.h"

namespace showcase {

void RenderTextureView::Reflect(engine::FieldVisitor& v) {
  v.Field("camera", camera);
  v.Field("width", width);
  v.Field("height", height);
}

void RenderTextureView::Start() {
  auto* image = GetComponent<engine::RawImage>();
  engine::GameObject* eye = engine::FindGameObject(camera);
  engine::Camera* cam = eye ? eye->GetComponent<engine::Camera>() : nullptr;
  // Both ends are checked before anything is created, so on failure texture() stays null and
  // neither camera nor image is touched.
  if (!image || !cam) {
    engine::Log::Error("RenderTextureView on '" + name() + "': needs a RawImage here and a camera named '" + camera +
                       "'");
    return;
  }
  // The size is read once here; changing width or height later has no effect on the texture.
  texture_ = std::make_unique<engine::RenderTexture>(width, height);
  cam->SetTargetTexture(texture_.get());
  image->texture = texture_.get();
}

}  // namespace showcase

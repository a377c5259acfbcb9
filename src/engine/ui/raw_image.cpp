/*
 * Builds the image's mesh as a single quad over the rect and passes its uv rect through the
 * visitor as one four-component vector.
 */
#include "engine/ui/raw_image.h"

#include "engine/assets/field_visitor.h"
#include "engine/ui/image_geometry.h"

namespace engine {

void RawImage::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  Vector4 uv(uvRect.x, uvRect.y, uvRect.width, uvRect.height);
  v.Field("uvRect", uv);
  uvRect = {uv.x, uv.y, uv.z, uv.w};
}

void RawImage::Populate(UIMesh& mesh, const Rect& rect, float) {
  // Changed() compares with this copy, so every build has to refresh it.
  builtUv_ = uvRect;
  AddSimpleQuad(mesh, rect, {uvRect.x, uvRect.y}, {uvRect.x + uvRect.width, uvRect.y + uvRect.height}, color);
}

}  // namespace engine

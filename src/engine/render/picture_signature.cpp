/*
 * Hashes what a camera's picture depends on into one 64-bit number, feeding a single Hasher the
 * view, clear, lighting and fog, then the draw items in list order. Meshes and textures go in by
 * address plus their counts, so an edit that raises a count changes the result without vertices or
 * pixels being read.
 */
#include "engine/render/picture_signature.h"

#include <cstring>
#include <type_traits>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"

namespace engine {
namespace {

// FNV-1a over the bytes of plain values.
class Hasher {
 public:
  template <class T>
  Hasher& operator<<(const T& value) {
    // Padding inside T would be hashed with its fields, so equal values could differ; pass padded
    // structs field by field.
    static_assert(std::is_trivially_copyable_v<T>);
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) hash_ = (hash_ ^ b) * 1099511628211ull;
    return *this;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 14695981039346656037ull;
};

void AddMaterial(Hasher& h, const Material& m) {
  const Texture* tex = m.mainTexture();
  h << &m << m.color() << m.emission() << m.blendMode << m.lit << m.renderQueue << tex
    << (tex ? tex->version() : 0);
}

}  // namespace

uint64_t PictureSignature(const Camera& camera, const RenderView& view, const DrawList& list,
                          const LightingInputs& light) {
  Hasher h;
  h << view.view << view.projection << camera.pixelRect() << camera.clearFlags << camera.backgroundColor;
  h << light.lightDirection << light.lightColor << light.ambient;
  h << RenderSettings::fog;
  // With fog off, changes to its colour or distances leave the signature alone.
  if (RenderSettings::fog)
    h << RenderSettings::fogColor << RenderSettings::fogStartDistance << RenderSettings::fogEndDistance;
  for (const DrawItem& i : list.items()) {
    h << i.mesh << i.mesh->generation() << i.mesh->version() << i.submesh.firstIndex << i.submesh.indexCount;
    h << i.model << i.pass << i.inflate << i.outline;
    // An outline's material is not read; any other item needs a non-null one.
    if (i.outline)
      h << i.outlineColor << i.outlineWidth;
    else
      AddMaterial(h, *i.material);
  }
  return h.value();
}

}  // namespace engine

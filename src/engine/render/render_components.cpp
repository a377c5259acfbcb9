/*
 * Fills the given registry with the renderer's component types, each under a string equal to its
 * class name.
 */
#include "engine/render/render_components.h"

#include "engine/assets/component_registry.h"
#include "engine/render/figure_animator.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_effects.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_mesh_3d.h"
#include "engine/render/trail_renderer.h"

namespace engine {

void RegisterRenderComponents(ComponentRegistry& registry) {
  // The string is separate from the type: renaming a class leaves its registered name as it was,
  // so anything that looks the component up by name keeps working only while this string stays the
  // same.
  registry.Add<MeshFilter>("MeshFilter");
  registry.Add<MeshRenderer>("MeshRenderer");
  registry.Add<Light>("Light");
  registry.Add<ParticleSystem>("ParticleSystem");
  registry.Add<LineRenderer>("LineRenderer");
  registry.Add<GlowLine>("GlowLine");
  registry.Add<TrailRenderer>("TrailRenderer");
  registry.Add<Outline>("Outline");
  registry.Add<MeshBulge>("MeshBulge");
  registry.Add<FigureAnimator>("FigureAnimator");
  registry.Add<TextMesh3D>("TextMesh3D");
  registry.Add<SpriteRenderer>("SpriteRenderer");
}

}  // namespace engine

/*
 * Writes an animated value onto the object that a track drives. The constructor looks up the
 * components a track might need, so that Apply does no lookups while the animation plays. Apply
 * chooses the destination from the track's property and tests each reference for null before using
 * it. The track itself is held by pointer, so it has to outlive the binding.
 */
#include "engine/animation/track_binding.h"

#include "engine/render/drawable.h"
#include "engine/render/material.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace engine {

TrackBinding::TrackBinding(const AnimationController::Track& track, GameObject* target)
    : track_(&track), target_(target) {
  if (!target) return;
  graphic_ = Ref<Graphic>(target->GetComponent<Graphic>());
  image_ = Ref<Image>(target->GetComponent<Image>());
  group_ = Ref<CanvasGroup>(target->GetComponent<CanvasGroup>());
  renderer_ = Ref<RendererComponent>(target->GetComponent<RendererComponent>());
}

void TrackBinding::Apply(const Vector4& value) const {
  GameObject* target = target_.get();
  if (!target) return;
  Transform& t = target->transform();
  switch (track_->property) {
    case TrackProperty::Position: t.SetLocalPosition(Vector3(value)); break;
    case TrackProperty::Rotation: t.SetLocalEulerAngles(Vector3(value)); break;
    case TrackProperty::Scale: t.SetLocalScale(Vector3(value)); break;
    case TrackProperty::Active:
      // Anything above 0.5 counts as active, and exactly 0.5 as inactive. SetActive is called only
      // when the flag really changes, not on each applied pose.
      if (target->activeSelf() != (value.x > 0.5f)) target->SetActive(value.x > 0.5f);
      break;
    case TrackProperty::Color: ApplyColor(value); break;
    case TrackProperty::Float:
      if (Material* m = OwnMaterial()) m->SetFloat(track_->name, value.x);
      break;
    case TrackProperty::Alpha:
      // A group fades its whole branch; otherwise the object's own picture fades.
      if (CanvasGroup* g = group_.get())
        g->alpha = value.x;
      else if (Graphic* gr = graphic_.get())
        gr->color.a = value.x;
      else if (Material* m = OwnMaterial()) {
        // Reads the colour back first, because only alpha is animated and red, green and blue must
        // survive.
        Color c = m->GetColor(track_->name);
        c.a = value.x;
        m->SetColor(track_->name, c);
      }
      break;
    case TrackProperty::Fill:
      if (Image* image = image_.get()) image->fillAmount = value.x;
      break;
  }
}

void TrackBinding::ApplyColor(const Vector4& value) const {
  const Color c{value.x, value.y, value.z, value.w};
  // A graphic takes only "_Color"; other colour names go to the renderer's material, even when the
  // object has a graphic.
  if (Graphic* g = graphic_.get(); g && track_->name == "_Color") {
    g->color = c;
    return;
  }
  if (Material* m = OwnMaterial()) m->SetColor(track_->name, c);
}

// The renderer's own copy of the slot's material, so objects sharing the material stay as they are.
Material* TrackBinding::OwnMaterial() const {
  RendererComponent* r = renderer_.get();
  if (!r) return nullptr;
  const auto materials = r->materials();
  // A slot past the end falls back to the last material: with three materials, slot 5 uses index
  // 2.
  return materials[std::min<size_t>(track_->slot, materials.size() - 1)].get();
}

}  // namespace engine

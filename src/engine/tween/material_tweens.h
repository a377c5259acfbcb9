#pragma once

#include <string>

#include "engine/math/types.h"
#include "engine/tween/tween.h"

namespace engine {

class Material;

// Shortcuts for material colours, tied to the material: when its last owner lets it go, the
// tween dies with it. Tween renderer.material() (its own copy) to change one renderer only.
namespace Tweens {

// The base colour ("_Color").
Tween ColorTo(Material& material, const Color& to, float duration);
// A named colour property, e.g. "_EmissionColor".
Tween ColorTo(Material& material, const std::string& property, const Color& to, float duration);
// The base colour's alpha; it shows on transparent and additive materials.
Tween Fade(Material& material, float alpha, float duration);

}  // namespace Tweens
}  // namespace engine

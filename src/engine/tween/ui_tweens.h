#pragma once

#include "engine/math/types.h"
#include "engine/tween/tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;

// Shortcuts for the UI widgets, each tied to its widget: a destroyed widget kills its tweens.
// Graphic covers Image, Text and RawImage.
namespace Tweens {

Tween Fill(Image& image, float to, float duration);
Tween ColorTo(Graphic& graphic, const Color& to, float duration);
// The alpha only; the colour channels stay free for other code.
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);

}  // namespace Tweens
}  // namespace engine

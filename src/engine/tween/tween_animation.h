#pragma once

#include <string>

#include "engine/assets/field_visitor.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace engine {

class MethodTable;

// A tween written in a template. It is prepared when the object wakes and plays at once when
// autoPlay is set; otherwise it waits, paused, for Play or Restart, here or through
// Tweens::Play(id). A finished tween stays so it can be restarted; a killed one is prepared
// again by the next Play or Restart. Start values are read when the tween starts playing.
class TweenAnimation : public Component {
 public:
  enum class Type {
    Move, LocalMove, Rotate, LocalRotate, Scale,
    PunchPosition, PunchRotation, PunchScale, ShakePosition, ShakeRotation, ShakeScale,
    Color, Fade, Fill, AnchorMove,
  };
  friend EnumNames ReflectEnumNames(Type);

  void Reflect(FieldVisitor& v) override;
  static void ReflectMethods(MethodTable& m);
  void Awake() override;
  void OnDestroy() override;

  void Play();
  void Restart();
  void Pause();
  void Kill();
  // The same on every TweenAnimation of this object whose id matches; how many there were.
  int PlayById(const std::string& tweenId);
  int RestartById(const std::string& tweenId);
  int KillById(const std::string& tweenId);

  const TweenRef& tween() const { return tween_; }

  Type type = Type::Move;  // "tweenType" in data, as "type" names the component
  Ref<GameObject> target;  // none: this object
  // The end value: endValue for moves, rotations (euler degrees), scales, punches and shake
  // strengths; endColor for Color; endFloat for Fade (alpha) and Fill; endValue's x and y for
  // AnchorMove.
  Vector3 endValue{0, 0, 0};
  Color endColor = Color::White();
  float endFloat = 0;
  float duration = 1;
  Ease ease = Ease::OutQuad;
  int loops = 1;  // -1: for ever
  LoopType loopType = LoopType::Restart;
  float delay = 0;
  std::string id;
  bool autoPlay = true;
  bool relative = false;  // the end value is an offset from the start value
  bool from = false;      // plays from the end value back to the current one
  bool unscaled = false;  // runs while the time scale is 0
  // Punches and shakes.
  int vibrato = 10;
  float elasticity = 1;
  float randomness = 90;

 private:
  // The tween, paused; an inactive handle (and a logged error) when the target cannot take it.
  Tween Prepare();
  bool Ready();
  Tween tween_;
  bool targeted_ = false;  // a target was given, so its loss is not a fall back to this object
};

}  // namespace engine

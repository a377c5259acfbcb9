/*
 * Turns a component's tween settings into a live tween and drives it from the component's
 * lifecycle and calls. Awake runs Prepare, which picks a factory through Build, adds the options
 * and leaves the tween paused. Play and Restart go through Ready, which prepares a new tween when
 * the handle is no longer active, while Pause and Kill act on the handle as it is. The ById
 * methods repeat these calls on the components of the same object whose id matches.
 */
#include "engine/tween/tween_animation.h"

#include <vector>

#include "engine/assets/method_table.h"
#include "engine/platform/log.h"
#include "engine/render/drawable.h"
#include "engine/scene/game_object.h"
#include "engine/tween/material_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The numbers must follow the order of Type, since TypeWord compares them with the cast enum
// value. A type added in the middle of the enum renumbers those after it.
EnumNames ReflectEnumNames(TweenAnimation::Type) {
  static constexpr EnumName names[] = {
      {0, "Move"},          {1, "LocalMove"},     {2, "Rotate"},      {3, "LocalRotate"},    {4, "Scale"},
      {5, "PunchPosition"}, {6, "PunchRotation"}, {7, "PunchScale"},  {8, "ShakePosition"}, {9, "ShakeRotation"},
      {10, "ShakeScale"},   {11, "Color"},        {12, "Fade"},       {13, "Fill"},          {14, "AnchorMove"}};
  return names;
}

void TweenAnimation::Reflect(FieldVisitor& v) {
  v.Field("tweenType", type);
  v.Field("target", target);
  v.Field("endValue", endValue);
  v.Field("endColor", endColor);
  v.Field("endFloat", endFloat);
  v.Field("duration", duration);
  v.Field("ease", ease);
  v.Field("loops", loops);
  v.Field("loopType", loopType);
  v.Field("delay", delay);
  v.Field("id", id);
  v.Field("autoPlay", autoPlay);
  v.Field("relative", relative);
  v.Field("from", from);
  v.Field("unscaled", unscaled);
  v.Field("vibrato", vibrato);
  v.Field("elasticity", elasticity);
  v.Field("randomness", randomness);
}

void TweenAnimation::ReflectMethods(MethodTable& m) {
  m.Add("Play", &TweenAnimation::Play);
  m.Add("Restart", &TweenAnimation::Restart);
  m.Add("Pause", &TweenAnimation::Pause);
  m.Add("Kill", &TweenAnimation::Kill);
  m.Add("PlayById", &TweenAnimation::PlayById);
  m.Add("RestartById", &TweenAnimation::RestartById);
  m.Add("KillById", &TweenAnimation::KillById);
}

namespace {

const char* TypeWord(TweenAnimation::Type type) {
  for (const EnumName& n : ReflectEnumNames(type))
    if (n.value == static_cast<int>(type)) return n.name;
  return "?";
}

// Names both objects, as they differ when a target is set. The default handle it returns is
// inactive, which is how Prepare and Ready learn of the failure.
Tween Missing(const TweenAnimation& a, GameObject& on, const char* needs) {
  Log::Error("TweenAnimation on '" + a.gameObject().name() + "': a " + TypeWord(a.type) + " tween needs " + needs +
             " on '" + on.name() + "'");
  return {};
}

// The graphic is tried first, so an object with both a graphic and a renderer has only the graphic
// tinted.
Tween ColorTween(const TweenAnimation& a, GameObject& on) {
  if (auto* graphic = on.GetComponent<Graphic>()) return Tweens::ColorTo(*graphic, a.endColor, a.duration);
  if (auto* renderer = on.GetComponent<RendererComponent>())
    return Tweens::ColorTo(*renderer->material(), a.endColor, a.duration);
  return Missing(a, on, "a UI graphic or a renderer");
}

// Tries the canvas group, then the graphic, then the renderer's material; the first one found
// takes the fade alone.
Tween FadeTween(const TweenAnimation& a, GameObject& on) {
  if (auto* group = on.GetComponent<CanvasGroup>()) return Tweens::Fade(*group, a.endFloat, a.duration);
  if (auto* graphic = on.GetComponent<Graphic>()) return Tweens::Fade(*graphic, a.endFloat, a.duration);
  if (auto* renderer = on.GetComponent<RendererComponent>())
    return Tweens::Fade(*renderer->material(), a.endFloat, a.duration);
  return Missing(a, on, "a canvas group, a UI graphic or a renderer");
}

// The lambdas hold the rect by bare pointer, so they must not run once it is destroyed. Only x and
// y count: an endValue of (30, -20, 5) leads to (30, -20).
Tween AnchorTween(const TweenAnimation& a, GameObject& on) {
  auto* rect = on.GetComponent<RectTransform>();
  if (!rect) return Missing(a, on, "a RectTransform");
  return Tweens::To(
      rect, [rect] { return rect->anchoredPosition(); }, [rect](const Vector2& p) { rect->SetAnchoredPosition(p); },
      Vector2(a.endValue.x, a.endValue.y), a.duration);
}

// Mind the argument order: punches take the strength before the duration, shakes take the duration
// first.
Tween Build(const TweenAnimation& a, GameObject& on) {
  using Type = TweenAnimation::Type;
  Transform& t = on.transform();
  const float d = a.duration;
  switch (a.type) {
    case Type::Move: return Tweens::Move(t, a.endValue, d);
    case Type::LocalMove: return Tweens::LocalMove(t, a.endValue, d);
    case Type::Rotate: return Tweens::Rotate(t, a.endValue, d);
    case Type::LocalRotate: return Tweens::LocalRotate(t, a.endValue, d);
    case Type::Scale: return Tweens::Scale(t, a.endValue, d);
    case Type::PunchPosition: return Tweens::PunchPosition(t, a.endValue, d, a.vibrato, a.elasticity);
    case Type::PunchRotation: return Tweens::PunchRotation(t, a.endValue, d, a.vibrato, a.elasticity);
    case Type::PunchScale: return Tweens::PunchScale(t, a.endValue, d, a.vibrato, a.elasticity);
    case Type::ShakePosition: return Tweens::ShakePosition(t, d, a.endValue, a.vibrato, a.randomness);
    case Type::ShakeRotation: return Tweens::ShakeRotation(t, d, a.endValue, a.vibrato, a.randomness);
    case Type::ShakeScale: return Tweens::ShakeScale(t, d, a.endValue, a.vibrato, a.randomness);
    case Type::Color: return ColorTween(a, on);
    case Type::Fade: return FadeTween(a, on);
    case Type::Fill:
      if (auto* image = on.GetComponent<Image>()) return Tweens::Fill(*image, a.endFloat, d);
      return Missing(a, on, "an Image");
    case Type::AnchorMove: return AnchorTween(a, on);
  }
  // Reached when type holds a number outside the enum; the inactive handle then makes Prepare stop
  // early.
  return {};
}

bool Punches(TweenAnimation::Type type) {
  using Type = TweenAnimation::Type;
  // Relies on the punch and shake types standing together in the enum, from 5 to 10. A type placed
  // between them would lose its ease, relative and from settings in Prepare.
  return type >= Type::PunchPosition && type <= Type::ShakeScale;
}

}  // namespace

Tween TweenAnimation::Prepare() {
  if (targeted_ && !target) return {};  // its target is gone: nothing to play on
  GameObject& on = target ? *target : gameObject();
  Tween t = Build(*this, on);
  if (!t.IsActive()) return t;
  // Punches and shakes keep their own curve.
  if (!Punches(type)) t.SetEase(ease).SetRelative(relative);
  t.SetLoops(loops, loopType).SetDelay(delay).SetUpdate(unscaled).SetAutoKill(false);
  if (!id.empty()) t.SetId(id);
  // From comes after the other settings because MakeFrom settles both ends at once and writes the
  // start value, even if the tween then waits paused. For a move with x at 2 and endValue.x at 10,
  // the object goes to 10 and plays back to 2; with relative it goes to 12.
  if (from && !Punches(type)) t.From(relative);
  // A tween is created playing, so without this it would run even when autoPlay is off.
  t.Pause();
  return t;
}

// False means that no tween could be built, and Play or Restart then does nothing. The next call
// tries again.
bool TweenAnimation::Ready() {
  if (!tween_.IsActive()) tween_ = Prepare();
  return tween_.IsActive();
}

void TweenAnimation::Awake() {
  // Must be set before Prepare, which reads it to tell a lost target from one that was never
  // given.
  targeted_ = static_cast<bool>(target);
  tween_ = Prepare();
  if (autoPlay) tween_.Play();
}

// The tween may move another object that outlives this component, and with auto-kill off it would
// stay in the manager after finishing.
void TweenAnimation::OnDestroy() { tween_.Kill(); }

void TweenAnimation::Play() {
  if (Ready()) tween_.Play();
}

void TweenAnimation::Restart() {
  if (Ready()) tween_.Restart();
}

// Skips Ready on purpose of its effect: pausing a killed tween must not prepare a new one.
void TweenAnimation::Pause() { tween_.Pause(); }

void TweenAnimation::Kill() { tween_.Kill(); }

namespace {

// An empty tweenId matches the components that have no id. The count covers matches, including
// those whose action had no effect because the target is gone.
template <class Action>
int ForEachWithId(GameObject& object, const std::string& tweenId, Action action) {
  int count = 0;
  for (auto& c : object.components())
    if (auto* a = dynamic_cast<TweenAnimation*>(c.get()); a && a->id == tweenId) {
      action(*a);
      ++count;
    }
  return count;
}

}  // namespace

int TweenAnimation::PlayById(const std::string& tweenId) {
  return ForEachWithId(gameObject(), tweenId, [](TweenAnimation& a) { a.Play(); });
}

int TweenAnimation::RestartById(const std::string& tweenId) {
  return ForEachWithId(gameObject(), tweenId, [](TweenAnimation& a) { a.Restart(); });
}

int TweenAnimation::KillById(const std::string& tweenId) {
  return ForEachWithId(gameObject(), tweenId, [](TweenAnimation& a) { a.Kill(); });
}

}  // namespace engine

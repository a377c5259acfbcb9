/*
 * Runs the tween shortcuts for UI widgets, canvas groups and materials against real components in
 * a runtime. The first test starts them one after another from a table and checks the value each
 * ends on, including the colour channels that should not change. The second starts several
 * together, destroys their owners midway and expects the tweens to go without any callback. The
 * helpers give widgets and materials a common starting colour, so the expected results can be
 * derived from it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/render/mesh_renderer.h"
#include "engine/runtime.h"
#include "engine/scene/find.h"
#include "engine/scene/game_object.h"
#include "engine/tween/material_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/tween/ui_tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

constexpr float kSeconds = 0.5f;
// The red, green and blue values differ, so a swapped or overwritten channel is noticed.
const Color kStart{0.2f, 0.4f, 0.6f, 1};

// A frame of 1/60 s has no exact binary form, so two extra frames make sure the requested time is
// really passed. For 0.25 s this gives 15 + 2 = 17 frames, about 0.28 s: still short of the 0.5 s
// tweens, while two such calls exceed them.
void Play(Runtime& runtime, double seconds) {
  for (int i = 0; i < int(seconds * 60) + 2; ++i) runtime.Step(1.0 / 60);
}

void ExpectColor(const Color& got, const Color& want, const std::string& what) {
  EXPECT_NEAR(got.r, want.r, 1e-5f) << what;
  EXPECT_NEAR(got.g, want.g, 1e-5f) << what;
  EXPECT_NEAR(got.b, want.b, 1e-5f) << what;
  EXPECT_NEAR(got.a, want.a, 1e-5f) << what;
}

// Works for any component type with a public color member; the component is created on a UI object
// of its own.
template <class G>
G* Widget(const char* name) {
  G* g = CreateUIObject(name)->gameObject().AddComponent<G>();
  g->color = kStart;
  return g;
}

// The local pointer is gone when this returns, so the reference relies on the renderer holding the
// material. Use it only while that object exists.
Material& OwnMaterial(const char* name) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<MeshFilter>()->shape = "box";
  MaterialPtr m = go->AddComponent<MeshRenderer>()->material();
  m->SetColor(kStart);
  m->SetColor("_EmissionColor", kStart);
  return *m;
}

TEST(TweenShortcuts, EachShortcutReachesItsValueAndLeavesTheRestAlone) {
  Runtime runtime;
  Image* image = Widget<Image>("image");
  image->fillAmount = 0;
  Text* text = Widget<Text>("text");
  RawImage* raw = Widget<RawImage>("raw");
  CanvasGroup* group = CreateUIObject("group")->gameObject().AddComponent<CanvasGroup>();
  Material& material = OwnMaterial("box");
  const Color red{1, 0, 0, 1}, glow{0.1f, 0.9f, 0.3f, 1};

  // The tween is started through a function so that it begins when its row is reached. Single
  // numbers are read back in the red channel, which lets all rows share one colour comparison.
  struct Case {
    const char* what;
    std::function<Tween()> start;
    std::function<Color()> read;
    Color want;
  };
  // Order matters: the material alpha row runs after the material colour row, so it expects red's
  // channels with the new alpha, not those of kStart.
  const Case cases[] = {
      {"image fill", [&] { return Tweens::Fill(*image, 0.75f, kSeconds); },
       [&] { return Color(image->fillAmount, 0, 0, 0); }, {0.75f, 0, 0, 0}},
      {"image colour", [&] { return Tweens::ColorTo(*image, red, kSeconds); }, [&] { return image->color; }, red},
      {"text alpha", [&] { return Tweens::Fade(*text, 0.25f, kSeconds); }, [&] { return text->color; },
       {kStart.r, kStart.g, kStart.b, 0.25f}},
      {"raw image alpha", [&] { return Tweens::Fade(*raw, 0, kSeconds); }, [&] { return raw->color; },
       {kStart.r, kStart.g, kStart.b, 0}},
      {"canvas group alpha", [&] { return Tweens::Fade(*group, 0.5f, kSeconds); },
       [&] { return Color(group->alpha, 0, 0, 0); }, {0.5f, 0, 0, 0}},
      {"material colour", [&] { return Tweens::ColorTo(material, red, kSeconds); },
       [&] { return material.color(); }, red},
      {"material emission", [&] { return Tweens::ColorTo(material, "_EmissionColor", glow, kSeconds); },
       [&] { return material.emission(); }, glow},
      {"material alpha", [&] { return Tweens::Fade(material, 0.5f, kSeconds); }, [&] { return material.color(); },
       {red.r, red.g, red.b, 0.5f}},
  };
  for (const Case& c : cases) {
    bool completed = false;
    Tween t = c.start();
    t.SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Play(runtime, kSeconds / 2);
    // A shortcut that set its value immediately or ignored its duration would already have
    // completed here.
    EXPECT_FALSE(completed) << c.what;
    Play(runtime, kSeconds / 2);
    EXPECT_TRUE(completed) << c.what;
    ExpectColor(c.read(), c.want, c.what);
  }
}

TEST(TweenShortcuts, DestroyingTheTargetKillsTheTweenSilently) {
  Runtime runtime;
  Image* image = Widget<Image>("image");
  Text* text = Widget<Text>("text");
  CanvasGroup* group = CreateUIObject("group")->gameObject().AddComponent<CanvasGroup>();
  Material& material = OwnMaterial("box");
  // The scene holds a single renderer, the one OwnMaterial made, so the first result is its
  // object.
  GameObject* box = &FindObjectsByType<MeshRenderer>().front()->gameObject();

  struct Case {
    const char* what;
    Tween tween;
    GameObject* owner;
  };
  // Unlike the table in the test above, these tweens all start now and run side by side.
  const Case cases[] = {
      {"image fill", Tweens::Fill(*image, 0, kSeconds), &image->gameObject()},
      {"text colour", Tweens::ColorTo(*text, Color::Black(), kSeconds), &text->gameObject()},
      {"canvas group", Tweens::Fade(*group, 0, kSeconds), &group->gameObject()},
      // A renderer's own material goes with the renderer.
      {"material", Tweens::ColorTo(material, "_EmissionColor", Color::White(), kSeconds), box},
  };
  int callbacks = 0;
  // The rows are copied because the array is const. A Tween is a handle, so callbacks set through
  // the copy belong to the same tween.
  for (Case c : cases) c.tween.OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
  Play(runtime, kSeconds / 4);
  for (const Case& c : cases) {
    // Proves that the tween was running before its owner goes; otherwise the checks below could
    // pass for the wrong reason.
    ASSERT_TRUE(c.tween.IsPlaying()) << c.what;
    Destroy(c.owner);
  }
  // Long enough for a surviving tween to finish, which would raise the callback count.
  Play(runtime, kSeconds);
  for (const Case& c : cases) EXPECT_FALSE(c.tween.IsActive()) << c.what;
  EXPECT_EQ(callbacks, 0) << "a dead target's tween ends without callbacks";
}

}  // namespace
}  // namespace engine

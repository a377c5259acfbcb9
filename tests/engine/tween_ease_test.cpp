/*
 * Checks easing functions and keyframe curves as plain arithmetic, with no runtime or scene. A
 * fraction of the tween's time goes into EvaluateEase, with optional shape parameters, and the
 * result is compared with known numbers. Curves are built from keys, evaluated at chosen times and
 * passed through JSON and back. The tests share no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {
namespace {

struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

// Reference values from the classic (t, b, c, d) formulation of each curve.
TEST(EaseTest, KnownValues) {
  // The InOut rows follow from the In rows: InOutQuad at 0.25 is half of InQuad at 0.5, 0.25 / 2 =
  // 0.125, and at 0.75 it mirrors to 1 - 0.125 = 0.875. The four OutBounce times fall on the four
  // arcs of the bounce, so a wrong offset in one arc shows up.
  const EaseCase cases[] = {
      {Ease::Linear, 0.25f, 0.25f},         {Ease::InSine, 0.5f, 0.2928932f},
      {Ease::OutSine, 0.5f, 0.7071068f},    {Ease::InOutSine, 0.25f, 0.1464466f},
      {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},     {Ease::InOutQuad, 0.75f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},        {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InOutCubic, 0.25f, 0.0625f},   {Ease::InOutCubic, 0.75f, 0.9375f},
      {Ease::InQuart, 0.5f, 0.0625f},       {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},  {Ease::InOutQuart, 0.75f, 0.96875f},
      {Ease::InQuint, 0.5f, 0.03125f},      {Ease::OutQuint, 0.5f, 0.96875f},
      {Ease::InOutQuint, 0.25f, 0.015625f}, {Ease::InOutQuint, 0.75f, 0.984375f},
      {Ease::InExpo, 0.5f, 0.03125f},       {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},  {Ease::InOutExpo, 0.75f, 0.984375f},
      {Ease::InCirc, 0.5f, 0.1339746f},     {Ease::OutCirc, 0.5f, 0.8660254f},
      {Ease::InOutCirc, 0.25f, 0.0669873f}, {Ease::InOutCirc, 0.75f, 0.9330127f},
      {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.75f, 1.0996818f},
      {Ease::InBounce, 0.5f, 0.234375f},    {Ease::OutBounce, 0.2f, 0.3025f},
      {Ease::OutBounce, 0.5f, 0.765625f},   {Ease::OutBounce, 0.8f, 0.94f},
      {Ease::OutBounce, 0.95f, 0.9845313f}, {Ease::InOutBounce, 0.25f, 0.1171875f},
      {Ease::InOutBounce, 0.75f, 0.8828125f}, {Ease::OutElastic, 0.5f, 0.9783663f},
      {Ease::InElastic, 0.75f, -0.1223789f}, {Ease::InOutElastic, 0.25f, 0.0257967f},
  };
  for (const EaseCase& c : cases)
    EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 2e-6f) << EaseName(c.ease) << " at " << c.t;
}

TEST(EaseTest, EveryCurveRunsFromZeroToOne) {
  // Walking the enum by number needs its values to run without gaps from 0 to Custom. Custom gets
  // no curve here and must still go from 0 to 1.
  for (int i = 0; i <= static_cast<int>(Ease::Custom); ++i) {
    const Ease ease = static_cast<Ease>(i);
    EXPECT_NEAR(EvaluateEase(ease, 0), 0, 1e-6f) << EaseName(ease);
    EXPECT_NEAR(EvaluateEase(ease, 1), 1, 1e-6f) << EaseName(ease);
  }
}

TEST(EaseTest, OvershootAmplitudeAndPeriod) {
  // The arguments after the time are duration and overshoot. With overshoot 3 the curve gives 0.25
  // * (4 * -0.5 + 3) + 1 = 1.25.
  EXPECT_NEAR(EvaluateEase(Ease::OutBack, 0.5f, 1, 3), 1.25f, 1e-6f);
  // Amplitude below 1 is raised to 1; the period is in seconds of a 2 s tween.
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.25f, 1, 0.5f, 0), 0.9116117f, 2e-6f);
  // The decay is 2^-5 = 0.03125 and the sine stands at -1 at this moment, so the result is 1 -
  // 0.03125.
  EXPECT_NEAR(EvaluateEase(Ease::OutElastic, 0.5f, 2, 1, 0.5f), 0.96875f, 2e-6f);
  // A period of 0 selects the default, which for this curve is 0.45 of the duration.
  EXPECT_NEAR(EvaluateEase(Ease::InOutElastic, 0.6f, 1, 1, 0), 1.1174616f, 2e-6f);
}

TEST(EaseTest, FlashSwingsTheGivenNumberOfTimes) {
  // Four flashes: up, down, up, down, ending at the start value.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.125f, 1, 4), 0.5f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.25f, 1, 4), 1, 1e-6f);
  // Each of the four flashes takes a quarter of the time, so 0.5 ends the second one, back at the
  // start. An even count finishes at 0, an odd count at 1.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.5f, 1, 4), 0, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 1, 1, 4), 0, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 1, 1, 3), 1, 1e-6f);
  // The default overshoot means one flash: a straight run.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.3f), 0.3f, 1e-6f);
  // Period fades the swings towards the end value.
  EXPECT_NEAR(EvaluateEase(Ease::Flash, 0.25f, 1, 4, 1), 0.75f, 1e-6f);
  // The ease applies inside a single flash: 0.125 * 4 = 0.5 of the first one, squared to 0.25 here
  // and mirrored to 0.75 for OutFlash.
  EXPECT_NEAR(EvaluateEase(Ease::InFlash, 0.125f, 1, 4), 0.25f, 1e-6f);
  EXPECT_NEAR(EvaluateEase(Ease::OutFlash, 0.125f, 1, 4), 0.75f, 1e-6f);
}

TEST(EaseTest, NamesRoundTrip) {
  for (int i = 0; i <= static_cast<int>(Ease::Custom); ++i) {
    const Ease ease = static_cast<Ease>(i);
    EXPECT_EQ(ParseEase(EaseName(ease)), ease);
  }
  // A known name followed by more letters must not match, so a prefix comparison would fail here.
  EXPECT_FALSE(ParseEase("OutBackwards").has_value());
}

TEST(AnimationCurveTest, HermiteSegments) {
  const AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_NEAR(line.Evaluate(0.5f), 1, 1e-6f);
  EXPECT_NEAR(line.Evaluate(1.5f), 3, 1e-6f);

  const AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // With flat tangents the segment is 3t^2 - 2t^3: 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
  EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);

  // Tangents shape the segment: slope 3 out of the first key rises faster than the smooth curve.
  const AnimationCurve steep({{0, 0, 0, 3}, {1, 1, 0, 0}});
  EXPECT_NEAR(steep.Evaluate(0.25f), 0.578125f, 1e-6f);  // h10 * 3 + h01 = 0.140625 * 3 + 0.15625
}

TEST(AnimationCurveTest, ClampsOutsideAndStepsOnInfiniteTangents) {
  AnimationCurve curve({{1, 2, 0, 0}, {3, 6, 0, 0}});
  EXPECT_EQ(curve.Evaluate(0), 2);
  EXPECT_EQ(curve.Evaluate(5), 6);
  const float inf = std::numeric_limits<float>::infinity();
  // The key is added last but belongs in the middle; evaluation relies on keys being in time
  // order.
  curve.AddKey({2, 10, inf, inf});
  EXPECT_EQ(curve.keys()[1].time, 2);
  EXPECT_EQ(curve.Evaluate(2.5f), 10);  // held until the next key
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
}

TEST(AnimationCurveTest, DataForm) {
  // The inner tangents are non-zero, so losing either one in the JSON form would break the
  // equality.
  const AnimationCurve curve({{0, 0, 0, 2}, {1, 1, 0.5f, 0}});
  EXPECT_EQ(CurveFromJson(CurveToJson(curve)), curve);
  const auto sparse = CurveFromJson(nlohmann::json::parse(R"([{"time":0,"value":1},{"time":2,"value":3}])"));
  ASSERT_TRUE(sparse.has_value());
  // Tangents may be left out. Halfway between 1 and 3 the result is 2 for flat and for
  // straight-line tangents alike.
  EXPECT_NEAR(sparse->Evaluate(1), 2, 1e-6f);
  EXPECT_FALSE(CurveFromJson(nlohmann::json::parse(R"({"time":0})")).has_value());
  // Malformed data comes back as an empty optional; an exception would fail the test.
  EXPECT_FALSE(CurveFromJson(nlohmann::json::parse(R"([{"time":"zero"}])")).has_value());
}

}  // namespace
}  // namespace engine

/*
 * Computes poses from a motion, its parameters and a time in seconds, keeping no state, so equal
 * inputs give equal poses. EvaluateMotion drives each motion from one sine or cosine cycle, and
 * walking and running share Stride with different swing, bob and lean. Lerp mixes two finished
 * poses.
 */
#include "engine/render/figure_motion.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTau = 6.2831853f;
// Both tables are indexed by enum value, so their order must match FigurePart and Motion; a new
// entry goes in the same place in both.
constexpr const char* kPartNames[] = {"Hips", "Body", "Head", "ArmL", "ArmR", "LegL", "LegR"};
constexpr const char* kMotionNames[] = {"idle", "walk", "run", "wave", "victory", "nod", "shake"};

Vector3& Rot(FigurePose& p, FigurePart part) { return p.rotation[size_t(part)]; }

// Arms hang a little away from the body at rest; positive z lifts the right arm outwards and
// negative z the left.
void ArmsAtSides(FigurePose& p, float spread) {
  Rot(p, FigurePart::ArmL).z = -spread;
  Rot(p, FigurePart::ArmR).z = spread;
}

// Each arm swings against the leg on its side, at 0.8 of its angle: with swing 25 and s at 1, LegL
// is 25, LegR -25, ArmL -20 and ArmR 20.
FigurePose Stride(float t, float swing, float hz, float bob, float lean) {
  FigurePose p;
  const float s = std::sin(kTau * hz * t);
  Rot(p, FigurePart::LegL).x = swing * s;
  Rot(p, FigurePart::LegR).x = -swing * s;
  Rot(p, FigurePart::ArmL).x = -0.8f * swing * s;
  Rot(p, FigurePart::ArmR).x = 0.8f * swing * s;
  ArmsAtSides(p, 6);
  Rot(p, FigurePart::Hips).x = lean;
  Rot(p, FigurePart::Hips).y = 4 * s;
  p.hipsOffset.y = bob * 0.5f * (1 - std::cos(2 * kTau * hz * t));  // twice per cycle, one per step
  return p;
}

}  // namespace

const char* FigurePartName(FigurePart part) { return kPartNames[size_t(part)]; }

bool ParseMotion(std::string_view name, Motion& out) {
  // The match is exact, including case, and out is left untouched when nothing matches.
  for (size_t i = 0; i < std::size(kMotionNames); ++i)
    if (name == kMotionNames[i]) {
      out = Motion(i);
      return true;
    }
  return false;
}

// Angles are mixed one by one without taking the shorter way round: halfway from 170 to -170 is 0,
// not 180.
FigurePose FigurePose::Lerp(const FigurePose& a, const FigurePose& b, float t) {
  FigurePose out;
  for (size_t i = 0; i < size_t(FigurePart::Count); ++i) out.rotation[i] = a.rotation[i] + (b.rotation[i] - a.rotation[i]) * t;
  out.hipsOffset = a.hipsOffset + (b.hipsOffset - a.hipsOffset) * t;
  return out;
}

FigurePose EvaluateMotion(Motion motion, float t, const MotionParams& m) {
  const float a = m.amplitude, f = m.frequency;
  const float s = std::sin(kTau * f * t);
  FigurePose p;
  switch (motion) {
    case Motion::Idle:
      // At amplitude 1 the spread moves between 2.5 and 5.5 degrees.
      ArmsAtSides(p, a * (4 + 1.5f * s));
      Rot(p, FigurePart::Head).x = a * 1.5f * s;
      p.hipsOffset.y = a * 0.008f * (1 + s);
      break;
    case Motion::Walk:
      return Stride(t, 25 * a, f, 0.03f * a, 2);
    case Motion::Run:
      return Stride(t, 50 * a, f, 0.06f * a, 12);
    case Motion::Wave:
      ArmsAtSides(p, 4);
      Rot(p, FigurePart::ArmR) = {0, 0, 150 + 20 * a * s};
      Rot(p, FigurePart::Head).z = -5;
      break;
    case Motion::Victory:
      Rot(p, FigurePart::ArmL).z = -(150 + 10 * a * s);
      Rot(p, FigurePart::ArmR).z = 150 + 10 * a * s;
      // Only the positive half of the cycle lifts the hips, so they never sink below rest for a
      // positive amplitude.
      p.hipsOffset.y = 0.08f * a * std::max(0.0f, s);
      break;
    case Motion::Nod:
      ArmsAtSides(p, 4);
      // The cosine term runs from 0 to 1 and back, so the head starts at rest and turns to one
      // side of it only, up to 18 degrees at amplitude 1.
      Rot(p, FigurePart::Head).x = 18 * a * 0.5f * (1 - std::cos(kTau * f * t));
      break;
    case Motion::Shake:
      ArmsAtSides(p, 4);
      Rot(p, FigurePart::Head).y = 25 * a * s;
      break;
  }
  return p;
}

}  // namespace engine

#pragma once

#include <string_view>

#include "engine/math/types.h"

namespace engine {

// The named parts a figure animator moves, as in the figure models.
enum class FigurePart { Hips, Body, Head, ArmL, ArmR, LegL, LegR, Count };
const char* FigurePartName(FigurePart part);

// Rotations (Euler degrees) of each part relative to its rest pose, plus a lift of the hips.
struct FigurePose {
  Vector3 rotation[size_t(FigurePart::Count)] = {};
  Vector3 hipsOffset{0, 0, 0};
  static FigurePose Lerp(const FigurePose& a, const FigurePose& b, float t);
};

// Procedural movements: idle breathing, walk and run cycles, a waving hand, arms up for a
// victory, a nod and a head shake.
enum class Motion { Idle, Walk, Run, Wave, Victory, Nod, Shake };
bool ParseMotion(std::string_view name, Motion& out);

struct MotionParams {
  float amplitude = 1;  // scales the motion's swing
  float frequency = 1;  // scales its tempo
};

FigurePose EvaluateMotion(Motion motion, float seconds, const MotionParams& params);

}  // namespace engine

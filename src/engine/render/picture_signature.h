#pragma once

#include <cstdint>

namespace engine {

class Camera;
class DrawList;
struct LightingInputs;
struct RenderView;

// A fingerprint of what a camera draws: its view, viewport and clear, the lighting and fog, and
// every item with its mesh (and the mesh's edits), transform and material contents. Equal
// fingerprints mean equal pictures, so a render texture whose cameras' fingerprints are the
// ones of its last drawing keeps that picture.
uint64_t PictureSignature(const Camera& camera, const RenderView& view, const DrawList& list,
                          const LightingInputs& light);

}  // namespace engine

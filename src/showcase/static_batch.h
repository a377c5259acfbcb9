#pragma once

namespace engine {
class GameObject;
}

namespace showcase {

// Draws the still parts under root as one mesh: every enabled MeshRenderer whose material is
// plain (opaque, lit, untextured, no emission) is baked, with its colour carried per vertex, into
// one mesh on a new child of root named "Baked", and switched off; at the end of the frame its
// filter and renderer go, and so does every object left with nothing on or below it. Glowing,
// see-through and textured parts keep their own draws. The software renderer pays per draw, so a gallery cell
// costs one draw rather than twenty. The baked mesh and its coarser levels are each made when a
// view first draws them, from the parts as they were at the call. Returns how many renderers were
// baked; call it once the parts have stopped moving.
int BakeStaticParts(engine::GameObject& root);

}  // namespace showcase

/*
 * Gathers collider shapes as world-space triangles and carving obstacles as footprints, ready for
 * a mesh build. Shapes are modelled on a unit box or unit prism, and a matrix stretches and places
 * them. The result is a plain copy holding no references to the scene, so it can be read after the
 * objects have changed.
 */
#include "engine/navigation/nav_mesh_geometry.h"

#include <cmath>
#include <numbers>

#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_obstacle.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/game_object.h"

namespace engine {
namespace {

constexpr int kRoundSides = 12;

// A box given by a local-to-world matrix over the unit cube around the origin.
void AddBox(NavMeshGeometry& g, const Matrix4x4& m) {
  // The bits of i choose the side on each axis, x in the lowest: corner 5 is binary 101, so it
  // lies at +x, -y, +z.
  Vector3 c[8];
  for (int i = 0; i < 8; ++i)
    c[i] = Vector3(m * Vector4(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f, 1));
  static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  // Faces are wound so Recast sees their normals pointing out; a mirroring matrix flips that.
  const bool mirrored = glm::determinant(Matrix4x4(m)) < 0;
  // Each face is split into two triangles from its first corner. For the top face {2, 6, 7, 3},
  // the edges from corner 2 run along (0, 0, 1) and (1, 0, 1), whose cross product is (0, 1, 0),
  // so it faces up and can be walked on.
  for (const auto& f : kFaces) {
    if (mirrored) {
      g.AddTriangle(c[f[0]], c[f[2]], c[f[1]]);
      g.AddTriangle(c[f[0]], c[f[3]], c[f[2]]);
    } else {
      g.AddTriangle(c[f[0]], c[f[1]], c[f[2]]);
      g.AddTriangle(c[f[0]], c[f[2]], c[f[3]]);
    }
  }
}

// Builds a twelve-sided prism of diameter 1 and length 1 along the given axis, then maps it
// through m. The corners lie on the circle, so the middle of a side is at about 0.97 of the
// radius.
void AddPrism(NavMeshGeometry& g, const Matrix4x4& m, int axis) {
  Vector3 bottom[kRoundSides], top[kRoundSides];
  for (int i = 0; i < kRoundSides; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * i / kRoundSides;
    Vector3 p(0);
    // The modulo picks the two axes across the prism: for axis 1 (y), the sine goes to z and the
    // cosine to x.
    p[(axis + 1) % 3] = 0.5f * std::sin(a);
    p[(axis + 2) % 3] = 0.5f * std::cos(a);
    p[axis] = -0.5f;
    bottom[i] = Vector3(m * Vector4(p, 1));
    p[axis] = 0.5f;
    top[i] = Vector3(m * Vector4(p, 1));
  }
  const Vector3 centre = Vector3(m * Vector4(0, 0, 0, 1));
  Vector3 axisEnd(0);
  axisEnd[axis] = 0.5f;
  const Vector3 topCentre = Vector3(m * Vector4(axisEnd, 1));
  // Affine maps keep midpoints, so the bottom is the top mirrored through the centre: centre
  // height 1 and top height 2 give 0.
  const Vector3 bottomCentre = 2.0f * centre - topCentre;
  for (int i = 0; i < kRoundSides; ++i) {
    // Wraps round, so the last side joins corner 11 back to corner 0.
    const int j = (i + 1) % kRoundSides;
    // Both windings of the caps, so whichever end faces up is walkable.
    g.AddTriangle(topCentre, top[i], top[j]);
    g.AddTriangle(topCentre, top[j], top[i]);
    g.AddTriangle(bottomCentre, bottom[i], bottom[j]);
    g.AddTriangle(bottomCentre, bottom[j], bottom[i]);
    g.AddTriangle(bottom[i], top[i], top[j]);
    g.AddTriangle(bottom[i], top[j], bottom[j]);
  }
}

// Stretches a unit shape to size and shifts it to the collider's centre, both in local space,
// before the world matrix applies the object's own scale, rotation and position.
Matrix4x4 ShapeMatrix(const Collider& c, const Vector3& size) {
  const Matrix4x4& world = c.transform().localToWorldMatrix();
  Matrix4x4 local(1.0f);
  local[3] = Vector4(c.center(), 1);
  local[0][0] = size.x;
  local[1][1] = size.y;
  local[2][2] = size.z;
  return world * local;
}

void AddCollider(NavMeshGeometry& g, const Collider& c) {
  const ShapeDescription d = c.Describe();
  switch (d.kind) {
    case ShapeDescription::Kind::Box:
      AddBox(g, ShapeMatrix(c, d.halfExtents * 2.0f));
      return;
    case ShapeDescription::Kind::Cylinder: {
      // The diameter is set on every axis and then replaced by the height along the cylinder's
      // own: radius 0.5 and height 2 on axis 1 give (1, 2, 1).
      Vector3 size(2 * d.radius);
      size[d.axis] = d.height;
      AddPrism(g, ShapeMatrix(c, size), d.axis);
      return;
    }
    default: {
      // Other shapes are replaced by their bounding box. The bounds are used as world-space
      // values, so no object matrix is applied; a sphere thus gets a flat square top as wide as
      // itself.
      const Bounds b = c.bounds();
      Matrix4x4 m(1.0f);
      m[3] = Vector4(b.center, 1);
      m[0][0] = b.size().x;
      m[1][1] = b.size().y;
      m[2][2] = b.size().z;
      AddBox(g, m);
    }
  }
}

// A collider without a body, or on a kinematic one, counts as fixed and goes into the mesh.
bool MovesByPhysics(const Collider& c) {
  const Rigidbody* rb = c.attachedRigidbody();
  return rb && !rb->isKinematic();
}

NavMeshGeometry::Carve FootprintOf(const NavMeshObstacle& o) {
  const Transform& t = o.transform();
  NavMeshGeometry::Carve carve;
  std::vector<Vector3> corners;
  if (o.shape == NavMeshObstacle::Shape::Box) {
    // All eight corners are needed for the height range, as a tilted box can have its lowest or
    // highest point at any of them.
    for (int i = 0; i < 8; ++i)
      corners.push_back(t.TransformPoint(o.center + o.size * Vector3(i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f,
                                                                      i & 4 ? 0.5f : -0.5f)));
    // The bottom face's corners, in order around it.
    for (int i : {0, 1, 5, 4}) carve.footprint.push_back({corners[i].x, corners[i].z});
  } else {
    // A cylinder stays upright whatever the object's rotation: only its position and scale are
    // used. Height 2 at a y scale of 1.5 spans 1.5 either side of the centre.
    const Vector3 base = t.TransformPoint(o.center);
    const float r = o.footprintRadius();
    for (int i = 0; i < kRoundSides; ++i) {
      const float a = 2 * std::numbers::pi_v<float> * i / kRoundSides;
      carve.footprint.push_back({base.x + r * std::cos(a), base.z + r * std::sin(a)});
    }
    const float h = o.height * std::abs(t.lossyScale().y) * 0.5f;
    corners = {base - Vector3(0, h, 0), base + Vector3(0, h, 0)};
  }
  carve.minY = carve.maxY = corners.front().y;
  for (const Vector3& p : corners) {
    carve.minY = std::min(carve.minY, p.y);
    carve.maxY = std::max(carve.maxY, p.y);
  }
  return carve;
}

}  // namespace

NavMeshGeometry CollectNavMeshGeometry(const GameObject& root) {
  NavMeshGeometry g;
  for (const Collider* c : root.GetComponentsInChildren<Collider>()) {
    // Bodies driven by physics would leave stale holes once they moved, and an agent's own
    // collider would block the ground beneath it.
    if (!c->enabled() || c->isTrigger() || MovesByPhysics(*c) || c->GetComponentInParent<NavMeshAgent>()) continue;
    AddCollider(g, *c);
  }
  for (const NavMeshObstacle* o : root.GetComponentsInChildren<NavMeshObstacle>())
    if (o->enabled() && o->carving) g.carves.push_back(FootprintOf(*o));
  return g;
}

}  // namespace engine

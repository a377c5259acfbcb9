#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/types.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

struct NavMeshBuildSettings {
  float agentRadius = 0.5f;
  float agentHeight = 2;
  float agentClimb = 0.4f;  // highest step walked up
  float agentSlope = 45;    // steepest walkable slope, degrees
  float cellSize = 0;       // voxel size across; 0: a third of the radius
};

// World-space input of a build, snapshotted on the main thread so a worker can build from it.
struct NavMeshGeometry {
  std::vector<float> vertices;  // x, y, z
  std::vector<int> triangles;   // three vertex indices each
  // Areas made unwalkable: a convex footprint (x, z) between two heights.
  struct Carve {
    std::vector<Vector2> footprint;
    float minY = 0, maxY = 0;
  };
  std::vector<Carve> carves;

  void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c);
  bool empty() const { return triangles.empty(); }
};

// A built Detour mesh with a query object for it.
class NavMeshData {
 public:
  NavMeshData(dtNavMesh* mesh, dtNavMeshQuery* query) : mesh_(mesh), query_(query) {}
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  dtNavMesh* mesh() const { return mesh_; }
  dtNavMeshQuery* query() const { return query_; }
  int polygonCount() const;

 private:
  dtNavMesh* mesh_;
  dtNavMeshQuery* query_;
};

// Runs Recast and Detour; safe to call on a worker thread. Null (and *error set) when the
// geometry yields no walkable area.
std::shared_ptr<NavMeshData> BuildNavMeshData(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                              std::string* error);

}  // namespace engine

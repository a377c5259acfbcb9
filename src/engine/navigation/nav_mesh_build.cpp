/*
 * Turns a triangle soup into a Detour mesh that can be queried. Triangles become voxels, carved
 * areas and margins are removed from the walkable voxels, and what remains is traced into polygons
 * and packed for Detour. RecastParts carries the intermediate results from stage to stage and
 * frees them on any exit, while the returned NavMeshData owns the mesh and its query. The stages
 * share no global state and must run in this order, since each reads what the one before it
 * produced.
 */
#include "engine/navigation/nav_mesh_build.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr int kVertsPerPoly = 6;
// Size of the query's search node pool; a path search that exhausts it can return only a partial
// route.
constexpr int kQueryNodes = 2048;
constexpr unsigned short kWalkableFlag = 1;

// Owns the Recast objects of one build. A stage that fails may leave later pointers null, which
// the Recast free functions accept.
struct RecastParts {
  rcHeightfield* solid = nullptr;
  rcCompactHeightfield* compact = nullptr;
  rcContourSet* contours = nullptr;
  rcPolyMesh* polys = nullptr;
  rcPolyMeshDetail* detail = nullptr;
  ~RecastParts() {
    rcFreeHeightField(solid);
    rcFreeCompactHeightfield(compact);
    rcFreeContourSet(contours);
    rcFreePolyMesh(polys);
    rcFreePolyMeshDetail(detail);
  }
};

rcConfig ConfigFor(const NavMeshGeometry& g, const NavMeshBuildSettings& s) {
  rcConfig c{};
  // The floor of 0.05 bounds the grid's resolution for very thin agents: radius 0.12 would
  // otherwise give cells of 0.04.
  c.cs = s.cellSize > 0 ? s.cellSize : std::max(s.agentRadius / 3, 0.05f);
  c.ch = c.cs * 0.5f;
  c.walkableSlopeAngle = s.agentSlope;
  c.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / c.ch));
  c.walkableClimb = static_cast<int>(std::floor(s.agentClimb / c.ch));
  c.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / c.cs));
  c.maxEdgeLen = static_cast<int>(12 / c.cs);
  c.maxSimplificationError = 1.3f;
  // Region areas are in cells, not world units: at a cell size of 0.25, 64 cells cover 4 square
  // units.
  c.minRegionArea = 8 * 8;
  c.mergeRegionArea = 20 * 20;
  c.maxVertsPerPoly = kVertsPerPoly;
  c.detailSampleDist = c.cs * 6;
  c.detailSampleMaxError = c.ch;
  // The bounds must be known before the grid size, which is derived from them and the cell size.
  rcCalcBounds(g.vertices.data(), static_cast<int>(g.vertices.size() / 3), c.bmin, c.bmax);
  rcCalcGridSize(c.bmin, c.bmax, c.cs, &c.width, &c.height);
  return c;
}

bool Voxelise(rcContext& ctx, const NavMeshGeometry& g, const rcConfig& c, RecastParts& r) {
  const int nv = static_cast<int>(g.vertices.size() / 3), nt = static_cast<int>(g.triangles.size() / 3);
  r.solid = rcAllocHeightfield();
  if (!r.solid || !rcCreateHeightfield(&ctx, *r.solid, c.width, c.height, c.bmin, c.bmax, c.cs, c.ch)) return false;
  // Zero is Recast's null area. The marking call below sets only triangles within the slope limit,
  // so steeper ones remain as obstacles.
  std::vector<unsigned char> areas(nt, 0);
  rcMarkWalkableTriangles(&ctx, c.walkableSlopeAngle, g.vertices.data(), nv, g.triangles.data(), nt, areas.data());
  if (!rcRasterizeTriangles(&ctx, g.vertices.data(), nv, g.triangles.data(), areas.data(), nt, *r.solid,
                            c.walkableClimb))
    return false;
  // The order matters: low obstacles such as kerbs are made walkable first, then ledges and spans
  // without headroom are ruled out, so the later filters also judge the spans added by the first.
  rcFilterLowHangingWalkableObstacles(&ctx, c.walkableClimb, *r.solid);
  rcFilterLedgeSpans(&ctx, c.walkableHeight, c.walkableClimb, *r.solid);
  rcFilterWalkableLowHeightSpans(&ctx, c.walkableHeight, *r.solid);
  r.compact = rcAllocCompactHeightfield();
  return r.compact && rcBuildCompactHeightfield(&ctx, c.walkableHeight, c.walkableClimb, *r.solid, *r.compact);
}

void Carve(rcContext& ctx, const NavMeshGeometry& g, rcCompactHeightfield& chf) {
  for (const auto& carve : g.carves) {
    std::vector<float> verts;
    // The footprint is two-dimensional, so its second component, named y, holds world z.
    for (const Vector2& p : carve.footprint) verts.insert(verts.end(), {p.x, carve.minY, p.y});
    rcMarkConvexPolyArea(&ctx, verts.data(), static_cast<int>(carve.footprint.size()), carve.minY, carve.maxY,
                         RC_NULL_AREA, chf);
  }
}

// Traces the walkable voxels into regions, contours and polygons. The detail mesh comes last and
// samples heights from the compact field, so that field has to outlive the polygons.
bool Polygonise(rcContext& ctx, const rcConfig& c, RecastParts& r) {
  if (!rcBuildDistanceField(&ctx, *r.compact)) return false;
  if (!rcBuildRegions(&ctx, *r.compact, 0, c.minRegionArea, c.mergeRegionArea)) return false;
  r.contours = rcAllocContourSet();
  if (!r.contours || !rcBuildContours(&ctx, *r.compact, c.maxSimplificationError, c.maxEdgeLen, *r.contours))
    return false;
  r.polys = rcAllocPolyMesh();
  if (!r.polys || !rcBuildPolyMesh(&ctx, *r.contours, c.maxVertsPerPoly, *r.polys)) return false;
  r.detail = rcAllocPolyMeshDetail();
  return r.detail &&
         rcBuildPolyMeshDetail(&ctx, *r.polys, *r.compact, c.detailSampleDist, c.detailSampleMaxError, *r.detail);
}

std::shared_ptr<NavMeshData> ToDetour(const rcConfig& c, const NavMeshBuildSettings& s, RecastParts& r,
                                      std::string* error) {
  // Detour's default filter passes a polygon only if it has at least one matching flag, so a flag
  // of 0 shuts a polygon out of queries.
  for (int i = 0; i < r.polys->npolys; ++i) r.polys->flags[i] = r.polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;
  // These parameters only borrow the Recast arrays; dtCreateNavMeshData copies them into one
  // block, so parts can be freed afterwards.
  dtNavMeshCreateParams p{};
  p.verts = r.polys->verts;
  p.vertCount = r.polys->nverts;
  p.polys = r.polys->polys;
  p.polyAreas = r.polys->areas;
  p.polyFlags = r.polys->flags;
  p.polyCount = r.polys->npolys;
  p.nvp = r.polys->nvp;
  p.detailMeshes = r.detail->meshes;
  p.detailVerts = r.detail->verts;
  p.detailVertsCount = r.detail->nverts;
  p.detailTris = r.detail->tris;
  p.detailTriCount = r.detail->ntris;
  // Detour takes these three in world units, unlike the voxel counts in the Recast configuration.
  p.walkableHeight = s.agentHeight;
  p.walkableRadius = s.agentRadius;
  p.walkableClimb = s.agentClimb;
  rcVcopy(p.bmin, r.polys->bmin);
  rcVcopy(p.bmax, r.polys->bmax);
  p.cs = c.cs;
  p.ch = c.ch;
  p.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (p.polyCount == 0 || !dtCreateNavMeshData(&p, &data, &size)) {
    *error = "no walkable area";
    return nullptr;
  }
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!mesh || dtStatusFailed(mesh->init(data, size, DT_TILE_FREE_DATA))) {
    // DT_TILE_FREE_DATA passes the block to the mesh only when init succeeds, so after a failure
    // it is still ours to free.
    dtFree(data);
    dtFreeNavMesh(mesh);
    *error = "Detour could not take the mesh";
    return nullptr;
  }
  dtNavMeshQuery* query = dtAllocNavMeshQuery();
  // Wrapped before the query is checked, so a failure below releases both objects through
  // NavMeshData.
  auto built = std::make_shared<NavMeshData>(mesh, query);
  if (!query || dtStatusFailed(query->init(mesh, kQueryNodes))) {
    *error = "Detour could not make a query";
    return nullptr;
  }
  return built;
}

}  // namespace

void NavMeshGeometry::AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c) {
  // Vertices are not shared between triangles: the fourth triangle added has base 9 and indices 9,
  // 10 and 11.
  const int base = static_cast<int>(vertices.size() / 3);
  for (const Vector3& v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

NavMeshData::~NavMeshData() {
  // The query holds a pointer to the mesh, so it goes first.
  dtFreeNavMeshQuery(query_);
  dtFreeNavMesh(mesh_);
}

int NavMeshData::polygonCount() const {
  // The const pointer selects the public getTile overload; the non-const one is private. Unused
  // tile slots have no header and are skipped.
  const dtNavMesh* m = mesh_;
  int count = 0;
  for (int i = 0; i < m->getMaxTiles(); ++i)
    if (const dtMeshTile* tile = m->getTile(i); tile && tile->header) count += tile->header->polyCount;
  return count;
}

std::shared_ptr<NavMeshData> BuildNavMeshData(const NavMeshGeometry& geometry, const NavMeshBuildSettings& settings,
                                              std::string* error) {
  if (geometry.empty()) {
    *error = "no geometry";
    return nullptr;
  }
  // False turns off Recast's logging and timers.
  rcContext ctx(false);
  const rcConfig config = ConfigFor(geometry, settings);
  RecastParts parts;
  if (!Voxelise(ctx, geometry, config, parts)) {
    *error = "voxelisation failed";
    return nullptr;
  }
  Carve(ctx, geometry, *parts.compact);
  // Eroding after carving keeps agents a radius away from carved areas as well as from walls.
  if (!rcErodeWalkableArea(&ctx, config.walkableRadius, *parts.compact) || !Polygonise(ctx, config, parts)) {
    *error = "polygon building failed";
    return nullptr;
  }
  return ToDetour(config, settings, parts, error);
}

}  // namespace engine

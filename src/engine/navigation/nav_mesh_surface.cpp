/*
 * Builds meshes on the calling thread or on a worker and puts each result into use through Adopt,
 * which wraps it in a new crowd. A valid pending_ means a worker build has yet to be taken in by
 * Poll, and again_ remembers that another was requested meanwhile.
 */
#include "engine/navigation/nav_mesh_surface.h"

#include "engine/assets/field_visitor.h"
#include "engine/navigation/nav_crowd.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/navigation_system.h"
#include "engine/platform/log.h"
#include "engine/scene/game_object.h"

namespace engine {

NavMeshSurface::NavMeshSurface() = default;

NavMeshSurface::~NavMeshSurface() {
  // A build still running finishes before its surface goes.
  if (pending_.valid()) pending_.wait();
}

void NavMeshSurface::Reflect(FieldVisitor& v) {
  v.Field("agentRadius", settings.agentRadius);
  v.Field("agentHeight", settings.agentHeight);
  v.Field("agentClimb", settings.agentClimb);
  v.Field("agentSlope", settings.agentSlope);
  v.Field("cellSize", settings.cellSize);
  v.Field("buildOnStart", buildOnStart);
}

void NavMeshSurface::OnEnable() {
  NavigationSystem::Get().Add(*this);
  // A crowd kept from before the surface was disabled is offered to agents again without a
  // rebuild.
  if (crowd_) NavigationSystem::Get().Place();
}

void NavMeshSurface::OnDisable() {
  if (crowd_) NavigationSystem::Get().Release(*crowd_);
  NavigationSystem::Get().Remove(*this);
}

void NavMeshSurface::Start() {
  if (buildOnStart && !crowd_) BuildNavMesh();
}

bool NavMeshSurface::BuildNavMesh() {
  std::string error;
  auto data = BuildNavMeshData(CollectNavMeshGeometry(gameObject()), settings, &error);
  const bool built = data != nullptr;
  Adopt(std::move(data), error);
  return built;
}

void NavMeshSurface::BuildNavMeshAsync() {
  if (pending_.valid()) {
    // Any number of requests during a build collapse into one further build, which snapshots the
    // geometry when it starts.
    again_ = true;
    return;
  }
  // Geometry and settings are captured by value, so the worker never touches the scene.
  pending_ = std::async(std::launch::async, [geometry = CollectNavMeshGeometry(gameObject()), s = settings] {
    std::string error;
    auto data = BuildNavMeshData(geometry, s, &error);
    return Result{std::move(data), std::move(error)};
  });
}

void NavMeshSurface::Poll() {
  if (!pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
  // get() leaves pending_ invalid, which lets the repeat build below start instead of being queued
  // again.
  Result result = pending_.get();
  Adopt(std::move(result.first), result.second);
  if (again_) {
    again_ = false;
    BuildNavMeshAsync();
  }
}

void NavMeshSurface::Adopt(std::shared_ptr<NavMeshData> data, const std::string& error) {
  if (!data) {
    // The old mesh, if any, stays in use.
    Log::Error("NavMeshSurface '" + name() + "': no navigation mesh built: " + error);
    return;
  }
  NavigationSystem& system = NavigationSystem::Get();
  // Must come before the assignment, which destroys the old crowd while agents may still hold raw
  // pointers to it.
  if (crowd_) system.Release(*crowd_);
  crowd_ = std::make_unique<NavCrowd>(std::move(data));
  // While disabled, the new crowd just waits; OnEnable places agents later.
  if (isActiveAndEnabled()) system.Place();
  onBuilt.Invoke();
}

}  // namespace engine

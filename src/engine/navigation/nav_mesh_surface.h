#pragma once

#include <future>
#include <memory>
#include <string>

#include "engine/core/callback_list.h"
#include "engine/navigation/nav_mesh_build.h"
#include "engine/scene/component.h"

namespace engine {

class NavCrowd;

// Builds a navigation mesh from the geometry under its object (see CollectNavMeshGeometry) when
// it starts, and again on request. Agents on it keep walking across rebuilds.
class NavMeshSurface : public Component {
 public:
  NavMeshSurface();
  ~NavMeshSurface() override;
  void Reflect(FieldVisitor& v) override;

  NavMeshBuildSettings settings;
  bool buildOnStart = true;

  // Builds now, on this thread.
  bool BuildNavMesh();
  // Snapshots the geometry now and builds on a worker; the new mesh replaces the old at the start
  // of a later frame, so no frame waits for it. A request made while one runs is built after it.
  void BuildNavMeshAsync();
  bool isBuilding() const { return pending_.valid(); }
  bool hasNavMesh() const { return crowd_ != nullptr; }
  // Raised on the main thread whenever a new mesh is in place.
  CallbackList<> onBuilt;

  NavCrowd* crowd() const { return crowd_.get(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  friend class NavigationSystem;
  using Result = std::pair<std::shared_ptr<NavMeshData>, std::string>;
  // Takes a finished worker build in; called by the navigation system each frame.
  void Poll();
  void Adopt(std::shared_ptr<NavMeshData> data, const std::string& error);

  std::unique_ptr<NavCrowd> crowd_;
  std::future<Result> pending_;
  bool again_ = false;
};

}  // namespace engine

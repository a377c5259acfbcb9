#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/callback_list.h"
#include "engine/scene/scene.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

// Scenes by build index. The app registers a builder per index; loads and unloads take effect at
// the end of the frame, as the frame order demands.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;

  SceneManager();
  ~SceneManager();

  void Register(int buildIndex, std::string name, Builder builder);
  bool IsRegistered(int buildIndex) const { return builders_.count(buildIndex) > 0; }

  // Requests; false (and a logged error) for an unknown build index.
  bool LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  bool UnloadScene(int buildIndex);
  // Applies queued loads and unloads now; the runtime calls it at the end of each frame.
  void ProcessPending();

  Scene& activeScene() const { return *active_; }
  void SetActiveScene(Scene& scene) { active_ = &scene; }
  Scene* GetSceneByBuildIndex(int buildIndex) const;
  // Loaded scenes in load order, without the survivors' scene.
  std::vector<Scene*> loadedScenes() const;
  Scene& dontDestroyOnLoadScene() const { return *survivors_; }
  // Every live scene, survivors' scene last.
  std::vector<Scene*> liveScenes() const;

  CallbackList<Scene&, LoadSceneMode> sceneLoaded;
  CallbackList<Scene&> sceneUnloaded;

  // Unloads everything, survivors included (runtime shutdown).
  void UnloadAll();

 private:
  struct Request {
    bool load;
    int buildIndex;
    LoadSceneMode mode;
  };
  void DoLoad(int buildIndex, LoadSceneMode mode);
  void DoUnload(Scene& scene, bool keepAnActiveScene);

  std::map<int, std::pair<std::string, Builder>> builders_;
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> survivors_;
  Scene* active_ = nullptr;
  std::vector<Request> pending_;
};

}  // namespace engine

/*
 * Queues scene loads and unloads and carries them out in order when ProcessPending runs; nothing
 * is built or torn down inside LoadScene or UnloadScene. A load builds its scene dormant and then
 * wakes it, while an unload destroys the objects, raises the event and only then frees the scene.
 * A separate survivors scene is left alone by both.
 */
#include "engine/scene/scene_manager.h"

#include <algorithm>

#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {

SceneManager::SceneManager() {
  survivors_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
  // Objects made before any scene load (tests, start-up code) go to an untitled scene.
  scenes_.push_back(std::make_unique<Scene>("Untitled", -1, true));
  active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  builders_[buildIndex] = {std::move(name), std::move(builder)};
}

bool SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  if (!IsRegistered(buildIndex)) {
    Log::Error("LoadScene: no scene has build index " + std::to_string(buildIndex));
    return false;
  }
  pending_.push_back({true, buildIndex, mode});
  return true;
}

bool SceneManager::UnloadScene(int buildIndex) {
  // A scene that is not loaded yet is accepted if its load is already queued, since that load runs
  // before this request is reached.
  if (!GetSceneByBuildIndex(buildIndex)) {
    bool queued = std::any_of(pending_.begin(), pending_.end(),
                              [&](const Request& r) { return r.load && r.buildIndex == buildIndex; });
    if (!queued) {
      Log::Error("UnloadScene: scene " + std::to_string(buildIndex) + " is not loaded");
      return false;
    }
  }
  pending_.push_back({false, buildIndex, LoadSceneMode::Additive});
  return true;
}

void SceneManager::ProcessPending() {
  while (!pending_.empty()) {
    // Requests made by hooks or builders during the batch land in pending_, not in the vector
    // being walked, and are taken in the next round.
    std::vector<Request> batch;
    batch.swap(pending_);
    for (const Request& r : batch) {
      if (r.load) {
        DoLoad(r.buildIndex, r.mode);
      } else if (Scene* s = GetSceneByBuildIndex(r.buildIndex)) {
        // The scene is looked up at this point because an earlier request in the batch may have
        // unloaded it; the request is then dropped.
        DoUnload(*s, true);
      }
    }
  }
}

void SceneManager::DoLoad(int buildIndex, LoadSceneMode mode) {
  // The walk uses a copy of the list, so DoUnload can erase from scenes_. No untitled scene is
  // needed in between, as the new scene becomes active below.
  if (mode == LoadSceneMode::Single)
    for (Scene* old : loadedScenes()) DoUnload(*old, false);
  auto& [name, builder] = builders_.at(buildIndex);
  // Built dormant, then woken as a whole, so every object sees a complete scene in Awake.
  scenes_.push_back(std::make_unique<Scene>(name, buildIndex, false));
  Scene& scene = *scenes_.back();
  builder(scene);
  // Must come before the roots wake, since objects of a dormant scene never count as active.
  scene.live_ = true;
  if (mode == LoadSceneMode::Single || !active_) active_ = &scene;
  for (GameObject* root : scene.GetRootGameObjects()) Runtime::Current().ActivateTree(*root);
  sceneLoaded.Invoke(scene, mode);
}

void SceneManager::DoUnload(Scene& scene, bool keepAnActiveScene) {
  Runtime& runtime = Runtime::Current();
  // The scene is still listed while its objects are destroyed and the listeners run.
  for (GameObject* root : scene.GetRootGameObjects()) runtime.DestroyNow(*root);
  sceneUnloaded.Invoke(scene);
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](auto& p) { return p.get() == &scene; });
  // Keeps the scene allocated until the function ends, after active_ has moved off it.
  std::unique_ptr<Scene> owned = std::move(*it);
  scenes_.erase(it);
  if (active_ == owned.get()) active_ = scenes_.empty() ? nullptr : scenes_.front().get();
  if (!active_ && keepAnActiveScene) {
    // There is always an active scene to create objects in.
    scenes_.push_back(std::make_unique<Scene>("Untitled", -1, true));
    active_ = scenes_.back().get();
  }
}

void SceneManager::UnloadAll() {
  pending_.clear();
  Runtime& runtime = Runtime::Current();
  // Objects of all scenes go before any scene is freed, so the scenes still exist while hooks run.
  for (auto& s : scenes_)
    for (GameObject* root : s->GetRootGameObjects()) runtime.DestroyNow(*root);
  for (GameObject* root : survivors_->GetRootGameObjects()) runtime.DestroyNow(*root);
  // The survivors scene is emptied but kept, and no untitled scene replaces the rest, so active_
  // ends up null.
  scenes_.clear();
  active_ = nullptr;
}

// When an index is loaded more than once, the earliest loaded scene is returned.
Scene* SceneManager::GetSceneByBuildIndex(int buildIndex) const {
  for (auto& s : scenes_)
    if (s->buildIndex() == buildIndex) return s.get();
  return nullptr;
}

std::vector<Scene*> SceneManager::loadedScenes() const {
  std::vector<Scene*> out;
  for (auto& s : scenes_) out.push_back(s.get());
  return out;
}

std::vector<Scene*> SceneManager::liveScenes() const {
  std::vector<Scene*> out = loadedScenes();
  out.push_back(survivors_.get());
  return out;
}

}  // namespace engine

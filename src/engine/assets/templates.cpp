/*
 * Loads templates and scenes through the same reader, each into a dormant scene first. A template
 * stays in its scene, cached by path, while a scene document's roots move on to the caller's scene
 * once the read has succeeded.
 */
#include "engine/assets/templates.h"

#include <algorithm>

#include "engine/assets/resources.h"
#include "engine/assets/template_reader.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"

namespace engine {

Result<GameObject*> TemplateCache::Load(const std::string& path) {
  if (auto it = loaded_.find(path); it != loaded_.end()) return it->second.root;
  if (std::find(loading_.begin(), loading_.end(), path) != loading_.end()) {
    std::string chain;
    // The chain starts at the repeated path: with X, A and B loading, a request for A reports "A
    // -> B -> A".
    for (auto it = std::find(loading_.begin(), loading_.end(), path); it != loading_.end(); ++it) chain += *it + " -> ";
    const std::string message = Resources::SourceName(path) + ": the template refers to itself (" + chain + path + ")";
    Log::Error(message);
    return Failure{message};
  }
  auto json = Resources::LoadJson(path);
  if (!json) return Failure{json.error()};
  // The path stays listed just while its tree is read, which is when a nested Load can meet it
  // again. Failures are not cached, so a later call reads the document anew.
  loading_.push_back(path);
  auto scene = std::make_unique<Scene>(path, -1, false);
  auto roots = ReadObjectTree(**json, Resources::SourceName(path), *scene);
  loading_.pop_back();
  if (roots && roots->size() != 1)
    roots = Failure{Resources::SourceName(path) + ": a template holds one root object, this has " +
                    std::to_string(roots->size())};
  if (!roots) {
    Log::Error(roots.error());
    return Failure{roots.error()};
  }
  GameObject* root = roots->front();
  loaded_.emplace(path, Entry{std::move(scene), root});
  return root;
}

// The result points at the map's own key, so it is valid as long as the cache entry.
const std::string* TemplateCache::PathOf(const GameObject& object) const {
  for (auto& [path, entry] : loaded_)
    if (entry.root == &object) return &path;
  return nullptr;
}

Result<GameObject*> LoadTemplate(const std::string& path) { return Runtime::Current().Service<TemplateCache>().Load(path); }

Result<void> LoadSceneFromTemplate(const std::string& path, Scene& scene) {
  auto json = Resources::LoadJson(path);
  if (!json) return Failure{json.error()};
  Scene scratch(path, -1, false);
  auto roots = ReadObjectTree(**json, Resources::SourceName(path), scratch);
  if (!roots) {
    Log::Error(roots.error());
    return Failure{roots.error()};
  }
  for (GameObject* root : *roots) scene.Adopt(*root);
  return {};
}

SceneManager::Builder SceneFromTemplate(std::string path) {
  // The builder owns its path and drops the Result, so its caller is not told of a failure.
  return [path = std::move(path)](Scene& scene) { LoadSceneFromTemplate(path, scene); };
}

}  // namespace engine

/*
 * Keeps one table of layer names and numbers and answers the name, number, mask and pair lookups
 * from it. Every lookup goes through CurrentLayers, which compares the data file's path and the
 * resource generation with those of the last read and rebuilds the table when either differs. The
 * rebuild lays the file's valid entries over the built-in names. Ignored pairs stay as names in
 * the table and are turned into numbers on each request.
 */
#include "engine/assets/layer_mask.h"

#include <filesystem>
#include <memory>

#include "engine/assets/resources.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

constexpr const char* kLayersPath = "Layers";

// The table of the current data folder with the built-in names added, and the names as the
// enum reader wants them (pointing into the table's keys). Read again when the folder changes
// or the resources are cleared.
struct LoadedLayers {
  std::string file;
  // The clear counter starts at 0 and counts up, so this largest value cannot match on the first
  // call.
  uint64_t generation = ~uint64_t{0};
  LayerTable table;
  std::vector<EnumName> names;
};

LoadedLayers& CurrentLayers() {
  static LoadedLayers loaded;
  std::string file = Resources::FileOf(kLayersPath).string();
  if (file == loaded.file && Resources::Generation() == loaded.generation) return loaded;
  // Recorded before the load, so a file that fails to load is not read and logged again on each
  // lookup, only after a Clear or a folder change.
  loaded.file = std::move(file);
  loaded.generation = Resources::Generation();
  std::shared_ptr<const LayerTable> source;
  // The file is optional, and loading a missing one would log an error.
  if (std::filesystem::exists(loaded.file))
    if (auto read = Resources::Load<LayerTable>(kLayersPath)) source = *read;
  // Assigning drops the names of the previous read. The file's entries come afterwards, so a file
  // with "Water": 10 moves Water from 4 to 10.
  loaded.table.layers = {{"Default", 0}, {"TransparentFX", 1}, {"Ignore Raycast", 2}, {"Water", 4}, {"UI", 5}};
  loaded.table.ignoreCollisions.clear();
  if (source) {
    for (auto& [name, layer] : source->layers) {
      if (layer < 0 || layer > 31)
        Log::Error(Resources::SourceName(kLayersPath) + ": /layers/" + name + ": layers are 0 to 31, got " +
                   std::to_string(layer));
      else
        loaded.table.layers[name] = layer;
    }
    loaded.table.ignoreCollisions = source->ignoreCollisions;
  }
  // Must follow the last change to the table, as c_str() points into its keys.
  loaded.names.clear();
  for (auto& [name, layer] : loaded.table.layers) loaded.names.push_back({layer, name.c_str()});
  return loaded;
}

}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  const auto& layers = CurrentLayers().table.layers;
  auto it = layers.find(name);
  return it == layers.end() ? -1 : it->second;
}

std::string LayerMask::LayerToName(int layer) {
  // The map is sorted by name, so of two names for one layer the alphabetically first is returned.
  for (auto& [name, value] : CurrentLayers().table.layers)
    if (value == layer) return name;
  return {};
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  // Water (4) and UI (5) give 16 | 32 = 48. An unknown name adds no bit and the rest still count.
  int mask = 0;
  for (const std::string& name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0)
      Log::Error("LayerMask: no layer is named \"" + name + "\"");
    else
      mask |= 1 << layer;
  }
  return mask;
}

EnumNames LayerMask::Names() { return CurrentLayers().names; }

std::vector<std::pair<int, int>> LayerMask::IgnoredPairs() {
  std::vector<std::pair<int, int>> pairs;
  const auto& ignored = CurrentLayers().table.ignoreCollisions;
  for (size_t i = 0; i < ignored.size(); ++i) {
    const auto& pair = ignored[i];
    // An entry without exactly two names becomes -1, -1, so one check covers a wrong count and
    // unknown names.
    const int a = pair.size() == 2 ? NameToLayer(pair[0]) : -1, b = pair.size() == 2 ? NameToLayer(pair[1]) : -1;
    if (a < 0 || b < 0)
      Log::Error(Resources::SourceName(kLayersPath) + ": /ignoreCollisions/" + std::to_string(i) +
                 ": expected two layer names, each of a known layer");
    else
      pairs.emplace_back(a, b);
  }
  return pairs;
}

}  // namespace engine

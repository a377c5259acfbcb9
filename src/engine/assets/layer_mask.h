#pragma once

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/field_visitor.h"

namespace engine {

// The layer names and the pairs of layers that never collide, from assets/Layers.json:
//   {"layers": {"Goods": 8, "Player": 9}, "ignoreCollisions": [["Goods", "Player"]]}
// The built-in names (Default 0, TransparentFX 1, Ignore Raycast 2, Water 4, UI 5) are there
// without the file.
struct LayerTable {
  std::map<std::string, int> layers;
  std::vector<std::vector<std::string>> ignoreCollisions;

  void Reflect(FieldVisitor& v) {
    v.Field("layers", layers);
    v.Field("ignoreCollisions", ignoreCollisions);
  }
};

// Layers by name, as templates and game code write them.
class LayerMask {
 public:
  // -1 for a name no layer has.
  static int NameToLayer(const std::string& name);
  // Empty for a layer without a name.
  static std::string LayerToName(int layer);
  // The bits of the named layers, for ray casts and overlap tests; unknown names are logged.
  static int GetMask(std::initializer_list<std::string> names);
  // Every name with its layer, for reading and writing "layer" in data.
  static EnumNames Names();
  // The layer pairs the data says never collide.
  static std::vector<std::pair<int, int>> IgnoredPairs();
};

}  // namespace engine

/*
 * Times Instantiate on a tree of 50 objects with three components each. The tree is either read
 * straight from JSON or put together from nested templates, and the benchmark then copies that one
 * original again and again. The component types must be registered before a tree is read, since
 * the JSON refers to them by name. The nested case also writes template files to a temporary
 * folder and points the engine's read-only data folder at it, which is undone at the end.
 */
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/resources.h"
#include "engine/assets/template_reader.h"
#include "engine/assets/templates.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"
#include "engine/storage/data_folders.h"

namespace engine {
namespace {

// Carries plain values and a reference to an object. In the test trees the target is "..", or null
// at the root, so copying has references to deal with as well as numbers.
class BenchMover : public Component {
 public:
  // The strings are the keys that BenchNode and the overrides write, so a renamed field has to be
  // renamed there too.
  void Reflect(FieldVisitor& v) override {
    v.Field("speed", speed);
    v.Field("direction", direction);
    v.Field("loop", loop);
    v.Field("target", target);
  }
  float speed = 1;
  Vector3 direction{0, 0, 1};
  bool loop = false;
  Ref<GameObject> target;
};

class BenchLook : public Component {
 public:
  void Reflect(FieldVisitor& v) override {
    v.Field("color", color);
    v.Field("label", label);
    v.Field("order", order);
  }
  Color color;
  std::string label;
  int order = 0;
};

// Refers to a component where BenchMover refers to an object, and holds a vector, whose elements a
// copy needs for itself.
class BenchSlot : public Component {
 public:
  void Reflect(FieldVisitor& v) override {
    v.Field("index", index);
    v.Field("mover", mover);
    v.Field("codes", codes);
  }
  int index = 0;
  Ref<BenchMover> mover;
  std::vector<int> codes;
};

// Builds one object with all three components. BenchMover must stay first, because callers clear
// its target through components[0]. For "Item2" and 2 the position is (2, 0, 1), the label "item
// Item2", and order and index are 2.
nlohmann::json BenchNode(const std::string& name, int index) {
  // nlohmann::json makes a braced list an object when each element is a pair that starts with a
  // string, and an array otherwise, so the position becomes an array and each component an object.
  return {{"name", name},
          {"position", {index, 0, 1}},
          {"components",
           {{{"type", "BenchMover"}, {"speed", 2.5}, {"direction", {1, 0, 0}}, {"target", ".."}},
            {{"type", "BenchLook"}, {"color", "#FF8000"}, {"label", "item " + name}, {"order", index}},
            {{"type", "BenchSlot"}, {"index", index}, {"mover", "#BenchMover"}, {"codes", {1, 2, 3}}}}}};
}

// 50 objects: a root, 7 shelves, 6 items on each; 3 components apiece.
nlohmann::json BenchTemplate() {
  nlohmann::json root = BenchNode("Root", 0);
  // The root has no parent for ".." to name.
  root["components"][0]["target"] = nullptr;
  for (int s = 0; s < 7; ++s) {
    nlohmann::json shelf = BenchNode("Shelf" + std::to_string(s), s);
    for (int i = 0; i < 6; ++i) shelf["children"].push_back(BenchNode("Item" + std::to_string(i), i));
    root["children"].push_back(shelf);
  }
  return root;
}

// The same tree from nested templates: the root holds 7 shelf instances, each shelf template 6
// item instances, their fields set by overrides.
Result<GameObject*> LoadNestedBenchTemplate(const std::filesystem::path& folder) {
  nlohmann::json item = BenchNode("Item", 0);
  // The item is the root of its own template, so it has no parent there; the override on each
  // instance puts ".." back once a shelf holds it.
  item["components"][0]["target"] = nullptr;
  nlohmann::json shelf = BenchNode("Shelf", 0);
  shelf["components"][0]["target"] = nullptr;
  for (int i = 0; i < 6; ++i) {
    const std::string name = "Item" + std::to_string(i);
    // Only the fields that differ per instance are listed; speed, direction, color, mover and
    // codes are left to the item template.
    shelf["children"].push_back({{"instance", "Bench/Item"},
                                 {"name", name},
                                 {"position", {i, 0, 1}},
                                 {"overrides",
                                  {{"#BenchMover", {{"target", ".."}}},
                                   {"#BenchLook", {{"label", "item " + name}, {"order", i}}},
                                   {"#BenchSlot", {{"index", i}}}}}});
  }
  nlohmann::json root = BenchNode("Root", 0);
  root["components"][0]["target"] = nullptr;
  for (int s = 0; s < 7; ++s) {
    const std::string name = "Shelf" + std::to_string(s);
    root["children"].push_back({{"instance", "Bench/Shelf"},
                                {"name", name},
                                {"position", {s, 0, 1}},
                                {"overrides", {{"#BenchMover", {{"target", ".."}}},
                                               {"#BenchLook", {{"label", "item " + name}, {"order", s}}},
                                               {"#BenchSlot", {{"index", s}}}}}});
  }
  std::filesystem::create_directories(folder / "Bench");
  // The file names must match the "Bench/Item" and "Bench/Shelf" paths used by the instances. Each
  // stream is a temporary, so its file is written out and closed before the load below.
  for (auto& [name, json] : {std::pair{"Item", item}, std::pair{"Shelf", shelf}, std::pair{"Root", root}})
    std::ofstream(folder / "Bench" / (std::string(name) + ".json")) << json.dump();
  DataFolders::SetReadOnly(folder);
  Resources::Clear();
  return LoadTemplate("Bench/Root");
}

void BM_InstantiateTemplate(benchmark::State& state, bool nested) {
  Log::SetStderr(false);
  Runtime runtime;
  ComponentRegistry::Instance().Add<BenchMover>("BenchMover");
  ComponentRegistry::Instance().Add<BenchLook>("BenchLook");
  ComponentRegistry::Instance().Add<BenchSlot>("BenchSlot");
  Scene templates("templates", -1, false);
  // The process id keeps two runs at the same time from overwriting or deleting each other's
  // files.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("shopfloor_bench_" + std::to_string(getpid()));
  // Saved before the nested case switches the folder. Neither failure below returns early, so the
  // clean-up at the end is reached on those paths too.
  const std::filesystem::path savedFolder = DataFolders::ReadOnly();
  // Holds a failure until one of the two branches assigns the real result.
  Result<GameObject*> loaded = Failure{""};
  if (nested) {
    loaded = LoadNestedBenchTemplate(folder);
  } else {
    auto roots = ReadObjectTree(BenchTemplate(), "bench", templates);
    loaded = roots ? Result<GameObject*>(roots->front()) : Failure{roots.error()};
  }
  if (!loaded) {
    state.SkipWithError(loaded.error().c_str());
  } else {
    const GameObject& original = **loaded;
    std::vector<GameObject*> copies;
    for (auto _ : state) {
      copies.push_back(Instantiate(original));
      // Copies are destroyed 64 at a time with the clock stopped. This keeps the number of live
      // objects bounded, leaves destruction out of the result, and spreads the cost of pausing
      // over 64 iterations.
      if (copies.size() == 64) {
        state.PauseTiming();
        for (GameObject* copy : copies) runtime.DestroyNow(*copy);
        copies.clear();
        runtime.Step(1.0 / 60);
        state.ResumeTiming();
      }
    }
    // Items are objects, not trees: 1 root + 7 shelves + 42 items = 50. Change the number together
    // with the tree.
    state.SetItemsProcessed(state.iterations() * 50);
  }
  DataFolders::SetReadOnly(savedFolder);
  Resources::Clear();
  // The flat case never made this folder; remove_all does nothing for a path that does not exist.
  std::filesystem::remove_all(folder);
}
// Name replaces the default "BM_InstantiateTemplate/flat", while the nested case keeps its
// "/nested" ending.
BENCHMARK_CAPTURE(BM_InstantiateTemplate, flat, false)->Name("BM_InstantiateTemplate")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_InstantiateTemplate, nested, true)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

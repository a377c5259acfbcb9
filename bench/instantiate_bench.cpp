#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/template_reader.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/instantiate.h"

namespace engine {
namespace {

class BenchMover : public Component {
 public:
  const char* TypeName() const override { return "BenchMover"; }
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
  const char* TypeName() const override { return "BenchLook"; }
  void Reflect(FieldVisitor& v) override {
    v.Field("color", color);
    v.Field("label", label);
    v.Field("order", order);
  }
  Color color;
  std::string label;
  int order = 0;
};

class BenchSlot : public Component {
 public:
  const char* TypeName() const override { return "BenchSlot"; }
  void Reflect(FieldVisitor& v) override {
    v.Field("index", index);
    v.Field("mover", mover);
    v.Field("codes", codes);
  }
  int index = 0;
  Ref<BenchMover> mover;
  std::vector<int> codes;
};

nlohmann::json BenchNode(const std::string& name, int index) {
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
  root["components"][0]["target"] = nullptr;
  for (int s = 0; s < 7; ++s) {
    nlohmann::json shelf = BenchNode("Shelf" + std::to_string(s), s);
    for (int i = 0; i < 6; ++i) shelf["children"].push_back(BenchNode("Item" + std::to_string(i), i));
    root["children"].push_back(shelf);
  }
  return root;
}

void BM_InstantiateTemplate(benchmark::State& state) {
  Log::SetStderr(false);
  Runtime runtime;
  ComponentRegistry::Instance().Add<BenchMover>("BenchMover");
  ComponentRegistry::Instance().Add<BenchLook>("BenchLook");
  ComponentRegistry::Instance().Add<BenchSlot>("BenchSlot");
  Scene templates("templates", -1, false);
  auto roots = ReadObjectTree(BenchTemplate(), "bench", templates);
  if (!roots) {
    state.SkipWithError(roots.error().c_str());
    return;
  }
  const GameObject& original = *roots->front();
  std::vector<GameObject*> copies;
  for (auto _ : state) {
    copies.push_back(Instantiate(original));
    if (copies.size() == 64) {
      state.PauseTiming();
      for (GameObject* copy : copies) runtime.DestroyNow(*copy);
      copies.clear();
      runtime.Step(1.0 / 60);
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations() * 50);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace engine

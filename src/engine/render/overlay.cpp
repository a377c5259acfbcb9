#include "engine/render/overlay.h"

#include <algorithm>

namespace engine {
namespace {
struct OverlayEntry {
  int id;
  int order;
  Overlays::Producer producer;
};
std::vector<OverlayEntry>& Entries() {
  static std::vector<OverlayEntry> entries;
  return entries;
}
int g_nextId = 1;
}  // namespace

int Overlays::Add(int order, Producer producer) {
  auto& e = Entries();
  e.push_back({g_nextId, order, std::move(producer)});
  std::stable_sort(e.begin(), e.end(), [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
  return g_nextId++;
}

void Overlays::Remove(int id) {
  std::erase_if(Entries(), [id](const OverlayEntry& e) { return e.id == id; });
}

void Overlays::Build(OverlayDrawList& out) {
  out.Clear();
  const auto entries = Entries();  // a producer may add or remove producers
  for (const OverlayEntry& e : entries) e.producer(out);
}

}  // namespace engine

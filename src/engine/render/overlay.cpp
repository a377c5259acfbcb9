#include "engine/render/overlay.h"

#include <algorithm>

#include "engine/text/glyph_atlas.h"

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

void ReadFromAtlas(OverlayDrawList& list, const GlyphAtlas& atlas) {
  const Texture& shared = atlas.texture();
  std::vector<bool> mapped(list.vertices.size(), false);  // vertices two commands share move once
  const auto mapUvs = [&](const OverlayCommand& c, auto&& map) {
    for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount && i < list.indices.size(); ++i) {
      const uint32_t v = list.indices[i];
      if (v >= mapped.size() || mapped[v]) continue;
      mapped[v] = true;
      list.vertices[v].uv = map(list.vertices[v].uv);
    }
  };
  bool used = false;
  for (OverlayCommand& c : list.commands) {
    if (c.renderTexture || !c.texture) continue;
    if (c.texture == &shared) {
      used = true;
      continue;
    }
    const GlyphAtlas::Cell* cell = atlas.Find(*c.texture);
    if (!cell) continue;
    const GlyphAtlas::Cell k = *cell;
    mapUvs(c, [&](Vector2 uv) { return atlas.UV(k.x + uv.x * k.width, k.y + uv.y * k.height); });
    c.texture = &shared;
    used = true;
  }
  if (!used) return;
  const Vector2 white = atlas.WhiteUV();
  for (OverlayCommand& c : list.commands) {
    if (c.renderTexture || c.texture || c.opaque) continue;
    mapUvs(c, [&](Vector2) { return white; });
    c.texture = &shared;
  }
}

}  // namespace engine

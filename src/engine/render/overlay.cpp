/*
 * Keeps one program-wide list of overlay producers and rewrites filled draw lists so that more
 * commands share a texture. Add and Remove edit the list and raise a flag; Build empties the
 * caller's draw list, refreshes its working copy if the flag is up and lets the producers append
 * in turn. ReadFromAtlas makes two passes, textured commands first, because plain ones are
 * converted only once the atlas is known to be in use.
 */
#include "engine/render/overlay.h"

#include <algorithm>
#include <cmath>

#include "engine/text/glyph_atlas.h"

namespace engine {
namespace {
struct OverlayEntry {
  int id;
  int order;
  Overlays::Producer producer;
};
// Built on first use, so Add also works from another file's static initialiser.
std::vector<OverlayEntry>& Entries() {
  static std::vector<OverlayEntry> entries;
  return entries;
}
// What Build runs: a producer may add or remove producers meanwhile, so it runs a copy, taken
// again only after such a change.
std::vector<OverlayEntry>& Running() {
  static std::vector<OverlayEntry> running;
  return running;
}
bool g_entriesChanged = true;
int g_nextId = 1;
// Reading the white block costs a texture fetch per pixel: a large plain area (a dimming
// backdrop) is cheaper in a draw of its own without one.
constexpr float kLargePlainPixels = 64 * 64;

float PixelsCovered(const OverlayDrawList& list, const OverlayCommand& c) {
  const size_t end = std::min<size_t>(size_t(c.firstIndex) + c.indexCount, list.indices.size());
  float area = 0;
  for (size_t i = c.firstIndex; i + 3 <= end; i += 3) {
    const uint32_t n[3] = {list.indices[i], list.indices[i + 1], list.indices[i + 2]};
    if (std::max({n[0], n[1], n[2]}) >= list.vertices.size()) continue;
    const Vector2 a = list.vertices[n[0]].position, b = list.vertices[n[1]].position, d = list.vertices[n[2]].position;
    // Half the cross product of two edges. A 64 by 64 quad gives 2048 + 2048 = 4096, which already
    // counts as large.
    area += std::abs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}
}  // namespace

int Overlays::Add(int order, Producer producer) {
  auto& e = Entries();
  e.push_back({g_nextId, order, std::move(producer)});
  // The sort is stable, so producers of equal order run in the order they were added.
  std::stable_sort(e.begin(), e.end(), [](const OverlayEntry& a, const OverlayEntry& b) { return a.order < b.order; });
  g_entriesChanged = true;
  return g_nextId++;
}

void Overlays::Remove(int id) {
  std::erase_if(Entries(), [id](const OverlayEntry& e) { return e.id == id; });
  g_entriesChanged = true;
}

void Overlays::Build(OverlayDrawList& out) {
  out.Clear();
  if (g_entriesChanged) {
    // A producer added during Build therefore first runs in the next one, and one removed
    // meanwhile still gets its turn.
    Running() = Entries();
    g_entriesChanged = false;
  }
  for (const OverlayEntry& e : Running()) e.producer(out);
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
    // With k.x 100 and k.width 20, a uv.x of 0.5 becomes 110 before atlas.UV converts it.
    mapUvs(c, [&](Vector2 uv) { return atlas.UV(k.x + uv.x * k.width, k.y + uv.y * k.height); });
    c.texture = &shared;
    used = true;
  }
  if (!used) return;
  const Vector2 white = atlas.WhiteUV();
  for (OverlayCommand& c : list.commands) {
    // Opaque commands stay as they are, since a texture would cost them their cheap draw without
    // blending.
    if (c.renderTexture || c.texture || c.opaque || PixelsCovered(list, c) >= kLargePlainPixels) continue;
    mapUvs(c, [&](Vector2) { return white; });
    c.texture = &shared;
  }
}

}  // namespace engine

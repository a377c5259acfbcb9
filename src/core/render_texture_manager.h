#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/field_visitor.h"
#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/render_texture.h"
#include "engine/scene/component.h"

namespace Pelko::Runtime {

// The scene parts that panels show live; the item offer films its offered items.
enum class RenderTextureID { Chest = 0, MultipleChest = 1, Marketplace = 2, InstantOffer = 3, SlotMachine = 4, ItemOffer = 5 };
engine::EnumNames ReflectEnumNames(RenderTextureID);
const char* RenderTextureIDName(RenderTextureID id);

// The size of the textures made for one pair.
struct RenderTextureTemplate {
  int width = 512;
  int height = 512;
  int depth = 24;

  void Reflect(engine::FieldVisitor& v);
};

struct RenderTextureCameraPair {
  RenderTextureID renderTextureID = RenderTextureID::Chest;
  RenderTextureTemplate renderTexture;
  engine::Ref<engine::Camera> camera;  // films that part of the scene

  void Reflect(engine::FieldVisitor& v);
};

// Makes render textures on demand, so a camera films its scene part only while a panel shows it.
class RenderTextureManager : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;

  static RenderTextureManager* Instance() { return _instance.get(); }

  // A fresh texture of the pair's size, filmed by the pair's camera from now on; nullptr (logged)
  // for an id without a pair.
  engine::RenderTexture* GetRenderTexture(RenderTextureID id);
  // Stops the pair's camera and releases what it drew into.
  void DisableRenderTexture(RenderTextureID id);

  std::vector<RenderTextureCameraPair> _renderTextureCameraPairs;

 private:
  RenderTextureCameraPair* Find(RenderTextureID id);

  static inline engine::Ref<RenderTextureManager> _instance;
  std::map<RenderTextureID, std::unique_ptr<engine::RenderTexture>> _made;
};

}  // namespace Pelko::Runtime

#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/types.h"
#include "engine/render/material.h"
#include "engine/render/primitives.h"

namespace engine {

class GameObject;
class Transform;

// One node of a composite model: an optional primitive with its look, placed relative to its
// parent, and child nodes. Named nodes are what animators and game code find and move.
struct ModelPart {
  std::string name;
  std::optional<PrimitiveDesc> shape;
  Vector3 position{0, 0, 0};
  Vector3 rotation{0, 0, 0};  // Euler degrees
  Vector3 scale{1, 1, 1};
  Color color = Color::White();
  Color emission = Color::Black();
  BlendMode blend = BlendMode::Opaque;
  bool lit = true;
  std::vector<ModelPart> children;
};

struct ModelDesc {
  std::string path;  // as asked for, e.g. "models/can"
  ModelPart root;
};

// Composite models described in assets/<path>.json as trees of primitives with colours from the
// file's palette. A file may extend another (inheriting its tree and palette, overriding palette
// entries) and a part may include another model. See assets/models/README.md for the format.
class ModelLoader {
 public:
  // Reads, parses and caches a model; nullptr with a message naming the file and the field.
  static std::shared_ptr<const ModelDesc> Load(const std::string& path, std::string* error = nullptr);
  // Parses model text; `path` names it in errors and resolves nothing by itself (extends and
  // includes are read through Load).
  static std::shared_ptr<const ModelDesc> Parse(const std::string& path, const std::string& text, std::string* error);

  // Creates the model's objects under parent (or at the root of the active scene): one object
  // per part, named as the part, with a MeshFilter and MeshRenderer for parts with a shape.
  // nullptr and a logged error when the model cannot be loaded.
  static GameObject* Spawn(const std::string& path, Transform* parent = nullptr);
  static GameObject* Spawn(const ModelDesc& model, Transform* parent = nullptr);

  // Forgets parsed models (tests that rewrite files).
  static void ClearCache();
};

}  // namespace engine

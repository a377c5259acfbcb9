#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

class FieldVisitor;

// An identifier written with its object in the scene or template, so saves can be keyed by
// object across runs and versions: the standard 36-character form of a GUID. An object whose
// data holds none gets a fresh one, with a warning, since it changes every run; two live objects
// with the same one are an error.
class GuidComponent : public Component {
 public:
  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  const std::string& GetGuid() const { return guid; }
  // The live object holding a GUID; nullptr when none does.
  static GuidComponent* Find(const std::string& guid);

  std::string guid;
};

}  // namespace engine

#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Pelko::Runtime::shop {

// Keeps the 3D text of its object showing the translation of a term, in the current language.
class LocalizedTextMesh : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  std::string term;

 private:
  void Apply();

  int listener_ = 0;
};

}  // namespace Pelko::Runtime::shop

#pragma once

#include <string>

#include "engine/scene/component.h"

namespace showcase {

// The Toggle on its object switches the game's language: on shows `on`, off shows `off`, and
// every LocalizedText follows.
class LanguageToggle : public engine::Component {
 public:
  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

  std::string on = "German";
  std::string off = "English";
};

}  // namespace showcase

#pragma once

#include <string>

#include "engine/scene/component.h"

namespace engine {

// Keeps the Text of its object showing the translation of a term, in the current language.
class LocalizedText : public Component {
 public:
  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  const std::string& term() const { return term_; }
  void SetTerm(const std::string& term);

 private:
  void Apply();

  std::string term_;
  int listener_ = 0;
};

}  // namespace engine

#pragma once

#include "engine/core/object.h"
#include "engine/scene/component.h"
#include "engine/ui/text.h"

namespace PelkoSdk {

// The loading screen's animated word: "Loading", "Loading.", "Loading..", "Loading...", round
// again, one frame every half second for as long as it lives.
class DefaultLoadingScreen : public engine::Component {
 public:
  static constexpr float kFrameSeconds = 0.5f;
  static constexpr const char* kTerm = "Loading";

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;

  engine::Ref<engine::Text> loading;  // may be absent

 private:
  engine::Routine Animate();
};

}  // namespace PelkoSdk

#pragma once

#include "engine/core/object.h"
#include "engine/math/types.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace Orvane {

struct InternetConnectionSettings;

// Inside the no-internet panel: a continue button that turns interactable within a second of
// the network coming back (polled in real time, so it works while game time is frozen) and
// re-checks the connection when pressed.
class NoInternetDetailBaseClass : public engine::Component {
 public:
  static constexpr double RepeatRateInterval = 1.0;

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  engine::Ref<engine::Button> continueButton;

 protected:
  void OnContinueClicked();

 private:
  double _lastCheckTime = 0;
};

// The authored default: title and description from the settings, a green continue button.
class NoInternetConnectionDetailsDefaultPanel : public NoInternetDetailBaseClass {
 public:
  static constexpr engine::Color kInteractableButtonColor{74 / 255.0f, 209 / 255.0f, 108 / 255.0f, 1};
  static constexpr engine::Color kUnInteractableButtonColor{130 / 255.0f, 153 / 255.0f, 188 / 255.0f, 1};

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

  // Title and description, each only when the settings give one.
  void Fill(const InternetConnectionSettings& settings);

  engine::Ref<engine::Text> titleText;
  engine::Ref<engine::Text> descriptionText;
};

// A custom details panel authored by the game; behaves like the base.
class NoInternetDetailsCustomPanel : public NoInternetDetailBaseClass {
 public:
};

}  // namespace Orvane

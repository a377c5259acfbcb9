#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace engine::vendors {

// A full-screen ad as the stand-in networks play it: "Advertisement", the network, the
// placement, a countdown and a close button, above everything else. The countdown runs in
// unscaled time, so a game that froze its clock still sees the ad end. A rewarded ad may be
// closed at any moment but earns its reward only when the countdown has run out; other ads can
// be closed once it has. The overlay survives scene loads and destroys itself when closed.
class AdOverlay : public Component {
 public:
  static constexpr const char* kObjectName = "AdOverlay";
  static constexpr const char* kCloseButtonName = "AdCloseButton";
  static constexpr const char* kCountdownName = "AdCountdown";
  static constexpr int kSortingOrder = 32767;

  struct Spec {
    std::string network;    // "AdMob", "ironSource"
    std::string format;     // "Interstitial", "Rewarded video", "App open"
    std::string placement;
    double seconds = 5;     // countdown
    bool rewarded = false;
    bool autoClose = false;  // closes itself when the countdown ends (unattended runs)
  };

  static AdOverlay* Open(const Spec& spec);

  void Update() override;

  // The close button; ignored while the ad may not be closed yet.
  void Close();
  bool closable() const { return spec_.rewarded || finished_; }
  bool countdownFinished() const { return finished_; }
  double remainingSeconds() const;
  const Spec& spec() const { return spec_; }

  // The countdown has run out (a rewarded ad's reward moment).
  std::function<void()> onCountdownFinished;
  // The player closed the ad; the flag says whether the countdown had run out.
  std::function<void(bool countdownFinished)> onClosed;

 private:
  void Build();
  void Refresh();

  Spec spec_;
  double elapsed_ = 0;
  bool finished_ = false;
  bool closed_ = false;
  Ref<Text> countdown_;
  Ref<Button> close_;
};

}  // namespace engine::vendors

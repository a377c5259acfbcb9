#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace engine::vendors {

// A banner ad as the stand-in networks draw it: a strip across the bottom (or top) of the screen with
// the network and the ad unit, above the game and below full-screen ads. Tapping it is a click.
// Starts hidden; survives scene loads; its owner destroys it.
class BannerStrip : public Component {
 public:
  static constexpr const char* kObjectName = "AdBanner";
  static constexpr int kSortingOrder = 32000;

  struct Spec {
    std::string network;
    std::string adUnit;
    float heightPixels = 150;
    bool atTop = false;
  };

  static BannerStrip* Create(const Spec& spec);

  void Show();
  void Hide();
  bool visible() const;

  std::function<void()> onClicked;

 private:
  Ref<GameObject> bar_;
};

// Height in pixels of an anchored adaptive banner for a width in density-independent points:
// the usual 320 x 50 shape scaled to the width, kept between 50 and 90 points.
float AdaptiveBannerHeightPoints(float widthPoints);
float PointsToPixels(float points);
float ScreenWidthPoints();

}  // namespace engine::vendors

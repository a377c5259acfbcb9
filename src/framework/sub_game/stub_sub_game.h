#pragma once

#include <string>

#include "framework/sub_game/sub_game.h"

namespace Pelko::Runtime {

// Stands in for a mini-game until its own lands: the kind's template names it, lists its levels
// and colours, and this plays it as two buttons, Win and Lose, under a "coming soon" header.
class StubSubGame : public SubGame {
 public:
  const char* TypeName() const override { return "StubSubGame"; }
  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  // Its play field is its panel, which the end of the play closed.
  void Continue() override;

  std::string panelTemplate = "framework/stub/stub_panel";

 private:
  void Lose();
};

}  // namespace Pelko::Runtime

#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::vendors {

// A small dialog the stand-ins show above the game (consent form, review prompt): a dimmed
// backdrop that swallows taps, a panel with a title, a text and a row of buttons. A press closes
// the dialog and then reports which button it was. The dialog survives scene loads, so a scene
// change cannot lose the answer a vendor waits for.
struct ModalPanelButton {
  std::string name;   // object name, e.g. "ConsentAcceptButton" (what tests tap)
  std::string label;  // the text on it
};

struct ModalPanelSpec {
  std::string name;  // root object name
  std::string title;
  std::string body;
  std::vector<ModalPanelButton> buttons;
  int sortingOrder = 32000;
};

GameObject* ShowModalPanel(const ModalPanelSpec& spec, std::function<void(const std::string& buttonName)> onChoice);

}  // namespace engine::vendors

/*
 * Plays a round through two panel buttons: Awake wires them to Win and Lose, and Update shows them
 * only while the state is play. Losing goes through the second chance when hasContinue is set.
 */
#include "framework/sub_game/stub_sub_game.h"

#include "engine/scene/game_object.h"
#include "framework/sub_game/stub_panel.h"
#include "framework/ui/sub_game_panel.h"

namespace Pelko::Runtime {

void StubSubGame::Awake() {
  SubGame::Awake();
  auto* panel = dynamic_cast<Pelko::UI::StubPanel*>(subGamePanel.get());
  if (!panel) {
    Log("the stub's template holds no StubPanel as its sub-game panel");
    return;
  }
  if (panel->winButton) panel->winButton->onClick.AddPersistentListener([this] { Win(); });
  if (panel->loseButton) panel->loseButton->onClick.AddPersistentListener([this] { Lose(); });
}

void StubSubGame::Update() {
  SubGame::Update();
  auto* panel = dynamic_cast<Pelko::UI::StubPanel*>(subGamePanel.get());
  if (!panel) return;
  const bool playing = state == State::play;
  // Compares first, so SetActive runs on a change and not on every frame.
  for (auto* button : {panel->winButton.get(), panel->loseButton.get()})
    if (button && button->gameObject().activeSelf() != playing) button->gameObject().SetActive(playing);
}

void StubSubGame::Continue() {
  SubGame::Continue();
  // If the base refused because the play is over, playEnded is still true and the panel stays
  // shut.
  if (!playEnded() && subGamePanel) subGamePanel->Open();
}

void StubSubGame::Lose() {
  if (hasContinue)
    CheckContinue();
  else
    GameOver();
}

}  // namespace Pelko::Runtime

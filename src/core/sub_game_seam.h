#pragma once

#include <functional>

#include "engine/core/object.h"
#include "engine/scene/component.h"

namespace Pelko::Runtime {

// What the level sequence asks of the sub-game it created. The sub-game base (framework)
// implements it, so the game manager here never sees the framework: core stays below it.
class ISubGame : public engine::Component {
 public:
  // The sub-game created last, while it lives.
  static ISubGame* Current() { return current_.get(); }

  virtual void OnInit(int subGameLevel, int subGameCount) = 0;
  virtual void OnStart() = 0;
  virtual void Win() = 0;
  virtual void GameOver() = 0;
  virtual void Continue() = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;

  // Where a play's end reaches the game manager.
  std::function<void()> OnWin, OnGameOver, OnCheckRewarded;
  // The store-entry tutorial is showing (set by the in-game panel and the meta store).
  bool IsMetaEnterTutorialActive = false;

 protected:
  static void SetCurrent(ISubGame* subGame) { current_ = subGame; }

 private:
  static inline engine::Ref<ISubGame> current_;
};

}  // namespace Pelko::Runtime

/*
 * Plays whole sessions in the simulator and checks what follows a level's end: the wait before the
 * win panel, the saved level, the review prompt, retry and the meta store visit. A session is
 * started at a chosen level, run to its first playable and then driven by tapping buttons, in that
 * order. Results are read back from the game's singletons, the simulator's log and scene objects
 * looked up by name, so renaming an object or rewording a log line breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/data_manager.h"
#include "core/game_manager.h"
#include "engine/scene/find.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text.h"
#include "framework/sub_game/sub_game.h"
#include "framework/ui/end_game_panel.h"
#include "framework/ui/item_offer_panel.h"
#include "framework/ui/menu_manager.h"
#include "game_support/game_session.h"
#include "game_support/play_end_watch.h"
#include "publisher_sdk/compliance/orvane_review_system.h"

namespace game_test {
namespace {

using Pelko::Runtime::DataManager;
using Pelko::Runtime::SubGame;

int SavedLevel() { return DataManager::Instance()->GetLevel(); }
bool EndPanelOpen() { return engine::FindGameObject("EndGamePanel") != nullptr; }
// Needs the end panel on screen: the lookups are dereferenced without a null check, so callers
// assert EndPanelOpen first.
std::string EndTitle() { return engine::FindGameObject("EndGamePanel")->transform().Find("Card/Title")->gameObject().GetComponent<engine::Text>()->text; }
// Counts matching lines over the log as a whole, so a prompt repeated in a later round shows up as
// 2.
int ReviewPrompts(const engine::Simulator& sim) {
  int n = 0;
  for (const std::string& line : sim.log().Lines()) n += line.find("Show Review") != std::string::npos ? 1 : 0;
  return n;
}

// Plays the level waiting on the in-game panel to its end through the stub's buttons.
void PlayTo(GameSession& game, const char* button) {
  // A failed ASSERT leaves only this helper, not the test that called it, which then carries on to
  // its own checks.
  ASSERT_TRUE(game.StartLevel());
  ASSERT_TRUE(game.sim().Tap(button));
}

TEST(GameManagerWin, TheWinWaitsTwoSecondsThenShowsTheLevelAndSavesTheNextOne) {
  GameSession game;
  engine::Simulator& sim = game.Start({false, 5});
  ASSERT_TRUE(game.RunToFirstPlayable());
  PlayEndWatch watch;
  PlayTo(game, "WinButton");
  // 1.9 s and then 0.2 s more bracket the two-second wait: nothing may have changed at 1.9 s, and
  // everything must have at 2.1 s.
  sim.Seconds(1.9);
  EXPECT_EQ(SavedLevel(), 5) << "the saved level moves only after the wait";
  EXPECT_FALSE(EndPanelOpen());
  sim.Seconds(0.2);
  ASSERT_TRUE(EndPanelOpen());
  // The title still says 5 while the saved level is already 6, so the panel cannot take its number
  // from the save.
  EXPECT_EQ(EndTitle(), "Level 5 Complete") << "the panel is given the level just won";
  EXPECT_EQ(SavedLevel(), 6);
  EXPECT_TRUE(watch.EachPlayEndedOnce());
  EXPECT_EQ(watch.wins(), 1);

  ASSERT_TRUE(sim.Tap("NextButton"));
  // The null test comes first, so a moment without a current sub-game only prolongs the wait.
  ASSERT_TRUE(sim.RunUntil([] { return SubGame::current() && SubGame::current()->spawnIndex == 1 &&
                                        SubGame::current()->gameObject().name() == "sweep_game"; },
                           2))
      << "next builds level 6";
}

// The review prompt: after a win only above level 4, and only once; after a loss only at level 5.
TEST(GameManagerReview, ThePromptComesAtItsLevelsAndOnlyOnce) {
  struct Case {
    int level;
    const char* button;
    bool prompted;
  };
  // The rows sit on both sides of each limit: wins turn at 4 to 5, while losses prompt at 5 but at
  // neither neighbour.
  const Case cases[] = {{4, "WinButton", false}, {5, "WinButton", true}, {6, "WinButton", true},
                        {4, "LoseButton", false}, {5, "LoseButton", true}, {6, "LoseButton", false}};
  for (const Case& c : cases) {
    // Each case gets its own session, so a prompt shown in one cannot use up the single prompt of
    // the next.
    GameSession game;
    game.reviewShown = false;
    engine::Simulator& sim = game.Start({false, c.level});
    ASSERT_TRUE(game.RunToFirstPlayable());
    // Without this wait, a missing prompt could merely mean that the review was not ready yet, and
    // the negative cases would prove nothing.
    ASSERT_TRUE(sim.RunUntil([&] { return sim.log().Contains("Review ready"); }, 2));
    PlayTo(game, c.button);
    // Long enough to outlast the two-second wait after a win; a loss needs less.
    sim.Seconds(2.5);
    EXPECT_EQ(Orvane::OrvaneReviewSystem::ReviewWasShown(), c.prompted) << c.level << " " << c.button;
    EXPECT_EQ(ReviewPrompts(sim), c.prompted ? 1 : 0) << c.level << " " << c.button;
  }
}

// The prompt comes at its moment, and the end of the level (with the item offer of level 5) opens
// only once it has been answered, so it never covers a panel that waits for the player.
TEST(GameManagerReview, TheEndOfTheLevelOpensOnceThePromptIsAnswered) {
  struct Case {
    const char* button;
    int savedAfter;
    bool itemOffer;
  };
  // Starting from level 5, a win must save 6 and bring the item offer, while a loss must leave 5
  // and bring none.
  for (const Case& c : {Case{"WinButton", 6, true}, Case{"LoseButton", 5, false}}) {
    GameSession game;
    game.reviewShown = false;
    engine::Simulator& sim = game.Start({false, 5});
    ASSERT_TRUE(game.RunToFirstPlayable());
    ASSERT_TRUE(sim.RunUntil([&] { return sim.log().Contains("Review ready"); }, 2));
    PlayEndWatch watch;
    PlayTo(game, c.button);
    ASSERT_TRUE(sim.RunUntil([] { return engine::FindGameObject("ReviewDialog") != nullptr; }, 2.5)) << c.button;
    // The dialog is left unanswered for a second to give a panel that wrongly ignores it time to
    // open.
    sim.Seconds(1);
    EXPECT_FALSE(EndPanelOpen()) << c.button << ": nothing opens under the prompt";
    EXPECT_EQ(SavedLevel(), c.savedAfter) << c.button << ": a win is saved before the prompt";
    ASSERT_TRUE(sim.Tap("ReviewLaterButton")) << c.button;
    ASSERT_TRUE(sim.RunUntil(EndPanelOpen, 0.5)) << c.button;
    EXPECT_EQ(SavedLevel(), c.savedAfter) << c.button;
    // A null panel counts as no offer, which is what the loss case expects.
    auto* offer = Pelko::UI::MenuManager::Instance()->GetPanel<Pelko::UI::ItemOfferPanel>();
    EXPECT_EQ(offer && offer->isOpen(), c.itemOffer) << c.button;
    EXPECT_TRUE(Orvane::OrvaneReviewSystem::ReviewWasShown()) << c.button;
    EXPECT_TRUE(watch.EachPlayEndedOnce()) << c.button;
  }
}

TEST(GameManagerReview, ASecondWinAboveLevelFourDoesNotAskAgain) {
  GameSession game;
  game.reviewShown = false;
  engine::Simulator& sim = game.Start({false, 5});
  ASSERT_TRUE(game.RunToFirstPlayable());
  ASSERT_TRUE(sim.RunUntil([&] { return sim.log().Contains("Review ready"); }, 2));
  // Round 0 wins level 5 and round 1 wins level 6, which leaves 7 saved.
  for (int round = 0; round < 2; ++round) {
    PlayTo(game, "WinButton");
    if (round == 0) {
      ASSERT_TRUE(sim.RunUntil([] { return engine::FindGameObject("ReviewDialog") != nullptr; }, 3));
      ASSERT_TRUE(sim.Tap("ReviewLaterButton"));
    }
    // In the second round nobody answers a dialog, so a repeated prompt would hold this panel back
    // and fail here, before the count below is reached.
    ASSERT_TRUE(sim.RunUntil(EndPanelOpen, 3));
    ASSERT_TRUE(sim.Tap("NextButton"));
    // PlayTo needs a level waiting on the in-game panel, so each round ends by waiting for its
    // play button.
    ASSERT_TRUE(sim.RunUntil([&] { return engine::FindGameObject("PlayButton") != nullptr; }, 2));
  }
  EXPECT_EQ(SavedLevel(), 7);
  EXPECT_EQ(ReviewPrompts(sim), 1);
}

// Level 4 is the pyramid's stub.
TEST(GameManagerGameOver, ALossKeepsTheLevelAndRetryPlaysItAgain) {
  GameSession game;
  engine::Simulator& sim = game.Start({false, 4});
  ASSERT_TRUE(game.RunToFirstPlayable());
  PlayEndWatch watch;
  PlayTo(game, "LoseButton");
  // The limit of 1 s is shorter than the win's two-second wait, so a loss that went through the
  // same wait would fail.
  ASSERT_TRUE(sim.RunUntil(EndPanelOpen, 1)) << "a loss shows at once";
  EXPECT_EQ(EndTitle(), "You've Failed!!");
  EXPECT_EQ(engine::FindGameObject("NextButton"), nullptr);
  EXPECT_EQ(SavedLevel(), 4);
  ASSERT_TRUE(sim.Tap("RetryButton"));
  ASSERT_TRUE(sim.RunUntil([] { return engine::FindGameObject("PlayButton") != nullptr; }, 2));
  EXPECT_EQ(SubGame::current()->gameObject().name(), "pyramid_game");
  EXPECT_TRUE(watch.EachPlayEndedOnce());
}

// The meta store is laid over the game and the level is built afresh when it closes.
TEST(GameManagerMetaStore, TheStoreLaysOverTheGameAndClosingItRebuildsTheLevel) {
  GameSession game;
  engine::Simulator& sim = game.Start({false, 8});
  ASSERT_TRUE(game.RunToFirstPlayable());
  // Dereferenced only while the store is open; once the level has been rebuilt, the pointer serves
  // only for comparing addresses.
  const SubGame* before = SubGame::current();
  ASSERT_TRUE(sim.Tap("MetaStoreButton"));
  ASSERT_TRUE(sim.RunUntil([] { return engine::FindGameObject("Meta Store Canvas") != nullptr; }, 2));
  EXPECT_EQ(engine::FindGameObject("HUD Canvas"), nullptr) << "the listed objects are hidden";
  EXPECT_FALSE(before->gameObject().activeSelf()) << "and so is the sub-game";
  EXPECT_EQ(Pelko::Runtime::GameManager::Instance()->gameState, Pelko::Runtime::GameManager::GameState::pause);
  ASSERT_TRUE(sim.Tap("Close Button"));
  ASSERT_TRUE(sim.RunUntil([] { return engine::FindGameObject("Meta Store Canvas") == nullptr; }, 2));
  sim.Frames(2);
  ASSERT_NE(SubGame::current(), nullptr);
  EXPECT_NE(SubGame::current(), before) << "a new sub-game for the same level";
  EXPECT_EQ(SubGame::current()->gameObject().name(), "rotateAndScan_game");
  EXPECT_NE(engine::FindGameObject("PlayButton"), nullptr);
}

TEST(GameManagerMetaStore, EnteringDuringTheEntryTutorialLiftsTheGoldToTheFirstEntryAmount) {
  GameSession game;
  engine::Simulator& sim = game.Start({false, 7});
  ASSERT_TRUE(game.RunToFirstPlayable());
  // 40 is below the first entry amount of 100, so the lift is visible in the result.
  DataManager::Instance()->SetGold(40, true);
  // Makes sure the tutorial is active at this level; otherwise the pause checked below would have
  // no cause.
  ASSERT_TRUE(SubGame::current()->IsMetaEnterTutorialActive);
  ASSERT_TRUE(sim.Tap("PlayButton"));
  sim.Seconds(0.5);  // the button's press animation plays out
  EXPECT_EQ(SubGame::current()->state, SubGame::State::pause) << "the start waits for the store visit";
  ASSERT_TRUE(game.VisitMetaStore());
  EXPECT_EQ(DataManager::Instance()->GetGold(), 100);
  sim.Frames(2);
  EXPECT_TRUE(game.StartLevel()) << "after the visit the level starts";
}

}  // namespace
}  // namespace game_test

/*
 * Creates the review component, lets its request succeed or fail, and checks when ShowReview puts
 * up the dialog. A review needs a finished request and a saved flag that is still down; the flag
 * goes up when the dialog is shown, so calls made too early or after a failure do not use up the
 * one prompt.
 */
#include "engine/vendors/review/review_service.h"
#include "publisher_sdk/compliance/orvane_review_system.h"
#include "sdk/sdk_core_fixture.h"

namespace Orvane::testing {
namespace {

class ReviewPrompt : public SdkTest {
 protected:
  OrvaneReviewSystem* MakeReviewSystem() {
    return engine::GameObject::Create("Review")->AddComponent<OrvaneReviewSystem>();
  }
  // Gives 0 or 1, since a lookup by name yields a single object: it tells whether a dialog is
  // there.
  static int Dialogs() {
    int n = 0;
    for (engine::GameObject* o : {engine::FindGameObject("ReviewDialog")}) n += o != nullptr;
    return n;
  }
};

TEST_F(ReviewPrompt, ShownAtMostOncePerInstallation) {
  Configure({{"review", {{"requestLatencySeconds", 0.5}}}});
  OrvaneReviewSystem* reviews = MakeReviewSystem();
  reviews->ShowReview();  // the ticket has not come yet: nothing, and the flag stays down
  EXPECT_EQ(Dialogs(), 0);
  EXPECT_FALSE(OrvaneReviewSystem::ReviewWasShown());

  Seconds(1);
  EXPECT_TRUE(Logged("Review ready"));
  reviews->ShowReview();
  EXPECT_EQ(Dialogs(), 1);
  EXPECT_TRUE(Logged("Show Review"));
  EXPECT_EQ(engine::SettingsStore::Instance().GetInt("ReviewWasShown"), 1);
  // Choosing "later" still counts as shown; the call after it must bring up nothing.
  ASSERT_TRUE(Press("ReviewDialog", "ReviewLaterButton"));
  Frames(1);

  reviews->ShowReview();
  EXPECT_EQ(Dialogs(), 0);
  EXPECT_EQ(LogCount("Show Review"), 1u);

  // A later run of the same installation never asks again.
  NewRun();
  // Reopens the settings so the flag is read back from what was saved, not from memory.
  engine::SettingsStore::ReopenInstance();
  OrvaneReviewSystem* again = MakeReviewSystem();
  Seconds(1);
  again->ShowReview();
  EXPECT_EQ(Dialogs(), 0);
}

TEST_F(ReviewPrompt, AFailedRequestNeverShowsAndKeepsTheFlagDown) {
  Configure({{"review", {{"requestError", "PlayStoreNotFound"}}}});
  OrvaneReviewSystem* reviews = MakeReviewSystem();
  Seconds(1);
  reviews->ShowReview();
  EXPECT_TRUE(Logged("Review request failed"));
  EXPECT_EQ(Dialogs(), 0);
  EXPECT_FALSE(OrvaneReviewSystem::ReviewWasShown());
}

TEST_F(ReviewPrompt, StartUpFailuresLeaveTheGameRunning) {
  struct Case {
    const char* startError;
    bool logged;  // anything but the platform's no-activity failure is reported
  };
  // The silent case runs first, so the message expected from the second cannot already be in the
  // log.
  for (const Case& c : {Case{"noActivity", false}, Case{"review service crashed", true}}) {
    SCOPED_TRACE(c.startError);
    NewRun();
    Configure({{"review", {{"startError", c.startError}}}});
    OrvaneReviewSystem* reviews = MakeReviewSystem();
    Seconds(1);
    reviews->ShowReview();
    EXPECT_EQ(Dialogs(), 0);
    EXPECT_FALSE(OrvaneReviewSystem::ReviewWasShown());
    EXPECT_EQ(Logged("Review system could not start: review service crashed"), c.logged);
  }
}

TEST_F(ReviewPrompt, ASecondReviewSystemStandsDown) {
  OrvaneReviewSystem* first = MakeReviewSystem();
  MakeReviewSystem();
  // One frame lets the duplicate's removal take effect before the components are counted.
  Frames(1);
  EXPECT_TRUE(Logged("Duplicate Review Systems detected, destroying self"));
  EXPECT_EQ(OrvaneReviewSystem::Instance(), first);
  EXPECT_EQ(engine::FindObjectsByType<OrvaneReviewSystem>().size(), 1u);
}

}  // namespace
}  // namespace Orvane::testing

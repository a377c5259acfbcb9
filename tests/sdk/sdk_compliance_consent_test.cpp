/*
 * Runs the consent step against the consent platform with configured outcomes, pressing the form's
 * buttons by name and counting completions. The main rule is that a request completes once,
 * whether the form is skipped, answered or fails. The stored answer decides whether a later
 * request shows the form again. The last tests go through the SDK facade, where ad providers are
 * created only once the start-up form is answered.
 */
#include <memory>

#include "engine/vendors/consent/consent_platform.h"
#include "publisher_sdk/compliance/orvane_google_consent_manager.h"
#include "publisher_sdk/orvane_sdk.h"
#include "sdk/sdk_core_fixture.h"

namespace Orvane::testing {
namespace {

namespace ump = engine::vendors::consent;

class ConsentStep : public SdkTest {
 protected:
  // The tests read the SDK's log through Logged, so logging must be on before a request is made.
  ConsentStep() { OrvaneLogger::SetLoggingEnabled(true); }
  std::shared_ptr<OrvaneGoogleConsentManager> manager = std::make_shared<OrvaneGoogleConsentManager>();
};

// Every way the start-up step can go ends in its callback, exactly once.
TEST_F(ConsentStep, StartUpRequestCompletesOnceOnEveryPath) {
  struct Case {
    const char* name;
    nlohmann::json consent;
    bool answeredBefore;
    const char* press;  // button of the consent form, if one is shown
    const char* message;
  };
  // Accepting and refusing expect the same message: it follows the form being answered, not which
  // answer was given.
  const Case cases[] = {
      {"info refresh fails", {{"updateError", "offline"}}, false, nullptr, "Consent form closed with  error:  offline"},
      {"answered in an earlier session", nlohmann::json::object(), true, nullptr,
       "Consent already granted. Skipping form display."},
      {"no form needed here", {{"formRequired", false}}, false, nullptr,
       "Consent already granted. Skipping form display."},
      {"form accepted", nlohmann::json::object(), false, "ConsentAcceptButton", "Consent granted successfully"},
      {"form refused", nlohmann::json::object(), false, "ConsentRejectButton", "Consent granted successfully"},
      {"form fails to load", {{"formError", "form unavailable"}}, false, nullptr, "Consent Grant Failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun();
    OrvaneLogger::SetLoggingEnabled(true);
    // Drops the previous case's settings; otherwise the "offline" error of the first row would
    // still apply to the rows after it.
    engine::vendors::VendorConfig::Instance().ClearOverrides();
    Configure({{"consent", c.consent}});
    // An answer saved by an earlier row would skip the form, so the key is removed first and
    // written back only for the row that needs it.
    engine::SettingsStore::Instance().DeleteKey(ump::ConsentInformation::kAnswerKey);
    if (c.answeredBefore) engine::SettingsStore::Instance().SetString(ump::ConsentInformation::kAnswerKey, "consent");
    manager = std::make_shared<OrvaneGoogleConsentManager>();
    int completed = 0;
    manager->Request([&] { ++completed; });
    Seconds(0.5);
    if (c.press) {
      EXPECT_EQ(completed, 0) << "the form waits for the player";
      ASSERT_TRUE(Press("ConsentForm", c.press));
    } else {
      EXPECT_EQ(engine::FindGameObject("ConsentForm"), nullptr);
    }
    // Gives a stray second completion time to show up, so the count of 1 also covers paths that
    // finished before the first wait.
    Seconds(0.5);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Logged(c.message));
    EXPECT_FALSE(manager->hasPendingRequest());
  }
}

TEST_F(ConsentStep, AnAnswerIsKeptSoTheFormIsAskedOnce) {
  manager->Request(nullptr);  // a null callback is skipped
  Seconds(0.5);
  ASSERT_TRUE(Press("ConsentForm", "ConsentAcceptButton"));
  EXPECT_EQ(engine::SettingsStore::Instance().GetString(ump::ConsentInformation::kAnswerKey), "consent");

  // The new run keeps the saved answer, which is what makes the second request finish without a
  // form.
  NewRun();
  OrvaneLogger::SetLoggingEnabled(true);
  int completed = 0;
  manager->Request([&] { ++completed; });
  Seconds(0.5);
  EXPECT_EQ(engine::FindGameObject("ConsentForm"), nullptr);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Logged("Consent already granted. Skipping form display."));
}

TEST_F(ConsentStep, PrivacyOptionsFormReportsItsOutcome) {
  int completed = 0;
  manager->ShowPrivacyOptionForm([&] { ++completed; });
  Seconds(0.2);
  ASSERT_TRUE(Press("PrivacyOptionsForm", "ConsentRejectButton"));
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(Logged("Requesting consent update"));
  EXPECT_TRUE(Logged("Consent info updated successfully"));

  // With the error set no form needs an answer, and the callback still runs: completed goes from 1
  // to 2 without a press.
  Configure({{"consent", {{"privacyOptionsError", "no form for this region"}}}});
  manager->ShowPrivacyOptionForm([&] { ++completed; });
  Seconds(0.2);
  EXPECT_EQ(completed, 2);
  EXPECT_TRUE(Logged("Failed to update consent: no form for this region"));
}

// A privacy-options request while the start-up step is pending must not take the place of the
// start-up callback: the ad providers hang on it.
TEST_F(ConsentStep, PrivacyOptionsDuringStartUpKeepTheStartUpCallback) {
  // Separate counters show which callback ran. Both forms are open at once, and answering the
  // privacy form first must leave startUp at 0 until the consent form is answered too.
  int startUp = 0, privacy = 0;
  manager->Request([&] { ++startUp; });
  Seconds(0.5);
  ASSERT_NE(engine::FindGameObject("ConsentForm"), nullptr);
  manager->ShowPrivacyOptionForm([&] { ++privacy; });
  Seconds(0.2);
  ASSERT_TRUE(Press("PrivacyOptionsForm", "ConsentAcceptButton"));
  EXPECT_EQ(privacy, 1);
  EXPECT_EQ(startUp, 0);
  ASSERT_TRUE(Press("ConsentForm", "ConsentAcceptButton"));
  EXPECT_EQ(startUp, 1);
  EXPECT_EQ(privacy, 1);
}

TEST_F(ConsentStep, ThroughTheFacadeTheProvidersStillComeAfterAnEarlyPrivacyRequest) {
  StartSdk();
  Seconds(0.5);
  int cmpDone = 0;
  OrvaneSDK::Monetization::ReqeustCMP([&] { ++cmpDone; });
  Seconds(0.2);
  ASSERT_TRUE(Press("PrivacyOptionsForm", "ConsentAcceptButton"));
  EXPECT_EQ(cmpDone, 1);
  // The privacy answer alone must not bring up the providers; they wait for the start-up form.
  EXPECT_EQ(providerCreations, 0);
  ASSERT_TRUE(Press("ConsentForm", "ConsentAcceptButton"));
  EXPECT_EQ(providerCreations, 1);
}

TEST_F(ConsentStep, PrivacyRequestBeforeTheConsentStepCompletesAtOnce) {
  // The 5 s latency keeps start-up from reaching the consent step, and has to be configured before
  // StartSdk. No frame is stepped between the request and the check, so the callback must run
  // inside the call.
  Configure({{"justtrack", {{"testGroup", {{"latencySeconds", 5}}}}}});
  StartSdk();
  int cmpDone = 0;
  OrvaneSDK::Monetization::ReqeustCMP([&] { ++cmpDone; });
  EXPECT_EQ(cmpDone, 1);
  EXPECT_EQ(engine::FindGameObject("PrivacyOptionsForm"), nullptr);
}

}  // namespace
}  // namespace Orvane::testing

/*
 * Drives Firebase start-up and remote configuration frame by frame and checks how each attempt
 * ends, what it logs and what it leaves in the settings store. A typical test sets knobs with
 * Configure or Serve, calls StartFirebase, reports a test group and then runs frames, in that
 * order, because an attempt holds back its fetch until a group is known. Results come back through
 * the manager's callbacks into the fixture's counters, and from there go on to the SDK's static
 * event. The log is the second witness: it shows which steps ran and that refused or failed
 * attempts stopped where they should.
 */
#include "engine/vendors/firebase/analytics.h"
#include "engine/vendors/firebase/crashlytics.h"
#include "engine/vendors/firebase/messaging.h"
#include "engine/vendors/firebase/remote_config.h"
#include "publisher_sdk/remote_config/no_internet_config.h"
#include "publisher_sdk/remote_config/orvane_firebase_manager.h"
#include "sdk/sdk_net_fixture.h"

namespace Orvane::testing {
namespace {

namespace fb = engine::vendors::firebase;
using engine::vendors::EventSink;

// Counters and the manager pointer live in the fixture, not in the manager, so they carry on
// across Restart and across several StartFirebase calls within one test. A test that compares
// absolute numbers after a restart must either reset them or count the earlier attempts in.
class RemotePipeline : public NetTest {
 protected:
  // A Firebase manager on its own object, counting how its attempts end and passing each result
  // on to the SDK's event as the SDK object does.
  OrvaneFirebaseManager* StartFirebase(bool remoteConfig = true) {
    // Each call makes a new object and manager and repoints the field, so later checks see only
    // the newest one. The callbacks are assigned before InitializeFirebase, so that even a result
    // raised during that call is counted.
    manager = engine::GameObject::Create("Firebase")->AddComponent<OrvaneFirebaseManager>();
    // A null pointer means the attempt ended without values. It raises ends but not
    // endsWithParameters, and it is still passed on, so listeners of the SDK event learn of
    // failures too.
    manager->OnRemoteConfigFetched() = [this](const RemoteConfigParameters* parameters) {
      ++ends;
      if (parameters) ++endsWithParameters;
      OrvaneSDKBehaviour::OnFirebaseRemoteConfigFetched.Invoke(parameters);
    };
    manager->OnInitialized() = [this](bool ok) { initialized.push_back(ok); };
    manager->InitializeFirebase(remoteConfig);
    return manager;
  }
  // The group travels through a static SDK event and not through the manager, so it can be
  // reported at whatever moment a test needs, before or during the wait.
  static void ReportTestGroup(int group) { OrvaneSDKBehaviour::OnTestGroupFound.Invoke(group); }
  // Wraps one key for the remote side: Serve("NoInternetConfig", {{"ActiveTargetGroups", {2}}})
  // configures {"remote_config":{"NoInternetConfig":{"ActiveTargetGroups":[2]}}}.
  static void Serve(const std::string& key, const nlohmann::json& value) { Configure({{"remote_config", {{key, value}}}}); }
  static std::string StoredNoInternetConfig() {
    return engine::SettingsStore::Instance().GetString(NoInternetConfig::kKey, "<none>");
  }

  OrvaneFirebaseManager* manager = nullptr;
  int ends = 0, endsWithParameters = 0;
  std::vector<bool> initialized;
};

TEST_F(RemotePipeline, AnAttemptSetsDefaultsFetchesActivatesAndHandsOverEveryParameter) {
  Serve("NoInternetConfig", {{"ActiveTargetGroups", {2}}});
  StartFirebase();
  // The group is known before the first frame runs, so the attempt need not sit out the wait and
  // six frames are enough for the whole chain.
  ReportTestGroup(1);
  Frames(6);
  EXPECT_EQ(initialized, std::vector<bool>{true});
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(endsWithParameters, 1);
  EXPECT_FALSE(manager->remoteConfigManager()->isFetching());
  EXPECT_EQ(StoredNoInternetConfig(), R"({"ActiveTargetGroups":[2]})");
  // The same attempt also sets local defaults, so a value alone would not show where it came from.
  // The source proves that the fetched value was activated over the default.
  EXPECT_EQ(fb::RemoteConfig::DefaultInstance().GetValue("NoInternetConfig").source, fb::ValueSource::RemoteValue);

  const char* steps[] = {"Initializing Firebase ...",
                         "Firebase Initialized",
                         "Initializing Remote Config ...",
                         "Preparing default local values before setting them on remote",
                         "Setting local default values on remote",
                         "Set local default values on remote successfully",
                         "Fetching values from remote",
                         "Fetched values from remote",
                         "Activated values from remote",
                         "Updating local values from remote",
                         "Updated values from remote"};
  // Each search starts from the previous match instead of the beginning of the log, so a step that
  // was logged too early is not found and fails the test just like a missing one.
  auto at = log.begin();
  for (const char* step : steps) {
    at = std::find_if(at, log.end(), [&](const std::string& l) { return l.find(step) != std::string::npos; });
    ASSERT_NE(at, log.end()) << "missing or out of order: " << step;
  }
}

// The rows follow the pipeline's order: setting defaults, fetching, reading the fetch info,
// judging its status, activating. Whichever step breaks, the attempt must end exactly once with
// null and leave isFetching false.
TEST_F(RemotePipeline, EachFailingStepEndsTheAttemptOnceAndClearsTheFetchingFlag) {
  struct Case {
    nlohmann::json knobs;
    std::string logged;
  };
  // The last two rows share a message prefix but fail at different points. A fetch whose status is
  // Failure reports its reason, Throttled, while a refused activation reports its own error text.
  const Case cases[] = {
      {{{"setDefaultsFailure", "disk full"}}, "Failed to set local default values on remote: disk full"},
      {{{"fetchFailure", "network down"}}, "Failed to fetch values from remote: network down"},
      {{{"fetchInfoAvailable", false}}, "There is no info available from the last fetch request"},
      {{{"fetchStatus", "Failure"}, {"fetchFailureReason", "Throttled"}}, "Failed to activate fetched values from remote: Throttled"},
      {{{"activateFailure", "activation refused"}}, "Failed to activate fetched values from remote: activation refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    // Every row needs a fresh runtime and fresh statics, or a group or flag left by the previous
    // row could decide this one. The delays are then set to zero so that six frames cover an
    // attempt.
    Restart();
    ResetStatics();
    Configure({{"firebase", {{"startDelaySeconds", 0}, {"remoteConfig", {{"delaySeconds", 0}}}}}});
    Configure({{"firebase", {{"remoteConfig", c.knobs}}}});
    Serve("NoInternetConfig", {{"ActiveTargetGroups", {3}}});
    // The fixture outlives the loop pass, so without this reset the second row would start from
    // the first row's two ended attempts.
    ends = endsWithParameters = 0;
    StartFirebase();
    ReportTestGroup(1);
    Frames(6);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endsWithParameters, 0);
    EXPECT_TRUE(Logged(c.logged));
    ASSERT_TRUE(manager->remoteConfigManager());
    EXPECT_FALSE(manager->remoteConfigManager()->isFetching());
    EXPECT_EQ(StoredNoInternetConfig(), "<none>") << "a failed attempt hands no values over";

    // The next attempt is not refused as "ongoing".
    manager->InitializeRemoteConfig();
    Frames(6);
    EXPECT_EQ(ends, 2);
    EXPECT_FALSE(Logged("There is an ongoing fetch request"));
  }
}

TEST_F(RemotePipeline, ASecondRequestDuringAnAttemptChangesNothing) {
  // The delay keeps the attempt in flight after two frames, which gives the second request
  // something to collide with. The three seconds later on let the first attempt finish.
  Configure({{"firebase", {{"remoteConfig", {{"delaySeconds", 0.5}}}}}});
  StartFirebase();
  ReportTestGroup(1);
  Frames(2);
  ASSERT_TRUE(manager->remoteConfigManager()->isFetching());
  manager->InitializeRemoteConfig();
  EXPECT_TRUE(Logged("There is an ongoing fetch request, no need to re-fetch"));
  Seconds(3);
  // A refused request is neither queued nor reported as an end of its own: one end and one fetch
  // line remain, both from the first attempt.
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(LogCount("Fetching values from remote"), 1u);
}

TEST_F(RemotePipeline, WaitsFifteenSecondsOfRealTimeForTheTestGroup) {
  StartFirebase();
  Frames(2);
  EXPECT_TRUE(Logged("Waiting for JustTrack Test Group ID..."));
  runtime().time().SetTimeScale(0);  // a frozen game does not stop the wait
  Seconds(14.9);
  EXPECT_EQ(ends, 0);
  // Together with the 14.9 seconds before, this makes 15.1, so the deadline falls between the two
  // checks. The timeout ends the attempt through the ordinary callback with null, and no fetch is
  // made.
  Seconds(0.2);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(endsWithParameters, 0);
  EXPECT_TRUE(Logged("Remote Config: Initialization Timed Out"));
  EXPECT_FALSE(Logged("Fetching values from remote"));
}

TEST_F(RemotePipeline, ATestGroupWithinTheWaitStartsTheAttempt) {
  StartFirebase();
  Seconds(3);
  ReportTestGroup(2);
  Seconds(0.3);
  EXPECT_TRUE(Logged("Got JustTrack Test Group ID. Retrying to Initialize Remote Config ..."));
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(endsWithParameters, 1);
  // By now over 18 seconds have passed since the start, well beyond the original deadline. A wait
  // that was still running would have timed out and raised ends to 2.
  Seconds(15);
  EXPECT_EQ(ends, 1) << "the wait ended with the attempt";
}

TEST_F(RemotePipeline, RemoteConfigurationSwitchedOffEndsAtOnceAndTheHelperFetchesNothing) {
  // With remote configuration off, the end is still reported, with null, so that listeners waiting
  // for a result are released.
  StartFirebase(false);
  ReportTestGroup(1);
  Frames(3);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(endsWithParameters, 0);
  EXPECT_TRUE(Logged("Remote Config is disabled"));

  // The helper must respect the switch as well: its request starts no fetch and adds no second
  // end.
  RemoteConfigHelper::InitializeRemoteConfig();
  Frames(3);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(Logged("Fetching values from remote"));
}

TEST_F(RemotePipeline, AFailedDependencyCheckStopsEverythingAndTheHelperWaits) {
  Configure({{"firebase", {{"dependencyStatus", "UnavailableMissing"}}}});
  StartFirebase();
  ReportTestGroup(1);
  Frames(3);
  // The outcome of the dependency check arrives through OnInitialized as a single false. Unlike
  // the switched-off case, no remote-config end follows, which is why ends stays 0 below.
  EXPECT_EQ(initialized, std::vector<bool>{false});
  EXPECT_TRUE(Logged("Firebase failed to initialize: UnavailableMissing"));
  EXPECT_FALSE(manager->IsInitialized);

  RemoteConfigHelper::InitializeRemoteConfig();
  // An event logged before Firebase is ready is dropped with a message naming it, and the Firebase
  // sink stays empty.
  manager->LogLevelProgressionEvent(BasicGameProgressionAction::Start, "0007");
  Frames(3);
  EXPECT_EQ(ends, 0) << "no attempt ever ends, so none began";
  EXPECT_FALSE(Logged("Fetching values from remote"));
  EXPECT_TRUE(Logged("Firebase is not initialized yet to log events: level_start"));
  EXPECT_TRUE(manager->GetFirebaseInstallationToken().empty());
  EXPECT_TRUE(EventNames(EventSink::Firebase).empty());
}

TEST_F(RemotePipeline, TheHelperRetriesUntilOneAttemptBringsValues) {
  // The component is created before Firebase starts, so it already exists when the first result is
  // raised through the SDK event.
  engine::GameObject::Create("Helpers")->AddComponent<RemoteConfigHelper>();
  Configure({{"firebase", {{"remoteConfig", {{"fetchFailure", "offline"}}}}}});
  StartFirebase();
  ReportTestGroup(1);
  Frames(6);
  ASSERT_EQ(ends, 1);
  EXPECT_FALSE(RemoteConfigHelper::IsRemoteSuccessfullyFetched);
  // The manager made the first attempt by itself; this one comes from the helper, which may try
  // again as long as no attempt has brought values.
  RemoteConfigHelper::InitializeRemoteConfig();
  Frames(6);
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(RemoteConfigHelper::IsRemoteSuccessfullyFetched);

  Configure({{"firebase", {{"remoteConfig", {{"fetchFailure", ""}}}}}});
  RemoteConfigHelper::InitializeRemoteConfig();
  Frames(6);
  EXPECT_TRUE(RemoteConfigHelper::IsRemoteSuccessfullyFetched);
  // Earlier attempts have logged this line too, so the count is taken as a baseline. Once values
  // have arrived, a further helper request must leave it unchanged.
  const size_t fetches = LogCount("Fetching values from remote");
  RemoteConfigHelper::InitializeRemoteConfig();
  Frames(6);
  EXPECT_EQ(LogCount("Fetching values from remote"), fetches);
}

TEST_F(RemotePipeline, NoInternetConfigIsStoredAndReadBackOfflineAfterARestart) {
  Serve("NoInternetConfig", {{"ActiveTargetGroups", {2}}});
  StartFirebase();
  ReportTestGroup(2);
  Frames(6);
  ASSERT_EQ(endsWithParameters, 1);

  Restart();
  Configure({{"firebase", {{"remoteConfig", {{"fetchFailure", "no network"}}}}}});
  StartFirebase();
  ReportTestGroup(2);
  Frames(6);
  // The counter was not reset at the restart, so the 1 is still the first run's. A second run that
  // had brought values would have made it 2.
  ASSERT_EQ(endsWithParameters, 1) << "the second run fetched nothing";
  EXPECT_EQ(NoInternetConfig::Current().ActiveTargetGroups, std::vector<int>{2});
  // The group lookup is a replaceable function, so the check can be asked for different groups
  // against the same stored list [2]: group 2 is in it, group 1 is not.
  NoInternetHelper::TestGroupId = [] { return 2; };
  EXPECT_TRUE(NoInternetHelper::IsNoInternetCheckEnabledForTargetGroup());
  NoInternetHelper::TestGroupId = [] { return 1; };
  EXPECT_FALSE(NoInternetHelper::IsNoInternetCheckEnabledForTargetGroup());
}

TEST_F(RemotePipeline, UnusableNoInternetConfigTextFallsBackInsteadOfFailing) {
  // Writes straight to the store, past SetValue, because SetValue keeps unusable text out and
  // could not produce this state.
  engine::SettingsStore::Instance().SetString(NoInternetConfig::kKey, "{not json");
  EXPECT_TRUE(NoInternetConfig::Current().ActiveTargetGroups.empty());
  EXPECT_TRUE(Logged("stored NoInternetConfig is not usable"));

  // A good stored value survives a remote one that does not parse.
  NoInternetConfig parameter;
  parameter.SetValue(R"({"ActiveTargetGroups":[1,3]})");
  // The list is valid JSON but holds a string where a number belongs, so it is refused whole and
  // [1,3] stays in force.
  parameter.SetValue(R"({"ActiveTargetGroups":["two"]})");
  EXPECT_EQ(NoInternetConfig::Current().ActiveTargetGroups, (std::vector<int>{1, 3}));
  // The key is matched without regard to case, so this all-lowercase spelling does replace the
  // stored list.
  parameter.SetValue(R"({"activetargetgroups":[2]})");
  EXPECT_EQ(NoInternetConfig::Current().ActiveTargetGroups, std::vector<int>{2});
}

TEST_F(RemotePipeline, NoInternetConfigGroupsOutsideTheIdRangeAreRefusedAndTheStoredValueStays) {
  NoInternetConfig parameter;
  parameter.SetValue(R"({"ActiveTargetGroups":[1,3]})");
  // These lie just outside what a 32-bit int holds, or far beyond it. 4294967297 is 2^32 + 1 and
  // would become 1 if it were cut to 32 bits; 2147483648 and -2147483649 miss the limits by one;
  // the last is the largest unsigned 64-bit number.
  for (const char* group : {"4294967297", "2147483648", "-2147483649", "18446744073709551615"}) {
    SCOPED_TRACE(group);
    // The log is emptied for each number so that the count of one below belongs to this refusal
    // alone.
    log.clear();
    // A valid 2 stands beside the bad number. One unusable entry refuses the entire list, so not
    // even the 2 is taken over.
    parameter.SetValue(std::string(R"({"ActiveTargetGroups":[2,)") + group + "]}");
    EXPECT_EQ(NoInternetConfig::Current().ActiveTargetGroups, (std::vector<int>{1, 3})) << "1 would have been switched on";
    EXPECT_EQ(LogCount(std::string("remote NoInternetConfig is not usable (ActiveTargetGroups holds ") +
                       nlohmann::json::parse(group).dump()),
              1u);
  }
}

TEST_F(RemotePipeline, FetchesYoungerThanFifteenMinutesComeFromTheCache) {
  Serve("NoInternetConfig", {{"ActiveTargetGroups", {1}}});
  StartFirebase();
  ReportTestGroup(1);
  Frames(6);
  ASSERT_EQ(StoredNoInternetConfig(), R"({"ActiveTargetGroups":[1]})");

  Serve("NoInternetConfig", {{"ActiveTargetGroups", {3}}});
  // At 14 minutes the earlier fetch is still young enough, so the attempt ends normally but hands
  // over the cached [1] and not the newly served [3].
  clock().Advance(std::chrono::minutes(14));
  manager->InitializeRemoteConfig();
  Frames(6);
  EXPECT_EQ(ends, 2);
  EXPECT_EQ(StoredNoInternetConfig(), R"({"ActiveTargetGroups":[1]})");

  // The fetch is now 16 minutes old, past the limit. This also shows that the cached answer in
  // between did not renew its age, which would be only 2 minutes.
  clock().Advance(std::chrono::minutes(2));
  manager->InitializeRemoteConfig();
  Frames(6);
  EXPECT_EQ(StoredNoInternetConfig(), R"({"ActiveTargetGroups":[3]})");
}

TEST_F(RemotePipeline, StartsAnalyticsMessagingInstallationsAndLogsTypedEvents) {
  StartFirebase(false);
  std::vector<std::string> tokens;
  // The handlers are attached after the start but before any frame runs, which is early enough
  // because the tokens are delivered during the frames that follow.
  manager->OnFirebaseTokenReceived() = [&](const fb::TokenReceivedEventArgs* args) { tokens.push_back(args->token); };
  std::string installationToken;
  manager->OnFirebaseInstallationTokenReceived() = [&](const std::string& t) { installationToken = t; };
  Frames(4);
  const fb::Analytics& analytics = fb::Analytics::Instance();
  EXPECT_TRUE(analytics.collectionEnabled());
  EXPECT_EQ(analytics.userProperties().at("sign_up_method"), "Google");
  EXPECT_EQ(analytics.sessionTimeoutSeconds(), 1800);
  EXPECT_EQ(tokens, std::vector<std::string>{fb::Messaging::RegistrationToken()});
  EXPECT_FALSE(installationToken.empty());
  EXPECT_EQ(manager->GetFirebaseInstallationToken(), installationToken);
  EXPECT_FALSE(Logged(installationToken)) << "tokens are never logged";

  std::vector<std::string> messages;
  manager->OnFirebaseMessageReceived() = [&](const fb::MessageReceivedEventArgs* args) {
    messages.push_back(args->message.data.at("offer"));
  };
  fb::Messaging::Instance().Receive({"m-1", "shopfloor", "", "", {{"offer", "double-gold"}}});
  // Null arguments are only logged. The handlers above dereference their argument, so a null must
  // not be passed on to them.
  manager->HandleMessageReceived(nullptr);
  manager->HandleTokenReceived(nullptr);
  Frames(1);
  EXPECT_EQ(messages, std::vector<std::string>{"double-gold"});
  EXPECT_TRUE(Logged("Firebase Messaging: Message Received is Null "));
  EXPECT_TRUE(Logged("Firebase Messaging: Token Received is Null "));

  manager->LogLevelProgressionEvent(BasicGameProgressionAction::Start, "0007");
  manager->LogLevelProgressionEvent(BasicGameProgressionAction::Fail, "0007");
  manager->LogLevelProgressionEvent(BasicGameProgressionAction::Complete, "0007");
  manager->LogLevelCompleteEventForUA("Level_7_Complete");
  manager->LogLevelCompleteEventForUA("");
  manager->LogTestGroupIDEvent(2);  // before the group is known: nothing
  // The group event needs a reported group. The same call one line earlier sent nothing, so
  // jt_test_group_2 appears once in the list below.
  ReportTestGroup(2);
  manager->LogTestGroupIDEvent(2);
  UserAttributionData data;
  // Only the network is filled in, so the channel and campaign must arrive as "Unknown".
  data.NetworkName = "facebook";
  manager->LogJustTrackAttributionEvent(data);
  engine::vendors::ironsource::ImpressionData impression;
  impression.adUnit = "rewarded_video";
  impression.instanceName = "Bidding";
  manager->LogAdImpressionEventForIronsource(impression, 0.0001);
  manager->SetCrashlyticsExternalUserId("jt-user-7");

  // Fail and Complete are both sent as level_end; the success parameter, "false" for the first and
  // "true" for the second, is what separates them.
  EXPECT_EQ(EventNames(EventSink::Firebase), (std::vector<std::string>{"level_start", "level_end", "level_end", "Level_7_Complete",
                                                                         "jt_test_group_2", "jt_attribution", "ad_impression"}));
  const auto levels = Events(EventSink::Firebase, "level_end");
  EXPECT_EQ(Events(EventSink::Firebase, "level_start")[0]["params"], (nlohmann::json{{"level_name", "0007"}, {"success", ""}}));
  EXPECT_EQ(levels[0]["params"]["success"], "false");
  EXPECT_EQ(levels[1]["params"]["success"], "true");
  EXPECT_EQ(Events(EventSink::Firebase, "jt_attribution")[0]["params"],
            (nlohmann::json{{"network_name", "facebook"}, {"channel_name", "Unknown"}, {"campaign_name", "Unknown"}}));
  // The names cross over: ad_unit_name takes the instance name "Bidding", while ad_format takes
  // adUnit. The source is "Unknown" because no network was set on the impression.
  EXPECT_EQ(Events(EventSink::Firebase, "ad_impression")[0]["params"],
            (nlohmann::json{{"ad_platform", "ironSource"}, {"ad_source", "Unknown"}, {"ad_unit_name", "Bidding"},
                            {"ad_format", "rewarded_video"}, {"currency", "USD"}, {"value", 0.0001}}));
  EXPECT_EQ(fb::Crashlytics::Instance().userId(), "jt-user-7");
}

TEST_F(RemotePipeline, AFailedInstallationTokenIsLoggedAndNotRaised) {
  // A failed token request ends in the log. The token callback stays silent and the getter returns
  // an empty string.
  Configure({{"firebase", {{"installations", {{"failure", "installations backend unreachable"}}}}}});
  StartFirebase(false);
  bool raised = false;
  manager->OnFirebaseInstallationTokenReceived() = [&](const std::string&) { raised = true; };
  Frames(4);
  EXPECT_FALSE(raised);
  EXPECT_TRUE(Logged("Failed to get installation Token: installations backend unreachable"));
  EXPECT_TRUE(manager->GetFirebaseInstallationToken().empty());
  EXPECT_TRUE(Logged("No installation Token yet"));
}

// The whole road: the SDK starts Firebase, the remote values arrive, attribution data follows
// and the active group's cooldown takes the remote value for its network.
TEST_F(RemotePipeline, TheSdkAppliesTheRemoteCooldownOnceAttributionIsKnown) {
  settings.justTrackAndroidToken = "jt-token-under-test";
  settings.useEditorTestGroupSettingsOnBuild = false;
  // The local value 33 differs from the remote 45, 50 and 75, so the final number shows which
  // source won.
  settings.testGroup2Settings.interstitialCooldown = 33;
  Configure({{"justtrack",
              {{"testGroup", {{"reply", "value"}, {"value", 2}, {"latencySeconds", 0}}},
               {"attribution", {{"reply", "data"}, {"partner", "Organic"}, {"latencySeconds", 0}}}}}});
  // The entries go by group, so group 2 uses the second one. Its general cooldown of 50 gives way
  // to the 75 listed for its network, and the reported partner "Organic" matches the key "organic"
  // despite the capital.
  Serve("MultiInterstitialCooldownConfig",
        {{"TargetGroupInfos", {{{"InterstitialCoolDown", 45}}, {{"InterstitialCoolDown", 50}, {"NetworkCooldowns", {{"organic", 75}}}}}}});
  OrvaneSDKBehaviour* sdk = StartSdk();
  Seconds(1);
  ASSERT_EQ(sdk->ActiveTestGroupID, 2);
  EXPECT_EQ(sdk->ActiveTestGroupSettings().interstitialCooldown, 75);
  EXPECT_EQ(EventNames(EventSink::Firebase), (std::vector<std::string>{"jt_attribution", "jt_test_group_2"}));
}

}  // namespace
}  // namespace Orvane::testing

/*
 * Drives the SDK's connectivity check against a loopback server that answers 204, a port that
 * refuses connections and a forced offline switch, and looks at what follows: status reports,
 * attribution events, the panel and the game's time scale. Start puts the address and test group
 * into the settings and creates the SDK; a test then adds its listener, asks the controller for a
 * check and steps frames until the answer is in. The banner tests are separate and measure the
 * strip above the banner for several screen sizes and safe areas.
 */
#include <atomic>

#include "engine/assets/templates.h"
#include "engine/platform/screen.h"
#include "engine/scene/instantiate.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "publisher_sdk/connectivity/banner_white_space_handler.h"
#include "publisher_sdk/connectivity/internet_connection_panel.h"
#include "publisher_sdk/connectivity/no_internet_detail_panels.h"
#include "publisher_sdk/connectivity/orvane_sdk_ui_manager.h"
#include "publisher_sdk/remote_config/no_internet_config.h"
#include "sdk/sdk_net_fixture.h"
#include "sdk/sdk_net_loopback.h"

namespace Orvane::testing {
namespace {

using engine::vendors::EventSink;

class Connectivity : public NetTest {
 protected:
  Connectivity() {
    // The game's own checks stay out of the way unless a test lists a group.
    Configure({{"remote_config", {{"NoInternetConfig", {{"ActiveTargetGroups", nlohmann::json::array()}}}}}});
    (*server).Get("/generate_204", [this](const httplib::Request&, httplib::Response& res) {
      ++probes;
      res.status = 204;
    });
  }

  // The SDK with its overlay up and Firebase initialised, checking the given address.
  OrvaneSDKBehaviour* Start(const std::string& address, int group = 1) {
    // The address and group have to be in the settings before StartSdk hands them over. The three
    // frames afterwards let the overlay and Firebase come up, so Panel() and Controller() can be
    // used once this returns.
    settings.internetConnectionSettings.connectivityCheckUrl = address;
    settings.editorTestGroupID = group;
    OrvaneSDKBehaviour* sdk = StartSdk();
    Frames(3);
    return sdk;
  }
  // Writes to the settings in force, because the fixture's own settings member is handed over only
  // when the SDK starts. The next check goes to the new address.
  static void SetAddress(const std::string& address) {
    Settings::Instance().internetConnectionSettings.connectivityCheckUrl = address;
  }
  static InternetConnectionController& Controller() { return *InternetConnectionController::Instance(); }
  std::vector<std::string> ConnectivityEvents() const {
    std::vector<std::string> out;
    for (const std::string& name : EventNames(EventSink::Attribution))
      if (name.starts_with("InternetConnection_")) out.push_back(name);
    return out;
  }
  // Null until the overlay exists and holds the panel.
  static InternetConnectionPanel* Panel() {
    return OrvaneSDKUIManager::Instance() ? OrvaneSDKUIManager::Instance()->FindPanel<InternetConnectionPanel>() : nullptr;
  }
  static bool PanelShown() { return Panel() && Panel()->gameObject().activeInHierarchy(); }
  // Follows the panel's pointers without a check, so call it only after Start has brought the
  // overlay up.
  static engine::Button& ContinueButton() { return *Panel()->noInternetDefaultPanel->continueButton; }

  // Added after Start in these tests, so a report made during start-up isn't counted. A check that
  // finds the status unchanged reports nothing, so answered can stay behind the number of checks.
  void ListenForAnswers() {
    InternetConnectionController::OnInternetConnectionStatusChanged.Add([this](bool online) {
      ++answered;
      statuses.push_back(online);
    });
  }

  LoopbackServer server;
  RefusingPort refusing;
  // Raised in the server's handler, which httplib runs on a thread of its own, and read by the
  // test, hence atomic.
  std::atomic<int> probes{0};
  size_t answered = 0;
  std::vector<bool> statuses;
};

TEST_F(Connectivity, ReportsEachChangeOnceAndThePanelFollows) {
  // Set before Start, since the title expected on the panel further down is taken from the
  // settings handed over there.
  settings.internetConnectionSettings.internetConnectionPanelTitle = "Offline";
  Start(server.Url("/generate_204"));
  engine::GameObject::Create("Helpers")->AddComponent<NoInternetHelper>();
  Frames(1);
  ListenForAnswers();
  ASSERT_TRUE(Panel());
  EXPECT_FALSE(PanelShown()) << "the no-internet panel starts hidden";

  // First check while online: reported, and stored.
  Controller().CheckInternetConnection();
  ASSERT_TRUE(StepUntil([&] { return answered == 1; }));
  EXPECT_EQ(statuses, std::vector<bool>{true});
  EXPECT_EQ(ConnectivityEvents(), std::vector<std::string>{"InternetConnection_Regained"});
  EXPECT_EQ(probes.load(), 1);

  // Still online: nothing is reported again. Wait for the answer, since a check asked for while
  // one is on the network shares its answer.
  Controller().CheckInternetConnection();
  ASSERT_TRUE(StepUntil([&] { return probes.load() == 2 && !Controller().checking(); }));
  // Gives a repeated report time to arrive; it would raise answered to 2 and fail the next line.
  Frames(5);
  EXPECT_EQ(answered, 1u);

  // The network goes: the panel covers the game and game time stops.
  SetAddress(refusing.Url("http", "/generate_204"));
  Controller().CheckInternetConnection();
  // A refused connection counts as offline, so the second report is false although the address
  // itself is well formed.
  ASSERT_TRUE(StepUntil([&] { return answered == 2; }));
  EXPECT_EQ(statuses.back(), false);
  EXPECT_EQ(ConnectivityEvents(), (std::vector<std::string>{"InternetConnection_Regained", "InternetConnection_PanelDisplayed"}));
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(OrvaneSDKUIManager::Instance()->canvas()->sortingOrder, OrvaneSDKUIManager::CanvasSortingOrder);
  // Game time stands still from here on, so the wait for the next answer can't depend on it.
  EXPECT_EQ(runtime().time().timeScale(), 0);
  EXPECT_EQ(Panel()->noInternetDefaultPanel->titleText->text, "Offline");

  // It comes back: the panel goes and time runs again.
  SetAddress(server.Url("/generate_204"));
  Controller().CheckInternetConnection();
  ASSERT_TRUE(StepUntil([&] { return answered == 3; }));
  EXPECT_EQ(statuses.back(), true);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(runtime().time().timeScale(), 1);
  EXPECT_EQ(ConnectivityEvents().back(), "InternetConnection_Regained");
}

TEST_F(Connectivity, TheContinueButtonWakesSoonAfterTheNetworkIsBack) {
  Start("");  // no address: assume online
  engine::GameObject::Create("Helpers")->AddComponent<NoInternetHelper>();
  Frames(1);
  ListenForAnswers();
  // An empty address would pass for online, so the forced switch has to win over it for the panel
  // to appear.
  engine::Network::SetForcedOffline(true);
  Controller().CheckInternetConnection();
  ASSERT_TRUE(StepUntil([&] { return answered == 1; }));
  ASSERT_TRUE(PanelShown());
  ASSERT_EQ(runtime().time().timeScale(), 0);
  // Two polls fit into the 2.1 seconds used below, so at least one should run here while the
  // network is still off, and it must leave the button asleep.
  Seconds(1.2);
  EXPECT_FALSE(ContinueButton().interactable);

  engine::Network::SetForcedOffline(false);
  Seconds(2.1);  // one poll asks the network, the next sees its answer; game time is frozen meanwhile
  EXPECT_TRUE(ContinueButton().interactable);
  ContinueButton().onClick.Invoke();
  // The click leads to a second status report, and with it come the panel's removal, the restored
  // time scale and the Regained event.
  ASSERT_TRUE(StepUntil([&] { return answered == 2; }));
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(runtime().time().timeScale(), 1);
  EXPECT_EQ(ConnectivityEvents(), (std::vector<std::string>{"InternetConnection_PanelDisplayed", "InternetConnection_Regained"}));
  EXPECT_EQ(probes.load(), 0) << "forced offline and an empty address send nothing";
}

TEST_F(Connectivity, TheInitialCheckFollowsTheGroupsSwitch) {
  // Set before Start, because the check under test happens during start-up.
  engine::Network::SetForcedOffline(true);
  settings.testGroup1Settings.shouldCheckInternetOnInitialization = true;
  Start("", 1);
  Frames(3);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(ConnectivityEvents(), std::vector<std::string>{"InternetConnection_PanelDisplayed"});

  // The second half needs a fresh run and fresh statics, or the status and events of group 1 would
  // still be there.
  Restart();
  ResetStatics();
  engine::Network::SetForcedOffline(true);
  settings.testGroup2Settings.shouldCheckInternetOnInitialization = false;
  Start("", 2);
  Frames(3);
  EXPECT_FALSE(PanelShown());
  // The stronger proof: a hidden panel could also mean that a check found the network, while an
  // empty status means that none has stored an answer.
  EXPECT_FALSE(InternetConnectionController::Instance()->lastKnownConnectionStatus().has_value());
}

TEST_F(Connectivity, AGroupWithoutTheCheckIsAlwaysOnlineAndTracksNothing) {
  settings.testGroup3Settings.isInternetConnectionCheckEnabled = false;
  settings.testGroup3Settings.shouldCheckInternetOnInitialization = true;
  // The address refuses and the network is forced off as well, so an online answer can come only
  // from the group's switch.
  Start(refusing.Url("http", "/"), 3);
  ListenForAnswers();
  engine::Network::SetForcedOffline(true);
  Controller().CheckInternetConnection();
  // No frame is stepped between the check and this line, so the report must come from within the
  // call.
  EXPECT_EQ(statuses, std::vector<bool>{true}) << "reported at once";
  // Time for a late answer from the network, which would store a status or record an event.
  Seconds(1);
  EXPECT_TRUE(Controller().IsInternetConnected());
  EXPECT_FALSE(Controller().lastKnownConnectionStatus().has_value());
  EXPECT_TRUE(ConnectivityEvents().empty());
  EXPECT_FALSE(PanelShown());
  EXPECT_FALSE(Panel()->noInternetDefaultPanel->gameObject().activeSelf()) << "the details stay unset for this group";
}

TEST_F(Connectivity, TheGameAsksOnlyForTheGroupsRemoteConfigurationNames) {
  Start("");
  Frames(3);  // Firebase is initialised
  // Replaces the empty list from the constructor. It is stored before the helper is created, so
  // the helper's first look already finds group 2 as the only one listed.
  engine::SettingsStore::Instance().SetString(NoInternetConfig::kKey, R"({"ActiveTargetGroups":[2]})");
  engine::Network::SetForcedOffline(true);
  NoInternetHelper* helper = engine::GameObject::Create("Helpers")->AddComponent<NoInternetHelper>();
  Frames(3);
  EXPECT_FALSE(PanelShown()) << "group 1 is not listed";

  // The hook now names a listed group, so the same helper's check goes through to the panel.
  NoInternetHelper::TestGroupId = [] { return 2; };
  helper->CheckConnection();
  Frames(3);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(runtime().time().timeScale(), 0);
}

// The strip above the banner: safe-area bottom inset in canvas units, a margin and the banner.
class BannerStrip : public NetTest {
 protected:
  ~BannerStrip() override {
    // Screen size and safe area are static and would otherwise leak into later tests.
    engine::Screen::SetSize(540, 960);
    engine::Screen::SetSafeArea({});
  }
  BannerWhiteSpaceHandler& Spawn() {
    auto original = engine::LoadTemplate(OrvaneSDKBehaviour::BannerWhiteSpaceResource);
    EXPECT_TRUE(original);
    engine::GameObject* copy = engine::Instantiate(**original);
    Frames(1);
    // The scene owns the copy, so the reference holds only until the next Restart.
    return *copy->GetComponent<BannerWhiteSpaceHandler>();
  }
  static float Height(const BannerWhiteSpaceHandler& h) { return h.whiteSpaceTransform->rect().height; }
};

TEST_F(BannerStrip, IsTheBottomInsetInCanvasUnitsPlusMarginAndBanner) {
  struct Case {
    int width, height;
    float inset;  // screen pixels
    float expected;
  };
  // With no inset the height is 24.5, margin and banner together. The other cases add the inset
  // divided by the scale: 60 / 1 + 24.5 = 84.5 and 40 / 0.5 + 24.5 = 104.5.
  const Case cases[] = {
      {1080, 1920, 0, 24.5f},   // scale 1
      {1080, 1920, 60, 84.5f},  // scale 1
      {540, 960, 40, 104.5f},   // scale 0.5: 40 px are 80 units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inset);
    Restart();
    engine::Screen::SetSize(c.width, c.height);
    // The rectangle starts at the inset and reaches the far edge: the third case gives {0, 40,
    // 540, 920}, and 40 + 920 is the full 960.
    engine::Screen::SetSafeArea({0, c.inset, float(c.width), c.height - c.inset});
    EXPECT_FLOAT_EQ(Height(Spawn()), c.expected);
  }
}

TEST_F(BannerStrip, FollowsTheSafeAreaAndShowsOnlyWhileABannerIsUp) {
  engine::Screen::SetSize(1080, 1920);
  BannerWhiteSpaceHandler& handler = Spawn();
  EXPECT_FALSE(handler.whiteSpaceTransform->gameObject().activeSelf()) << "no banner yet";
  engine::Screen::SetSafeArea({0, 30, 1080, 1890});
  Frames(1);
  // 30 + 24.5 at scale 1. The strip is resized while still hidden, so it has the right height when
  // a banner comes up.
  EXPECT_FLOAT_EQ(Height(handler), 54.5f);

  BannerWhiteSpaceHandler::SetWhiteSpaceActive(true);
  EXPECT_TRUE(handler.whiteSpaceTransform->gameObject().activeSelf());
  BannerWhiteSpaceHandler::SetWhiteSpaceActive(false);
  EXPECT_FALSE(handler.whiteSpaceTransform->gameObject().activeSelf());
}

}  // namespace
}  // namespace Orvane::testing

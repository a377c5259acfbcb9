/*
 * Drives the feedback panel through the SDK facade and checks what arrives at an HTTPS server in
 * the same process. A typical test opens the panel for a level, picks a category, types a text,
 * presses send and steps frames until a result view shows. It then reads the recorded requests,
 * the log and the stored time of the last report. The server handles requests on its own threads,
 * so the record is guarded by a mutex and the answer status is atomic. The last tests leave the
 * panel out and check text cutting, data collection and the time format directly.
 */
#include <atomic>
#include <fstream>
#include <mutex>

#include "engine/platform/application_info.h"
#include "engine/platform/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "publisher_sdk/connectivity/orvane_sdk_ui_manager.h"
#include "publisher_sdk/feedback/feedback_data.h"
#include "publisher_sdk/feedback/feedback_report_panel.h"
#include "publisher_sdk/feedback/round_trip_time.h"
#include "publisher_sdk/orvane_sdk.h"
#include "sdk/sdk_net_fixture.h"
#include "sdk/sdk_net_tls.h"

namespace Orvane::testing {
namespace {

constexpr const char* kPath = "/feedback/api/create-feedback";
// TokenLogged() searches the log for this text, so it has to be a string that ordinary log lines
// do not contain.
constexpr const char* kToken = "tellix-token-under-test";

// dump() adds the quotes and the escapes, so a device or product name holding a quote or a
// backslash still gives a valid expected body.
std::string Quote(const std::string& text) { return nlohmann::json(text).dump(); }

// The feedback service on loopback HTTPS, recording what reaches it.
class FeedbackService {
 public:
  struct Received {
    std::string method, path, body, apiKey, accept, contentType;
  };

  // The server is already listening when the route is added. That works because no client learns
  // the address until Url() is called on the finished object.
  explicit FeedbackService(const std::filesystem::path& pemFile) : certificate_(pemFile), server_(certificate_.MakeServer(), "https") {
    server_->Post(kPath, [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      received_.push_back({req.method, req.path, req.body, req.get_header_value("Api-Key"), req.get_header_value("Accept"),
                           req.get_header_value("Content-Type")});
      // Loaded for each request, so a test can change the answer between two reports without a new
      // server.
      res.status = status.load();
      res.set_content(R"({"id":"fb-1"})", "application/json");
    });
  }
  std::string Url() const { return server_.Url(kPath); }
  const std::filesystem::path& caFile() const { return certificate_.pemFile(); }
  // Returns a copy made under the lock, so a test can look through it while the server goes on
  // recording.
  std::vector<Received> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }
  size_t count() { return received().size(); }

  std::atomic<int> status{201};

 private:
  // Has to stay declared before server_, whose initialiser calls MakeServer() on it.
  SelfSignedCertificate certificate_;
  LoopbackServer server_;
  std::mutex mutex_;
  std::vector<Received> received_;
};

class Feedback : public NetTest {
 protected:
  // The process id in the file name keeps test processes running side by side from overwriting
  // each other's certificate. The base constructor has already put its own settings in force, so
  // the changes below count from the next Settings::Replace(), which StartSdk() makes.
  Feedback() : service(std::filesystem::temp_directory_path() / ("shopfloor-feedback-ca-" + std::to_string(::getpid()) + ".pem")) {
    settings.isTellixFeedbackEnabled = true;
    settings.tellixFeedbackToken = kToken;
    settings.feedbackApiUrl = service.Url();
    settings.feedbackCaFile = service.caFile().string();
    settings.editorTestGroupID = 2;
    Configure({{"remote_config", {{"NoInternetConfig", {{"ActiveTargetGroups", nlohmann::json::array()}}}}}});
  }

  // The SDK with its overlay, and the feedback panel opened through the facade for a level.
  FeedbackReportPanel& Open(const std::string& level = "7") {
    // Lets a test open the panel twice in one runtime without creating a second SDK object.
    if (!OrvaneSDKBehaviour::Instance()) {
      StartSdk();
      Frames(3);
    }
    OrvaneSDK::Feedback::DisplayFeedbackPanel(level);
    Frames(1);
    FeedbackReportPanel* panel = OrvaneSDKUIManager::Instance()->FindPanel<FeedbackReportPanel>();
    EXPECT_TRUE(panel && panel->gameObject().activeInHierarchy());
    return *panel;
  }
  // Makes the two clicks a player would: expand the list, then choose. The option is an index from
  // zero, and 0 gives "Bug".
  static void Pick(FeedbackReportPanel& panel, size_t option) {
    panel.expandCategoryButton->onClick.Invoke();
    panel.categoryButtons.at(option)->onClick.Invoke();
  }
  // Sends and waits until one of the two result views shows.
  bool Send(FeedbackReportPanel& panel) {
    panel.sendButton->onClick.Invoke();
    // The answer comes from the HTTP worker, so a fixed number of frames would not do. Either view
    // ends the wait and the caller checks which one it was; false means that neither showed in
    // time.
    return StepUntil([&] { return Shown(panel.feedbackSentView) || Shown(panel.feedbackFailedView); });
  }
  static bool Shown(const engine::Ref<engine::GameObject>& view) { return view && view->activeInHierarchy(); }
  // Reads the store under the controller's own key; the fallback comes back when no report has
  // started the cooldown.
  static std::string LastFeedbackTime() {
    return engine::SettingsStore::Instance().GetString(FeedbackReportController::LastFeedbackTimeKey, "");
  }
  bool TokenLogged() const { return Logged(kToken); }

  FeedbackService service;
};

TEST_F(Feedback, PostsTheReportWithItsExactBodyAndHeadersOverHttps) {
  FeedbackReportPanel& panel = Open("7");
  Pick(panel, 0);
  EXPECT_EQ(panel.categoryText->text, "Bug");
  // Quotes, a backslash, a line break and non-ASCII letters. In the expected body the first three
  // are escaped for JSON, while the UTF-8 letters go out as they are.
  panel.messageDetailsInputField->SetText("Tap \"Continue\" \\ then\nback – ünïcødé");
  // Taken before the click, because the frames stepped by Send() move the manual clock on.
  const engine::TimePoint sentAt = clock().UtcNow();
  ASSERT_TRUE(Send(panel));

  ASSERT_EQ(service.count(), 1u);
  const FeedbackService::Received r = service.received()[0];
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.path, kPath);
  EXPECT_EQ(r.apiKey, kToken);
  EXPECT_EQ(r.accept, "application/json");
  EXPECT_EQ(r.contentType, "application/json");
  // Compared as text rather than as parsed JSON, so the order of the fields and the absence of
  // spaces are checked too.
  const std::string expected = "{\"game_name\":" + Quote(engine::ApplicationInfo::productName()) +
                               ",\"game_version\":" + Quote(engine::ApplicationInfo::version()) +
                               ",\"game_build_version\":\"0\",\"game_os_version\":" + Quote(engine::Device::operatingSystem()) +
                               ",\"current_level\":\"7\",\"device_name\":" + Quote(engine::Device::model()) +
                               ",\"sdk_test_group\":\"2\",\"device_language\":" + Quote(engine::Device::language()) +
                               R"(,"payload":{"header_field":"Bug","details_field":"Tap \"Continue\" \\ then\nback – ünïcødé"}})";
  EXPECT_EQ(r.body, expected);

  EXPECT_TRUE(Shown(panel.feedbackSentView));
  EXPECT_FALSE(Shown(panel.sendFeedbackView));
  const std::optional<engine::TimePoint> stored = ParseRoundTripUtc(LastFeedbackTime());
  ASSERT_TRUE(stored);
  // A frame is about 16,667 microseconds, so a time stored even one frame after the click would
  // fail here.
  EXPECT_LT(std::chrono::abs(*stored - sentAt), std::chrono::microseconds(1)) << "the cooldown starts as the report goes out";
  EXPECT_TRUE(Logged(R"(Feedback Sent! Response:  {"id":"fb-1"})"));
  EXPECT_FALSE(TokenLogged());
}

TEST_F(Feedback, TheCooldownRefusesAReportAt59SecondsAndAllowsItAt60EvenAfterARestart) {
  FeedbackReportPanel& panel = Open();
  Pick(panel, 1);
  panel.messageDetailsInputField->SetText("The ad did not close");
  ASSERT_TRUE(Send(panel));
  // Both limits below count from the stored time, not from the clock, which has moved on while the
  // answer was awaited.
  const engine::TimePoint sentAt = *ParseRoundTripUtc(LastFeedbackTime());
  panel.OnClosePanelClicked();
  Frames(1);

  // What survives is the data folder, so the refusal below shows that the time was written to the
  // settings store and not just held in memory.
  Restart();
  Settings::Replace(settings);
  int opened = 0;
  // The SDK object is not started again after the restart, so the event is counted instead of
  // looking for a panel. Adding the bool counts openings and ignores closings.
  FeedbackReportController::SetFeedbackReportPanelActive.Add([&](bool active) { opened += active; });
  clock().Set(sentAt + std::chrono::seconds(59));
  EXPECT_FALSE(OrvaneSDK::Feedback::IsCooldownReady());
  OrvaneSDK::Feedback::DisplayFeedbackPanel("3");
  EXPECT_EQ(opened, 0);
  clock().Set(sentAt + std::chrono::seconds(60));
  EXPECT_TRUE(OrvaneSDK::Feedback::IsCooldownReady());
  OrvaneSDK::Feedback::DisplayFeedbackPanel("3");
  EXPECT_EQ(opened, 1);
}

TEST_F(Feedback, AnUnchosenCategoryOrAnEmptyDescriptionSendsNothing) {
  FeedbackReportPanel& panel = Open();
  const engine::Color normal = panel.defaultViewBackgroundColor;

  panel.messageDetailsInputField->SetText("Something is wrong");
  panel.sendButton->onClick.Invoke();
  Frames(6);  // 0.1 s: the button swings out, the category field reddens
  EXPECT_GT(std::abs(panel.sendButton->transform().localEulerAngles().z), 1.0f);
  EXPECT_NE(panel.categoryMenuBackground->color, normal);
  EXPECT_EQ(panel.messageDetailsInputFieldBackground->color, normal);
  // Gives the swing and the colour time to run out, so that the checks see the resting state.
  Seconds(1.2);
  EXPECT_NEAR(panel.sendButton->transform().localEulerAngles().z, 0, 0.01);
  EXPECT_EQ(panel.categoryMenuBackground->color, normal);

  // The reverse of the first half: with a category chosen and the text empty, the message field
  // reddens and the category field keeps its colour.
  Pick(panel, 0);
  panel.messageDetailsInputField->SetText("");
  panel.sendButton->onClick.Invoke();
  Frames(15);
  EXPECT_NE(panel.messageDetailsInputFieldBackground->color, normal);
  EXPECT_EQ(panel.categoryMenuBackground->color, normal);
  Seconds(1.2);

  EXPECT_EQ(service.count(), 0u);
  EXPECT_EQ(LastFeedbackTime(), "");
  EXPECT_TRUE(Shown(panel.sendFeedbackView));
  EXPECT_FALSE(Shown(panel.feedbackSentView));
}

TEST_F(Feedback, AReportTheServiceDoesNotTakeIsShownAsNotSent) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
    // A 500 comes from the handler itself, so that request is recorded. A refused connection or a
    // failed handshake ends before the handler runs.
    size_t reachesService;
    const char* logged;
  };
  RefusingPort refusing;
  const Case cases[] = {
      {"the service answers 500", [this] { service.status = 500; }, 1, "Web Request Result Error:  HTTP 500"},
      {"the connection is refused",
       [&] { Settings::Instance().feedbackApiUrl = refusing.Url("https", kPath); }, 0,
       "Web Request Result Error:  "},
      {"the server's certificate is not trusted", [] { Settings::Instance().feedbackCaFile.clear(); }, 0,
       "Web Request Result Error:  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    ResetStatics();
    // Without this the cooldown stored by the case before would keep the panel from opening.
    engine::SettingsStore::Instance().DeleteAll();
    service.status = 201;
    // The service outlives the cases and its record keeps growing, so the difference is what
    // belongs to this case.
    const size_t before = service.count();
    FeedbackReportPanel& panel = Open();
    // Has to follow Open(): StartSdk() puts the fixture's settings in force and would undo a
    // change made earlier.
    c.arrange();
    Pick(panel, 2);
    panel.messageDetailsInputField->SetText("Frame drops in the store");
    ASSERT_TRUE(Send(panel));
    EXPECT_TRUE(Shown(panel.feedbackFailedView));
    EXPECT_FALSE(Shown(panel.feedbackSentView));
    EXPECT_EQ(service.count() - before, c.reachesService);
    // Restart() emptied the log, so these lines come from this case.
    EXPECT_TRUE(Logged(c.logged));
    EXPECT_FALSE(Logged("Feedback Sent!"));
    EXPECT_NE(LastFeedbackTime(), "") << "the report went out, so the cooldown runs";
    EXPECT_FALSE(TokenLogged());
    // The case changed the settings in force, not the fixture's own copy, which is put back here.
    Settings::Replace(settings);
  }
}

TEST_F(Feedback, WithoutATokenOrASecureAddressNothingGoesOutAndTheCooldownWaits) {
  struct Case {
    const char* what;
    std::function<void(Settings&)> arrange;
  };
  const Case cases[] = {
      {"no token", [](Settings& s) { s.tellixFeedbackToken.clear(); }},
      {"a plain http address", [](Settings& s) { s.feedbackApiUrl = "http://127.0.0.1:9/feedback/api/create-feedback"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Restart();
    ResetStatics();
    FeedbackReportPanel& panel = Open();
    c.arrange(Settings::Instance());
    Pick(panel, 0);
    panel.messageDetailsInputField->SetText("Crash on start");
    ASSERT_TRUE(Send(panel));
    EXPECT_TRUE(Shown(panel.feedbackFailedView));
    // The total is compared, not a difference, because neither case may reach the service.
    EXPECT_EQ(service.count(), 0u);
    // A report held back before sending leaves the cooldown unstarted, which is also why this loop
    // needs no DeleteAll() between its cases.
    EXPECT_EQ(LastFeedbackTime(), "");
    EXPECT_FALSE(TokenLogged());
    Settings::Replace(settings);
  }
}

TEST_F(Feedback, ClosingResetsThePanelAndAnOpenWithoutLevelSendsZero) {
  FeedbackReportPanel& panel = Open("");
  // Both fields are filled first, so the checks after closing can tell a reset from a panel that
  // was not touched.
  Pick(panel, 3);
  panel.messageDetailsInputField->SetText("More levels please");
  panel.OnClosePanelClicked();
  Frames(1);
  EXPECT_FALSE(panel.gameObject().activeInHierarchy());
  EXPECT_EQ(panel.categoryText->text, "Select issue");
  EXPECT_EQ(panel.messageDetailsInputField->text(), "");

  FeedbackReportPanel& again = Open("");
  Pick(again, 3);
  again.messageDetailsInputField->SetText("More levels please");
  ASSERT_TRUE(Send(again));
  ASSERT_EQ(service.count(), 1u);
  // The level travels as a string, so the fallback is the text "0" and not a number.
  EXPECT_EQ(nlohmann::json::parse(service.received()[0].body)["current_level"], "0");
}

// Texts of the device and the application are cut to their first 256 characters.
class FeedbackFields : public NetTest {};

TEST_F(FeedbackFields, LongTextsAreCutTo256Characters) {
  struct Case {
    std::string input;
    std::string expected;
  };
  const std::string a300(300, 'a');
  // Each letter takes two bytes in UTF-8: 300 of them are 600 bytes, and the first 256 end at byte
  // 512. A cut at byte 256 would leave 128 letters.
  std::string umlauts;
  for (int i = 0; i < 300; ++i) umlauts += "ü";
  // The last case has 257 characters in 258 bytes. The two-byte letter is the 256th and must stay
  // whole, while the exclamation mark goes.
  const Case cases[] = {
      {a300, a300.substr(0, 256)},
      {umlauts, umlauts.substr(0, 2 * 256)},  // characters, not bytes
      {"short", "short"},
      {std::string(255, 'b') + "ü!", std::string(255, 'b') + "ü"},
  };
  for (const Case& c : cases) EXPECT_EQ(Truncate(c.input, 256), c.expected);

  // Through the report: a product name of 300 characters goes out as its first 256.
  const std::filesystem::path assets = engine::DataFolders::Persistent() / "assets";
  std::filesystem::create_directories(assets);
  // The temporary stream closes at the end of the statement, so the file is complete before
  // Collect() needs it.
  std::ofstream(assets / "Application.json") << nlohmann::json{{"productName", a300}, {"version", "1.2.3"}}.dump();
  // The base destructor puts the saved folder back. The resources are cleared next, so that
  // nothing loaded from the former folder is used.
  engine::DataFolders::SetReadOnly(assets);
  engine::Resources::Clear();
  const FeedbackData data = FeedbackData::Collect("12", 3, {"Bug", std::string(400, 'x')});
  EXPECT_EQ(data.game_name, a300.substr(0, 256));
  EXPECT_EQ(data.game_version, "1.2.3");
  EXPECT_EQ(data.payload.details_field.size(), 400u) << "the player's text is sent whole";
  EXPECT_EQ(nlohmann::json::parse(data.ToJson())["game_name"], a300.substr(0, 256));
}

TEST_F(FeedbackFields, TimesKeepTheRoundTripForm) {
  // The fraction is 789,012 microseconds plus 300 nanoseconds, or 0.7890123 s. The 300 ns fill the
  // seventh digit, which microsecond precision would lose.
  const engine::TimePoint t = std::chrono::sys_days{std::chrono::year{2024} / 5 / 1} + std::chrono::hours{12} +
                              std::chrono::minutes{34} + std::chrono::seconds{56} + std::chrono::microseconds{789012} +
                              std::chrono::nanoseconds{300};
  EXPECT_EQ(FormatRoundTripUtc(t), "2024-05-01T12:34:56.7890123Z");
  EXPECT_EQ(ParseRoundTripUtc("2024-05-01T12:34:56.7890123Z"), t);
  // Without a fraction the whole second is meant, 0.7890123 s before t.
  EXPECT_EQ(ParseRoundTripUtc("2024-05-01T12:34:56Z"), t - std::chrono::nanoseconds{789012300});
  // In order: no text, a plain word, a blank in place of the T, month 13, and a point with no
  // digits after it.
  for (const char* bad : {"", "yesterday", "2024-05-01 12:34:56Z", "2024-13-01T12:34:56Z", "2024-05-01T12:34:56.Z"})
    EXPECT_FALSE(ParseRoundTripUtc(bad).has_value()) << bad;
}

}  // namespace
}  // namespace Orvane::testing

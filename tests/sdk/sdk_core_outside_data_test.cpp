/*
 * Feeds JSON that is nested too deep or too large to the readers of outside data and checks that
 * they refuse it and keep their defaults. Readers() describes each file reader by closures that
 * write a document, load it and test the defaults, so one loop can try them all on the same kinds
 * of document. Values that arrive as text are tested through Parse methods, which hand back an
 * error.
 */
#include <fstream>
#include <functional>

#include "engine/storage/outside_json.h"
#include "engine/vendors/firebase/remote_config.h"
#include "publisher_sdk/remote_config/dynamic_cooldown_config.h"
#include "publisher_sdk/remote_config/no_internet_config.h"
#include "sdk/sdk_core_fixture.h"

namespace Orvane::testing {
namespace {

using engine::vendors::VendorConfig;

// Deep(2) is "[[]]": valid JSON, so only its depth can be the reason for refusing it.
std::string Deep(int levels) { return std::string(size_t(levels), '[') + std::string(size_t(levels), ']'); }
// The wrapping adds 11 characters, so Huge(n) is n + 11 bytes long and goes just over a limit of
// n.
std::string Huge(size_t bytes) { return R"({"pad": ")" + std::string(bytes, 'x') + "\"}"; }

void Write(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  // The temporary stream closes at the end of the statement, so the text is in the file before a
  // reader opens it.
  std::ofstream(file, std::ios::binary) << text;
}

// Data from outside the binary: each reader refuses a document nested too deep or too large with
// one line naming it, and goes on with its defaults.
class OutsideData : public SdkTest {
 protected:
  struct Reader {
    const char* name;
    std::function<void(const std::string& text)> write;
    std::function<void()> read;    // reads the document
    std::function<bool()> intact;  // the defaults hold
    const char* fileInLog;
    size_t maxBytes;
  };

  std::vector<Reader> Readers() {
    const auto persistent = [](const char* name) { return engine::DataFolders::Persistent() / name; };
    return {
        {"vendor settings", [=](const std::string& t) { Write(persistent(VendorConfig::kOverridesFileName), t); },
         [] { VendorConfig::Instance().Reload(); },
         [] { return VendorConfig::Instance().String("sample.reply", "") == "value"; }, "vendors.json",
         engine::JsonLimits::kDefaultMaxBytes},
        {"remote configuration server",
         [=](const std::string& t) { Write(persistent(engine::vendors::firebase::RemoteConfig::kServerFileName), t); },
         [this] { serverValues = engine::vendors::firebase::RemoteConfig::ServerValues(); },
         [this] { return serverValues.empty(); }, "remote_config.json", engine::JsonLimits::kDefaultMaxBytes},
        {"saved settings", [=](const std::string& t) { Write(persistent(engine::SettingsStore::kFileName), t); },
         [] {
           // An instance already in memory would answer without touching the file, so it is
           // dropped and the next Instance() call has to load.
           engine::SettingsStore::DiscardInstance();
           (void)engine::SettingsStore::Instance();
         },
         [] { return engine::SettingsStore::Instance().GetString("any", "default") == "default"; }, "settings.json",
         engine::SettingsStore::kMaxFileBytes},
        {"SDK settings",
         [=](const std::string& t) {
           // Moves the read-only folder into the test's own, so the file isn't written among the
           // source tree's test data. The switch lasts until the fixture's destructor, so a reader
           // listed after this one would run under it.
           engine::DataFolders::SetReadOnly(engine::DataFolders::Persistent());
           Write(engine::Resources::FileOf(Settings::kResourcePath), t);
         },
         [] {
           Settings::Forget();
           (void)Settings::Instance();
         },
         [] { return Settings::Instance().testGroup1Settings.interstitialCooldown == 30.0f; }, "OrvaneSDK/Settings.json",
         engine::JsonLimits::kDefaultMaxBytes},
    };
  }

  // Starts with an entry, because intact wants an empty map and must not pass before the first
  // read has replaced it.
  std::map<std::string, std::string> serverValues = {{"not", "read"}};
};

TEST_F(OutsideData, EveryFileReaderRefusesDeepAndHugeDocumentsWithOneLine) {
  for (const Reader& reader : Readers()) {
    const struct {
      std::string text;
      const char* reason;
    } documents[] = {{Deep(100000), "nested deeper than 128 levels"},
                     {"{\"a\": " + Deep(60000) + "}", "nested deeper than 128 levels"},
                     {Huge(reader.maxBytes), "allowed"}};
    for (const auto& document : documents) {
      // Both counts below are meant for this document alone.
      log.clear();
      reader.write(document.text);
      reader.read();
      EXPECT_TRUE(reader.intact()) << reader.name << ": " << document.reason;
      EXPECT_EQ(LogCount(reader.fileInLog), 1u) << reader.name << ": " << document.reason;
      EXPECT_EQ(LogCount(document.reason), 1u) << reader.name << ": " << document.reason;
    }
  }
}

TEST_F(OutsideData, NestingUpToTheLimitIsRead) {
  // The two objects and 126 arrays make exactly 128 levels, the deepest nesting still accepted.
  const std::string nested = "{\"sample\": {\"reply\": \"deep\", \"nested\": " + Deep(126) + "}}";
  Write(engine::DataFolders::Persistent() / VendorConfig::kOverridesFileName, nested);
  VendorConfig::Instance().Reload();
  EXPECT_EQ(VendorConfig::Instance().String("sample.reply", ""), "deep");
}

TEST_F(OutsideData, RemoteValueTextsRefuseDeepAndHugeDocuments) {
  for (const std::string& text : {"{\"TargetGroupInfos\": " + Deep(100000) + "}", Huge(64 << 10)}) {
    // Both parsers write into this string. The first message starts with "the text is refused", so
    // if the second parser left it untouched, the check for "refused" would fail.
    std::string error;
    EXPECT_FALSE(DynamicCooldownConfig::Parse(text, &error));
    EXPECT_TRUE(error.starts_with("the text is refused")) << error;
    EXPECT_FALSE(NoInternetData::Parse(text, &error));
    EXPECT_TRUE(error.starts_with("refused")) << error;
  }
}

}  // namespace
}  // namespace Orvane::testing

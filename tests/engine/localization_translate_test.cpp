/*
 * Checks how terms are translated: reading JSON tables, picking a language from the device's
 * locale, falling back where a term is missing and updating text on screen. Localization is static
 * and shared by the whole process, and it looks at the locale and the tables on Reload(), so a
 * test that changes either one reloads afterwards. The fixture brings back the original tables and
 * English at the end. Captured log lines show what was reported.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/localization/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/storage/data_folders.h"
#include "engine/ui/text.h"

namespace engine {
namespace {

// Sets the locale variables the device reads and puts them back afterwards.
class ScopedLocale {
 public:
  explicit ScopedLocale(const char* locale) {
    for (const char* name : kNames) {
      // The pointer refers to the environment itself, which the setenv below may change, so the
      // value is copied first. An unset variable is kept as nullopt, apart from one that is set
      // but empty.
      const char* old = std::getenv(name);
      saved_.push_back(old ? std::optional<std::string>(old) : std::nullopt);
      setenv(name, locale, 1);
    }
  }
  // Only the environment is put back; Localization keeps the language it has read until the next
  // Reload().
  ~ScopedLocale() {
    for (size_t i = 0; i < std::size(kNames); ++i) {
      if (saved_[i])
        setenv(kNames[i], saved_[i]->c_str(), 1);
      else
        unsetenv(kNames[i]);
    }
  }

 private:
  // All three are set because LC_ALL overrides LC_MESSAGES, which overrides LANG, and one left
  // alone could decide the language. `saved_` holds the old values in this same order.
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

class LocalizationTest : public ::testing::Test {
 protected:
  void TearDown() override {
    // The path is empty unless UseTables ran, so this tells whether there is a folder to put back
    // and one to delete.
    if (!tables_.empty()) {
      DataFolders::SetReadOnly(saved_);
      std::filesystem::remove_all(tables_);
    }
    ScopedLocale english("en_US.UTF-8");
    Localization::Reload();
  }
  // Replaces the tables with these files for the test.
  void UseTables(const std::map<std::string, std::string>& files) {
    saved_ = DataFolders::ReadOnly();
    // The process id keeps test programs running side by side out of each other's files. Within
    // one process the path repeats, which is why TearDown removes the folder.
    tables_ = std::filesystem::temp_directory_path() / ("localization_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(tables_ / "localization");
    // Keys are file names without the extension. Each stream is a temporary that closes at the end
    // of its statement, so the files are complete before Reload() reads them.
    for (const auto& [name, content] : files) std::ofstream(tables_ / "localization" / (name + ".json")) << content;
    DataFolders::SetReadOnly(tables_);
    Localization::Reload();
  }

  std::filesystem::path saved_, tables_;
};

TEST_F(LocalizationTest, ShippedTablesHaveEveryDisplayedTerm) {
  ScopedLocale english("en_US.UTF-8");
  Localization::Reload();
  EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English", "German"}));
  // The words the screens show, as the game names them.
  for (const char* term : {"Level", "Complete", "You've Failed", "Loading", "Day", "Collect", "Collect Payment!",
                           "Give Back", "Build shelves", "ENTER", "Error", "Wrong Code", "PERFECT", "GOOD", "OK", "MEH",
                           "Sort same items on a shelf", "Clean up the garbage & DO NOT hit shelves",
                           "Grab all the carts & DO NOT hit cars", "Select issue", "Advertisement", "Apple",
                           "Munch Bar"}) {
    EXPECT_TRUE(Localization::HasTerm(term)) << term;
    ASSERT_TRUE(Localization::SetLanguage("German"));
    // Translate would hide a gap in the German table by answering in English; TryTranslate returns
    // no value for it.
    EXPECT_TRUE(Localization::TryTranslate(term).has_value()) << term;
    Localization::SetLanguage("English");
  }
}

// A term written twice silently showed the later text; the shipped tables hold each term once.
TEST_F(LocalizationTest, ATermGivenTwiceIsReportedAndNoShippedTableHasOne) {
  {
    // This capture ends with the inner block, so its lines do not mix with those counted further
    // down.
    LogCapture log;
    Localization::Reload();
    EXPECT_EQ(log.Count(LogLevel::Warn), 0u) << ::testing::PrintToString(log.Lines());
  }
  LogCapture log;
  UseTables({{"en", R"({"code": "en", "terms": {"Apple": "Apple", "Pear": "Pear", "Apple": "Green apple"}})"}});
  EXPECT_TRUE(log.Contains("en.json: \"Apple\" is given twice"));
  EXPECT_EQ(log.Count(LogLevel::Warn), 1u);
  // The later text wins and the table stays in use; the repeat costs one warning.
  EXPECT_EQ(Localization::Translate("Apple"), "Green apple");
}

TEST_F(LocalizationTest, MissingTermsFallBackToEnglishThenTheTermWithOneWarningEach) {
  UseTables({{"en", R"({"language": "English", "code": "en", "terms": {"Level": "Level", "Day": "Day"}})"},
             {"de", R"({"language": "German", "code": "de", "terms": {"Level": "Stufe"}})"}});
  // A language can be chosen by its code, as here, or by its name.
  ASSERT_TRUE(Localization::SetLanguage("de"));
  LogCapture log;
  EXPECT_EQ(Localization::Translate("Level"), "Stufe");
  EXPECT_EQ(Localization::Translate("Day"), "Day");
  EXPECT_EQ(Localization::Translate("Day"), "Day");
  EXPECT_EQ(Localization::Translate("Shelf"), "Shelf");
  EXPECT_EQ(Localization::Translate("Shelf"), "Shelf");
  // Five lookups give two warnings: "Level" is in the German table, "Day" falls back to English
  // and "Shelf" to the term itself, and the repeated lookups of those two stay silent.
  EXPECT_EQ(log.Count(LogLevel::Warn), 2u);
  EXPECT_TRUE(log.Contains("\"Day\""));
  EXPECT_TRUE(log.Contains("\"Shelf\""));
  EXPECT_FALSE(Localization::TryTranslate("Day").has_value());
}

TEST_F(LocalizationTest, BadTablesAreReportedAndSkipped) {
  // Has to exist before UseTables, because the errors are logged while the tables load.
  LogCapture log;
  // The damage differs in reach: a number as the text of "Day" costs only that term, while a list
  // in place of the terms, or a file that is not JSON, costs the whole table.
  UseTables({{"en", R"({"language": "English", "code": "en", "terms": {"Level": "Level", "Day": 3}})"},
             {"fr", R"({"language": "French", "terms": [1, 2]})"},
             {"xx", "not json"}});
  EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"English"}));
  EXPECT_EQ(Localization::Translate("Level"), "Level");
  EXPECT_TRUE(log.Contains("/terms/Day"));
  EXPECT_TRUE(log.Contains("fr.json"));
  // One error for each of the three files is the least; a file may log more.
  EXPECT_GE(log.Count(LogLevel::Error), 3u);
}

TEST_F(LocalizationTest, CurrentLanguageComesFromTheDevice) {
  struct Case {
    const char* locale;
    const char* language;
  };
  // No French table is shipped and "C" names no language, so both end up with English.
  for (const Case& c : {Case{"de_DE.UTF-8", "German"}, Case{"fr_FR.UTF-8", "English"}, Case{"C", "English"}}) {
    SCOPED_TRACE(c.locale);
    ScopedLocale locale(c.locale);
    Localization::Reload();
    EXPECT_EQ(Localization::currentLanguage(), c.language);
  }
  ScopedLocale german("de_DE.UTF-8");
  Localization::Reload();
  EXPECT_EQ(Localization::Translate("Complete"), "Geschafft");
  // An unknown language is refused and leaves the current one in place.
  EXPECT_FALSE(Localization::SetLanguage("Klingon"));
  EXPECT_EQ(Localization::currentLanguage(), "German");
}

TEST_F(LocalizationTest, LocalizedTextFollowsLanguageChanges) {
  ScopedLocale english("en_US.UTF-8");
  Localization::Reload();
  Runtime runtime;
  GameObject* go = GameObject::Create("Title");
  Text* text = go->AddComponent<Text>();
  LocalizedText* localized = go->AddComponent<LocalizedText>();
  localized->SetTerm("Loading");
  EXPECT_EQ(text->text, "Loading");
  int changes = 0;
  // The callback refers to a local variable while Localization outlives the test, so the id is
  // needed to remove it before the test returns.
  const int id = Localization::AddLanguageChangedListener([&] { ++changes; });
  Localization::SetLanguage("German");
  EXPECT_EQ(text->text, "Lädt");
  Localization::SetLanguage("German");  // no change, no notice
  EXPECT_EQ(changes, 1);
  // A disabled text no longer follows; it catches up when enabled again.
  localized->SetEnabled(false);
  Localization::SetLanguage("English");
  EXPECT_EQ(text->text, "Lädt");
  localized->SetEnabled(true);
  EXPECT_EQ(text->text, "Loading");
  Localization::RemoveLanguageChangedListener(id);
}

}  // namespace
}  // namespace engine

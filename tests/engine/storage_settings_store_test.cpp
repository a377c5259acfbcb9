/*
 * Tests a key-value store that is reached through a shared instance and saved to a file in the
 * persistent data folder. Setters and deletions change memory only, until Save or ReopenInstance
 * writes them. DiscardInstance drops the instance without saving, and the next Store() call loads
 * from disk again; the tests use this pair to imitate a restart.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/log.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/read_file.h"
#include "engine/storage/settings_store.h"
#include "storage_temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

// Points the global data folder at a temporary one for the length of a test. GoogleTest builds a
// new fixture object for each test, so dir_ starts out empty.
class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = DataFolders::Persistent();
    DataFolders::SetPersistent(dir_.path());
    // An instance left from earlier would still hold its old values; without it the first Store()
    // call loads from the folder just set.
    SettingsStore::DiscardInstance();
  }
  void TearDown() override {
    // The instance goes before the folder is switched back, so no store filled from the test
    // folder is left for whatever runs next.
    SettingsStore::DiscardInstance();
    DataFolders::SetPersistent(previous_);
  }
  std::filesystem::path file() const { return dir_ / SettingsStore::kFileName; }
  // Call this anew for each use instead of keeping a reference, since discarding or reopening may
  // replace the object behind it.
  static SettingsStore& Store() { return SettingsStore::Instance(); }

  TempFolder dir_{"settings"};
  std::filesystem::path previous_;
};

TEST_F(SettingsStoreTest, SavedValuesSurviveAReload) {
  Store().SetInt("SelectedTestGroupIndex", 2);
  Store().SetInt("negative", -7);
  // 0.1 has no exact binary form, so the exact comparison after the reload shows that enough
  // digits are saved.
  Store().SetFloat("volume", 0.1f);
  Store().SetFloat("whole", 3.0f);
  Store().SetString("LastFeedbackTime", "2024-05-01T12:34:56.7890123Z");
  Store().SetString("unicode", "Grüße \"quoted\"\n");
  ASSERT_TRUE(Store().Save());
  SettingsStore::DiscardInstance();

  EXPECT_EQ(Store().GetInt("SelectedTestGroupIndex"), 2);
  EXPECT_EQ(Store().GetInt("negative"), -7);
  EXPECT_EQ(Store().GetFloat("volume"), 0.1f);
  EXPECT_EQ(Store().GetFloat("whole"), 3.0f);
  // Were 3.0 saved as a plain 3, it would come back as an int and this would return 3 instead of
  // the default.
  EXPECT_EQ(Store().GetInt("whole", -1), -1) << "a float stays a float across a reload";
  EXPECT_EQ(Store().GetString("LastFeedbackTime"), "2024-05-01T12:34:56.7890123Z");
  EXPECT_EQ(Store().GetString("unicode"), "Grüße \"quoted\"\n");
  EXPECT_FALSE(Store().hasUnsavedChanges());
}

TEST_F(SettingsStoreTest, ChangesWaitForSaveOrReopen) {
  Store().SetInt("custom_ad", 1);
  EXPECT_TRUE(Store().hasUnsavedChanges());
  EXPECT_FALSE(std::filesystem::exists(file()));
  SettingsStore::DiscardInstance();  // a crash before Save
  EXPECT_FALSE(Store().HasKey("custom_ad"));

  Store().SetInt("custom_ad", 2);
  // In contrast to the discard above, the pending 2 reaches the file before the new instance loads
  // it.
  SettingsStore::ReopenInstance();  // saves what is pending
  EXPECT_EQ(Store().GetInt("custom_ad"), 2);
}

TEST_F(SettingsStoreTest, ReadsOfMissingKeysOrOtherTypesReturnTheDefault) {
  Store().SetInt("int", 5);
  Store().SetFloat("float", 1.5f);
  Store().SetString("string", "text");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    std::string asString;
  };
  // Each row gives a key and what the three getters return for it. Numbers are not converted: the
  // int 5 read as a float gives the default of -1.
  const Case cases[] = {
      {"int", 5, -1.0f, "default"},
      {"float", -1, 1.5f, "default"},
      {"string", -1, -1.0f, "text"},
      {"missing", -1, -1.0f, "default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(Store().GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(Store().GetFloat(c.key, -1.0f), c.asFloat);
    EXPECT_EQ(Store().GetString(c.key, "default"), c.asString);
  }
  // Setting another type replaces the value.
  Store().SetString("int", "now text");
  EXPECT_EQ(Store().GetInt("int", -1), -1);
  EXPECT_EQ(Store().GetString("int"), "now text");
}

TEST_F(SettingsStoreTest, DeletionsArePersisted) {
  Store().SetInt("a", 1);
  Store().SetInt("b", 2);
  Store().SetInt("c", 3);
  ASSERT_TRUE(Store().Save());

  Store().DeleteKey("a");
  EXPECT_FALSE(Store().HasKey("a"));
  // The deletion already shows in memory; this save and the reload after it prove that the file
  // has lost the key too.
  ASSERT_TRUE(Store().Save());
  SettingsStore::DiscardInstance();
  EXPECT_FALSE(Store().HasKey("a"));
  EXPECT_TRUE(Store().HasKey("b"));

  Store().DeleteAll();
  ASSERT_TRUE(Store().Save());
  SettingsStore::DiscardInstance();
  EXPECT_FALSE(Store().HasKey("b"));
  EXPECT_FALSE(Store().HasKey("c"));
}

TEST_F(SettingsStoreTest, ACorruptFileIsSetAsideAndTheStoreStartsEmpty) {
  // The text breaks off in mid-object, so the file as a whole fails to parse and its readable
  // first entry is not rescued either.
  const std::string garbage = "{\"SelectedTestGroupIndex\": 2, trunc";
  for (int round = 0; round < 2; ++round) {
    // The round number makes the two bad files differ, so each can be matched with its own copy
    // below.
    std::ofstream(file()) << garbage << round;
    LogCapture capture;
    // Forces the next Store() call to load the bad file, with the capture already listening.
    SettingsStore::DiscardInstance();
    EXPECT_FALSE(Store().HasKey("SelectedTestGroupIndex"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1u);
    EXPECT_TRUE(capture.Contains("settings.json")) << "the error names the file";
  }
  // Both bad copies are kept.
  EXPECT_EQ(ReadFile(dir_ / "settings.json.corrupt"), garbage + "0");
  // In the second round the plain name is taken, so the copy gets a number instead of overwriting
  // the first.
  EXPECT_EQ(ReadFile(dir_ / "settings.json.corrupt.2"), garbage + "1");
  EXPECT_FALSE(std::filesystem::exists(file()));

  Store().SetInt("SelectedTestGroupIndex", 3);
  ASSERT_TRUE(Store().Save());
  SettingsStore::DiscardInstance();
  EXPECT_EQ(Store().GetInt("SelectedTestGroupIndex"), 3);
}

TEST_F(SettingsStoreTest, EntriesOfUnknownTypesAreSkipped) {
  // This is valid JSON, so unsuitable entries are dropped one by one and the others load.
  // 9999999999 is skipped because it is beyond the 32-bit int range. SetUp has discarded the
  // instance, so the first getter reads this file.
  std::ofstream(file()) << R"({"ok": 1, "list": [1, 2], "flag": true, "huge": 9999999999, "name": "x"})";
  LogCapture capture;
  EXPECT_EQ(Store().GetInt("ok"), 1);
  EXPECT_EQ(Store().GetString("name"), "x");
  EXPECT_FALSE(Store().HasKey("list"));
  EXPECT_FALSE(Store().HasKey("flag"));
  EXPECT_FALSE(Store().HasKey("huge"));
  // One warning each for list, flag and huge.
  EXPECT_EQ(capture.Count(LogLevel::Warn), 3u);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "settings.json.corrupt"));
}

TEST_F(SettingsStoreTest, ReopeningFollowsTheDataFolder) {
  Store().SetInt("where", 1);
  TempFolder other("settings-other");
  DataFolders::SetPersistent(other.path());
  // The pending value is saved to the old folder first; only then is the new folder, which has no
  // file yet, loaded.
  SettingsStore::ReopenInstance();
  EXPECT_FALSE(Store().HasKey("where"));
  EXPECT_EQ(Store().file(), other / SettingsStore::kFileName);
  EXPECT_TRUE(std::filesystem::exists(file())) << "pending changes went to the old folder";
  // other is removed at the end of this body, before TearDown runs, so the store that uses it is
  // dropped here.
  SettingsStore::DiscardInstance();
}

TEST_F(SettingsStoreTest, AFailedSaveIsLoggedAndKeepsTheChangesPending) {
  std::filesystem::create_directories(file());  // a folder where the file should go
  Store().SetInt("k", 1);
  LogCapture capture;
  EXPECT_FALSE(Store().Save());
  EXPECT_TRUE(Store().hasUnsavedChanges());
  EXPECT_TRUE(capture.Contains("settings"));
  // With the folder out of the way the retry needs no new SetInt, because the failed save kept the
  // change.
  std::filesystem::remove_all(file());
  EXPECT_TRUE(Store().Save());
}

}  // namespace
}  // namespace engine

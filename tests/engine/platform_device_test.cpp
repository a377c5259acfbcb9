#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "engine/platform/device.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/read_file.h"
#include "storage_temp_folder.h"

namespace engine {
namespace {

using testing::TempFolder;

// Sets the locale variables for one test and puts the old ones back.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~LocaleEnvironment() {
    for (size_t i = 0; i < saved_.size(); ++i)
      saved_[i] ? ::setenv(kNames[i], saved_[i]->c_str(), 1) : ::unsetenv(kNames[i]);
  }
  void Set(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* values[] = {lcAll, lcMessages, lang};
    for (size_t i = 0; i < 3; ++i) values[i] ? ::setenv(kNames[i], values[i], 1) : ::unsetenv(kNames[i]);
  }

 private:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::vector<std::optional<std::string>> saved_;
};

TEST(DeviceTest, LanguageAndRegionComeFromTheLocale) {
  LocaleEnvironment env;
  struct Case {
    const char *lcAll, *lcMessages, *lang;
    const char *language, *code, *region;
  };
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", "German", "de", "DE"},
      {"fr_CA.UTF-8", nullptr, "de_DE.UTF-8", "French", "fr", "CA"},
      {"", "pt_BR", "de_DE.UTF-8", "Portuguese", "pt", "BR"},
      {nullptr, nullptr, "sr_RS@latin", "Serbian", "sr", "RS"},
      {nullptr, nullptr, "ja", "Japanese", "ja", "US"},
      {nullptr, nullptr, "C.UTF-8", "English", "en", "US"},
      {nullptr, nullptr, "POSIX", "English", "en", "US"},
      {nullptr, nullptr, nullptr, "English", "en", "US"},
      {nullptr, nullptr, "xx_YY.UTF-8", "Unknown", "xx", "YY"},
      {nullptr, nullptr, "en_GB.ISO-8859-1", "English", "en", "GB"},
  };
  for (const Case& c : cases) {
    env.Set(c.lcAll, c.lcMessages, c.lang);
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + "/" + (c.lcMessages ? c.lcMessages : "-") + "/" +
                 (c.lang ? c.lang : "-"));
    EXPECT_EQ(Device::language(), c.language);
    EXPECT_EQ(Device::languageCode(), c.code);
    EXPECT_EQ(Device::region(), c.region);
  }
}

TEST(DeviceTest, UniqueIdIsMadeOnceAndKeptInTheDataFolder) {
  const auto previous = DataFolders::Persistent();
  TempFolder first("device"), second("device");

  DataFolders::SetPersistent(first.path());
  const std::string id = Device::uniqueId();
  EXPECT_EQ(id.size(), 32u);
  EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
  EXPECT_EQ(Device::uniqueId(), id);
  EXPECT_EQ(ReadFile(first / "device_id"), id + "\n");

  DataFolders::SetPersistent(second.path());
  const std::string other = Device::uniqueId();
  EXPECT_NE(other, id);

  // A damaged file is replaced by a new identifier.
  std::ofstream(first / "device_id") << "not-an-id";
  DataFolders::SetPersistent(first.path());
  const std::string remade = Device::uniqueId();
  EXPECT_EQ(remade.size(), 32u);
  EXPECT_NE(remade, id);
  EXPECT_EQ(ReadFile(first / "device_id"), remade + "\n");

  // Back to a folder whose file is intact: its identifier is read again.
  DataFolders::SetPersistent(second.path());
  EXPECT_EQ(Device::uniqueId(), other);
  DataFolders::SetPersistent(previous);
}

TEST(DeviceTest, DescribesThePlatformAndScreen) {
  EXPECT_EQ(Device::platform(), "Linux");
  EXPECT_TRUE(Device::operatingSystem().starts_with("Linux ")) << Device::operatingSystem();
  EXPECT_FALSE(Device::model().empty());
  Screen::SetSize(800, 600);
  Screen::SetSafeArea(Rect{0, 20, 800, 560});
  EXPECT_EQ(Device::screenWidth(), 800);
  EXPECT_EQ(Device::screenHeight(), 600);
  EXPECT_EQ(Device::safeArea(), (Rect{0, 20, 800, 560}));
  Screen::SetSafeArea(Rect{});
  Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace engine

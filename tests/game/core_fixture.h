#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/assets/resources.h"
#include "engine/routine/routine.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/storage/data_folders.h"
#include "engine/storage/settings_store.h"
#include "engine/testing/app.h"

namespace core_test {

// A fresh folder for saves and settings, removed with the fixture.
class DataFolder {
 public:
  explicit DataFolder(const std::string& tag) {
    static int counter = 0;
    path_ = std::filesystem::temp_directory_path() /
            ("shopfloor-game-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// One run of the game at a time over a data folder that outlives it, so a test can stop the
// run and start another over the same saves, as a player restarting the app does.
class CoreFixture : public ::testing::Test {
 protected:
  CoreFixture() {
    engine::DataFolders::SetPersistent(data_.path());
    engine::SettingsStore::ReopenInstance();
    engine::Resources::Clear();
    StartRun();
  }
  ~CoreFixture() override {
    runtime_.reset();
    engine::SettingsStore::ReopenInstance();
    engine::DataFolders::SetReadOnly(assets_);
    engine::Resources::Clear();
  }

  void StartRun() { runtime_ = std::make_unique<engine::Runtime>(); }
  void Restart() {
    runtime_.reset();
    engine::SettingsStore::ReopenInstance();
    StartRun();
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime_->Step(engine::App::kFixedFrameSeconds);
  }
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (double t = 0; t < seconds && !done(); t += engine::App::kFixedFrameSeconds) Frames(1);
    return done();
  }
  // Runs a routine on a host object to its end; false when it outlasts the time.
  bool RunRoutine(engine::Routine routine, double seconds) {
    auto finished = std::make_shared<bool>(false);
    Host()->StartRoutine(Then(std::move(routine), finished));
    return RunUntil([finished] { return *finished; }, seconds);
  }

  template <class T>
  T* Spawn(const std::string& name) {
    return engine::GameObject::Create(name)->AddComponent<T>();
  }

  std::filesystem::path DataFile(const std::string& name) const { return data_.path() / name; }
  // Game data read from another folder (a broken default record, say).
  void UseAssets(const std::filesystem::path& folder) {
    engine::DataFolders::SetReadOnly(folder);
    engine::Resources::Clear();
  }

  engine::Runtime& runtime() { return *runtime_; }

 private:
  class RoutineHost : public engine::Component {};
  static engine::Routine Then(engine::Routine routine, std::shared_ptr<bool> finished) {
    co_await std::move(routine);
    *finished = true;
  }
  engine::Component* Host() {
    if (!host_) host_ = engine::GameObject::Create("routine host")->AddComponent<RoutineHost>();
    return host_.get();
  }

  DataFolder data_{"core"};
  std::filesystem::path assets_ = engine::DataFolders::ReadOnly();
  std::unique_ptr<engine::Runtime> runtime_;
  engine::Ref<engine::Component> host_;
};

}  // namespace core_test

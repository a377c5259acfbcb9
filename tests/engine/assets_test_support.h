/*
 * Gives the assets tests a fixed set of types to read JSON into, and a scope that redirects
 * resource loading to their data folder. The records and components list their fields through
 * Reflect, which is how the reader finds them by name. The components also note in Awake what they
 * could see at that moment, so a test can check afterwards whether fields and references were
 * filled in before waking.
 */
#pragma once

// Records, components and data folder shared by the assets tests.

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/component_registry.h"
#include "engine/assets/field_visitor.h"
#include "engine/assets/resources.h"
#include "engine/render/camera.h"
#include "engine/scene/game_object.h"
#include "engine/storage/data_folders.h"

namespace engine::assets_test {

// Built from the path the compiler was given for this header, so the data is found in the source
// tree whatever the working directory is.
inline std::filesystem::path TestDataFolder() { return std::filesystem::path(__FILE__).parent_path() / "data"; }

// Points the read-only data folder at tests/engine/data for one test.
class TestDataScope {
 public:
  // The old folder is saved before it is replaced. Clearing the cache makes sure that a path
  // loaded earlier from another folder is read again from this one.
  TestDataScope() : saved_(DataFolders::ReadOnly()) {
    DataFolders::SetReadOnly(TestDataFolder());
    Resources::Clear();
  }
  ~TestDataScope() {
    DataFolders::SetReadOnly(saved_);
    Resources::Clear();
  }

 private:
  std::filesystem::path saved_;
};

struct TestLevel {
  enum class Mode { pause = 0, play = 1 };
  // As a friend defined inside the class, it is found only through its argument type, which works
  // because Mode is a member of TestLevel. The table is static, so it still exists after the
  // return.
  friend EnumNames ReflectEnumNames(Mode) {
    static constexpr EnumName names[] = {{0, "pause"}, {1, "play"}};
    return names;
  }
  std::string scene;
  int reward = 0;
  Mode mode = Mode::pause;

  void Reflect(FieldVisitor& v) {
    v.Field("scene", scene);
    v.Field("reward", reward);
    v.Field("mode", mode);
  }
  // Lets a test compare a whole level in one expectation.
  bool operator==(const TestLevel&) const = default;
};

struct TestConfig {
  // The defaults differ from the values the tests expect from the file (2 and 1.5), so a field
  // that is not read shows up.
  int version = 1;
  float speed = 1;
  std::vector<TestLevel> levels;
  std::map<std::string, int> prices;

  void Reflect(FieldVisitor& v) {
    v.Field("version", version);
    v.Field("speed", speed);
    v.Field("levels", levels);
    v.Field("prices", prices);
  }
};

// Observes what it saw when it woke.
class TestProbe : public Component {
 public:
  void Reflect(FieldVisitor& v) override {
    v.Field("note", note);
    v.Field("buddy", buddy);
    v.Field("peer", peer);
  }
  void Awake() override {
    awoken = true;
    noteInAwake = note;
    // Reads the peer's field, not just the pointer: an empty string here means there was no peer
    // or its note was not yet filled in.
    peerNoteInAwake = peer ? peer->note : "";
    parentInAwake = transform().parent() ? transform().parent()->gameObject().name() : "";
  }

  std::string note;
  Ref<GameObject> buddy;
  Ref<TestProbe> peer;
  bool awoken = false;
  std::string noteInAwake, peerNoteInAwake, parentInAwake;
};

// Holds references of every kind.
class TestShelf : public Component {
 public:
  void Reflect(FieldVisitor& v) override {
    v.Field("capacity", capacity);
    v.Field("label", label);
    v.Field("tint", tint);
    v.Field("front", front);
    v.Field("eye", eye);
    v.Field("slots", slots);
    v.Field("coin", coin);
  }
  void Awake() override { capacityInAwake = capacity; }

  int capacity = 4;
  std::string label;
  Color tint;
  Ref<GameObject> front;
  Ref<Camera> eye;
  std::vector<Ref<GameObject>> slots;
  Ref<GameObject> coin;
  // Stays -1 until Awake has run, which keeps "never woke" apart from a capacity that was read.
  int capacityInAwake = -1;
};

// Has to run before a tree names either type. It may be called repeatedly with the same pairs.
inline void RegisterTestComponents() {
  ComponentRegistry::Instance().Add<TestProbe>("TestProbe");
  ComponentRegistry::Instance().Add<TestShelf>("TestShelf");
}

}  // namespace engine::assets_test

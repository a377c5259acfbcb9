/*
 * Takes sounds from JSON recipe to playing clip: parsing with exact error texts, synthesis to
 * samples, WAV encoding and decoding, and loading clip groups from a folder. The synthesis tests
 * build small recipes in code at 8000 samples a second, so expected lengths are easy to work out.
 * One test reads the shipped recipes and compares their sound names with the list the game needs.
 * The clip group tests write real files to a temporary folder that stands in as the sounds folder
 * while each one runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "engine/audio/audio_source.h"
#include "engine/audio/clip_groups.h"
#include "engine/audio/synth/sound_recipe.h"
#include "engine/audio/synth/synthesizer.h"
#include "engine/audio/wav.h"
#include "engine/platform/log.h"
#include "engine/runtime.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/storage_temp_folder.h"

namespace engine {
namespace {

using nlohmann::json;

// For recipes that ought to be valid. A failure is reported with the parser's message, and the
// empty library keeps the helper itself from dereferencing nothing.
SoundLibrary Parse(const json& doc) {
  auto result = ParseSoundLibrary(doc, "test.json");
  EXPECT_TRUE(result.library) << result.error;
  return result.library.value_or(SoundLibrary{});
}

// Fills in the fields around the sounds. The low sample rate keeps rendering short and the numbers
// round: 0.1 s is 800 samples.
json Library(json sounds, bool loop = false) {
  return {{"folder", "SFX Groups"}, {"loop", loop}, {"sampleRate", 8000}, {"sounds", sounds}};
}

// Root mean square, a measure of loudness over a stretch of samples. It sums in double so that
// long stretches lose little precision, and returns 0 for an empty one.
float Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += double(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / s.size()));
}

TEST(SoundGeneratorTest, EveryLayerKindRendersAudibleSoundOfTheRecipesLength) {
  // One recipe for each kind of layer. At tempo 480 a beat lasts 0.125 s, so the two beats of
  // "E5+G5:2" alone fill the 0.25 s of the sound, and the melody has to be cut to the given
  // duration.
  const std::map<std::string, json> layers = {
      {"tone", {{"type", "tone"}, {"wave", "square"}, {"freq", 440}, {"to", 880}}},
      {"noise", {{"type", "noise"}, {"lowpass", 3000}, {"lowpassTo", 500}, {"highpass", 100}}},
      {"bell", {{"type", "bell"}, {"freq", 2000}, {"decay", 0.2}}},
      {"click", {{"type", "click"}, {"freq", 1500}}},
      {"notes", {{"type", "notes"}, {"wave", "saw"}, {"tempo", 480}, {"notes", "C5 E5+G5:2 - Bb4"}}},
  };
  for (const auto& [kind, layer] : layers) {
    SCOPED_TRACE(kind);
    // Duration and layers placed directly on the sound, without a variants list, give a sound with
    // a single variant.
    auto lib = Parse(Library(json::array({{{"name", "S"}, {"duration", 0.25}, {"layers", {layer}}}})));
    auto rendered = RenderSoundLibrary(lib);
    ASSERT_EQ(rendered.size(), 1u);
    const AudioClip& clip = *rendered[0].variants[0];
    // 0.25 s at 8000 samples a second are 2000 frames, whatever the layer would last by itself.
    EXPECT_EQ(clip.frames(), 2000u);
    EXPECT_EQ(clip.frequency(), 8000);
    int peak = 0;
    // Widened to int before abs, since 16 bits cannot hold the positive counterpart of -32768.
    for (int16_t s : clip.samples()) peak = std::max(peak, std::abs(int(s)));
    EXPECT_GT(peak, 1000) << "silent";
    // The limit is about 31456, which leaves some headroom below full scale.
    EXPECT_LE(peak, 32767 * 0.96);
    EXPECT_EQ(clip.samples().back(), 0) << "a sound ends on silence, not mid-swing";
  }
}

TEST(SoundGeneratorTest, VariantsAreNamedInOrderAndRenderingIsDeterministic) {
  const json noise = {{"type", "noise"}};
  auto lib = Parse(Library(json::array({{{"name", "Sweep"}, {"volume", 0.4},
                                         {"variants", {{{"duration", 0.1}, {"layers", {noise}}},
                                                       {{"duration", 0.2}, {"layers", {noise}}}}}}})));
  // Rendered twice from the same library: the noise must come out sample for sample the same, so
  // it may not depend on a seed that changes between runs.
  auto once = RenderSoundLibrary(lib), again = RenderSoundLibrary(lib);
  ASSERT_EQ(once[0].variants.size(), 2u);
  EXPECT_EQ(once[0].variants[0]->name(), "Sweep");
  // The first variant keeps the plain name, and numbering starts with _2 for the second.
  EXPECT_EQ(once[0].variants[1]->name(), "Sweep_2");
  EXPECT_FLOAT_EQ(once[0].volume, 0.4f);
  EXPECT_NEAR(once[0].variants[1]->length(), 0.2f, 1e-4);
  EXPECT_EQ(once[0].variants[1]->samples(), again[0].variants[1]->samples());
  // Two silent renderings would be equal too, so this rules out 800 zeros, the full 0.1 s of the
  // first variant.
  EXPECT_NE(once[0].variants[0]->samples(), std::vector<int16_t>(800, 0));
}

TEST(SoundGeneratorTest, ALoopWrapsWhatRingsPastItsEndOntoItsStart) {
  // One long note starting half a beat before the end: in a loop its ring-out lands at the start.
  const json note = {{"type", "notes"}, {"tempo", 120}, {"notes", "-:1.5 A4:0.5"},
                     {"envelope", {{"attack", 0.01}, {"release", 0.5}}}};
  // At tempo 120 a beat is 0.5 s. The rest of 1.5 beats puts the note at 0.75 s, it is held until
  // 1.0 s, and its release of 0.5 s runs past the end of the sound.
  const json sound = {{"name", "L"}, {"duration", 1.0}, {"layers", {note}}};
  // The same recipe is synthesised as a loop and as a plain sound, so the differences below come
  // from the loop handling alone.
  auto looped = SynthesizeVariant(Parse(Library({sound}, true)).sounds[0].variants[0], 8000, true);
  auto cut = SynthesizeVariant(Parse(Library({sound}, false)).sounds[0].variants[0], 8000, false);
  // Wrapping adds the tail to the start and does not lengthen the result: one second stays 8000
  // samples.
  ASSERT_EQ(looped.size(), 8000u);
  // The first 1600 samples are 0.2 s, well before the note starts at 0.75 s. Sound here can only
  // be the wrapped release, and the plain version must be silent there.
  const std::vector<float> head(looped.begin(), looped.begin() + 1600);
  EXPECT_GT(Rms(head), 0.05f);
  EXPECT_LT(Rms(std::vector<float>(cut.begin(), cut.begin() + 1600)), 1e-6f);
  // The seam is no jump: the step from the last sample to the first is like any other step.
  float largestStep = 0;
  // Takes the biggest jump between neighbouring samples as the measure for the seam, so no fixed
  // threshold is needed.
  for (size_t i = 1; i < looped.size(); ++i) largestStep = std::max(largestStep, std::abs(looped[i] - looped[i - 1]));
  EXPECT_LE(std::abs(looped.front() - looped.back()), largestStep);
}

TEST(SoundGeneratorTest, BadRecipesNameTheFileAndTheField) {
  const json tone = {{"type", "tone"}, {"freq", 440}};
  struct Case {
    json doc;
    std::string error;
  };
  // Each message gives the file, then the path to the field, with the sound's name in brackets
  // after its index. A duplicate name is reported on the second sound, sounds[1], because the
  // first use is fine by itself.
  const std::vector<Case> cases = {
      {{{"sounds", {{{"name", "A"}, {"duration", 1}, {"layers", {tone}}}}}}, "test.json: folder: missing"},
      {Library({{{"name", "A"}, {"layers", {tone}}}}), "test.json: sounds[0](A).duration: missing"},
      {Library({{{"name", "A"}, {"duration", 1}, {"layers", {{{"type", "tone"}, {"freq", 440}, {"wave", "sinus"}}}}}}),
       "test.json: sounds[0](A).layers[0].wave: \"sinus\" is not one of saw, sine, square, triangle"},
      {Library({{{"name", "A"}, {"duration", 1}, {"layers", {{{"type", "tone"}, {"freq", 440}, {"envelope", {{"atack", 0.1}}}}}}}}),
       "test.json: sounds[0](A).layers[0].envelope.atack: unknown field"},
      {Library({{{"name", "A"}, {"duration", 1}, {"layers", {{{"type", "tone"}, {"freq", 440}, {"envelope", {{"sustain", 2}}}}}}}}),
       "test.json: sounds[0](A).layers[0].envelope.sustain: 2 is outside 0..1"},
      {Library({{{"name", "A"}, {"duration", 1}, {"layers", {{{"type", "notes"}, {"notes", "C5 H5"}}}}}}),
       "test.json: sounds[0](A).layers[0].notes: \"H5\" is not a note"},
      {Library({{{"name", "A"}, {"duration", 1}, {"layers", {{{"type", "bell"}}}}}}),
       "test.json: sounds[0](A).layers[0].freq: missing"},
      {Library({{{"name", "A"}, {"duration", 1}, {"layers", json::array()}}}),
       "test.json: sounds[0](A).layers: expected a non-empty list"},
      {Library({{{"name", "A"}, {"duration", "long"}, {"layers", {tone}}}}),
       "test.json: sounds[0](A).duration: expected a number"},
      {Library({{{"name", "A"}, {"duration", 1}, {"layers", {tone}}}, {{"name", "A"}, {"duration", 1}, {"layers", {tone}}}}),
       "test.json: sounds[1].name: \"A\" is used twice"},
  };
  for (const Case& c : cases) {
    auto result = ParseSoundLibrary(c.doc, "test.json");
    EXPECT_FALSE(result.library);
    // rfind with start 0 matches only at the beginning, so the message must start with the
    // expected text but may go on after it.
    EXPECT_EQ(result.error.rfind(c.error, 0), 0u) << "got: " << result.error << "\nwanted: " << c.error;
  }
}

TEST(SoundGeneratorTest, NotesNameTheirFrequencies) {
  EXPECT_FLOAT_EQ(*NoteFrequency("A4"), 440);
  // C4 lies nine semitones below A4: 440 * 2^(-9/12) is about 261.63.
  EXPECT_NEAR(*NoteFrequency("C4"), 261.63f, 0.01f);
  // A sharp and B flat are the same key, so both spellings have to give one frequency.
  EXPECT_FLOAT_EQ(*NoteFrequency("A#4"), *NoteFrequency("Bb4"));
  EXPECT_FLOAT_EQ(*NoteFrequency("A5"), 880);
  // No name at all, no octave, an unknown letter, a sharp without octave, an octave of two digits,
  // and a sign that is neither sharp nor flat.
  for (const char* bad : {"", "A", "H4", "C#", "C10", "Cx4"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(SoundGeneratorTest, WavKeepsEverySampleAndRejectsBrokenFiles) {
  // Six samples in two channels are three frames. They include both ends of the 16-bit range,
  // where a conversion through another format would clip or round.
  AudioClip clip("c", 22050, 2, {0, 1, -1, 32767, -32768, 1234});
  auto bytes = EncodeWav(clip);
  std::string error;
  auto back = DecodeWav(bytes, "c", &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->samples(), clip.samples());
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->frequency(), 22050);
  // Cuts off the last stereo frame, two samples of two bytes, while the header still gives the old
  // size.
  bytes.resize(bytes.size() - 4);
  EXPECT_FALSE(DecodeWav(bytes, "c", &error));
  EXPECT_EQ(error, "chunk runs past the end of the file");
}

// The shipped recipes parse and hold every sound the game asks for by name.
TEST(SoundGeneratorTest, ShippedRecipesCoverTheGamesSounds) {
  // Collected by the folder a library names, not by its file, so several recipe files may add to
  // the same folder.
  std::map<std::string, std::set<std::string>> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(SHOPFLOOR_ASSETS_DIR) / "sounds")) {
    if (entry.path().extension() != ".json") continue;
    auto result = LoadSoundLibrary(entry.path());
    ASSERT_TRUE(result.library) << result.error;
    for (const auto& s : result.library->sounds) names[result.library->folder].insert(s.name);
  }
  // Sounds the game looks up by name, under the folder it expects them in. A name listed here
  // without a recipe fails the test, while extra recipes are ignored.
  const std::map<std::string, std::vector<std::string>> wanted = {
      {"SFX Groups",
       {"BusCome", "BusDoor", "BusGo", "Bump", "CanDrop", "CanPlaced", "CanSplash", "CashRegister", "CashRegisterFail",
        "CashRegisterSuccess", "Coin", "Collect", "CommutersFail", "CommutersFill", "DropObject", "GoodWin",
        "JackpotChestWin", "JackpotSmallWin", "JackpotMediumWin", "JackpotStop", "Key", "Lose", "MergeEmpty", "MergeHand", "MergeSelect", "MergeWrong",
        "MidGameWin", "OkWin", "PerfectWin", "Reward", "ShopButton", "ShopPop", "ShopScan", "SortDrop", "SortTake",
        "Spray", "Squek", "SweepSound", "UIButtons", "FemaleSad", "MaleSad", "SelectButton", "ArrowButton",
        "ConfirmButton", "FemaleConfirm", "MaleConfirm"}},
      {"Loop Groups", {"Airport", "BGLoop", "BusWait", "JackpotSpin", "ShopBG", "StackCountDown", "TimeLoop", "WalkGrass"}},
      {"Music Groups", {"AmbientMusic"}},
      {"Clips",
       {"StorePick", "StoreDrop", "StoreMatch", "StoreWin", "StoreNewUnlock", "StoreMoneyFloor", "CashierCoin",
        "CashierCash", "CashierCollect", "CashierWin", "ScanComplete", "ScanProgress", "CardSwipe"}},
  };
  // For a folder without recipes, the lookup by operator[] creates an empty set, so each of its
  // sounds is reported as missing.
  for (const auto& [folder, list] : wanted)
    for (const auto& name : list) EXPECT_TRUE(names[folder].count(name)) << folder << "/" << name;
}

// Redirects the sounds folder, which is shared by the whole process, to a temporary one and
// restores it after each test.
class ClipGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One folder per test: ctest runs the cases of this suite in parallel processes.
    dir_ = folder_.path();
    // Only this group folder is created. Write depends on it, and the missing-folder test depends
    // on there being no other.
    std::filesystem::create_directories(dir_ / "SFX Groups");
    // Has to be read before the folder is replaced, or TearDown would restore the temporary one.
    previous_ = SoundsFolder();
    SetSoundsFolder(dir_);
  }
  void TearDown() override { SetSoundsFolder(previous_); }
  // Binary mode keeps the bytes as they are, which matters for the WAV data passed in as a string.
  // The stream is a temporary, so the file is closed when the statement ends.
  void Write(const std::string& file, const std::string& text) {
    std::ofstream(dir_ / "SFX Groups" / file, std::ios::binary) << text;
  }
  engine::testing::TempFolder folder_{"clip-groups"};
  std::filesystem::path dir_, previous_;
};

TEST_F(ClipGroupsTest, GroupsLoadTheirListedClipsAndSkipMissingOnes) {
  // 800 samples at 8000 Hz make the 0.1 s that is checked below.
  const auto wav = EncodeWav(AudioClip("Coin", 8000, 1, std::vector<int16_t>(800, 5)));
  Write("Coin.wav", std::string(wav.begin(), wav.end()));
  // Coin_2.wav is listed but never written. The group must keep the clip it can load and log the
  // name of the other, and the group Key with no files must still appear, empty.
  Write("groups.json", R"({"groups": [{"id": "Coin", "volume": 0.7, "files": ["Coin.wav", "Coin_2.wav"]},
                                      {"id": "Key", "files": []}]})");
  LogCapture log;
  auto groups = LoadClipGroups("SFX Groups");
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups[0].id, "Coin");
  ASSERT_EQ(groups[0].clips.size(), 1u);
  // The volume is given once for the group and arrives on each clip loaded from it.
  EXPECT_FLOAT_EQ(groups[0].clips[0].volume, 0.7f);
  EXPECT_NEAR(groups[0].clips[0].clip->length(), 0.1f, 1e-6);
  EXPECT_TRUE(log.Contains("Coin_2.wav"));
  EXPECT_TRUE(groups[1].clips.empty());
  // A single clip is asked for by its name without the extension.
  EXPECT_TRUE(LoadClip("SFX Groups", "Coin"));
}

TEST_F(ClipGroupsTest, ASourceLoadsTheClipItsTemplateNames) {
  const auto wav = EncodeWav(AudioClip("Pop", 8000, 1, std::vector<int16_t>(400, 5)));
  Write("Pop.wav", std::string(wav.begin(), wav.end()));
  Runtime runtime;
  GameObject* object = runtime.scenes().activeScene().Create("speaker");
  object->SetActive(false);  // so the name is set before the source wakes, as a template does
  auto* named = object->AddComponent<AudioSource>();
  // The clip is given as folder and name in one string. It is looked up when the source wakes, so
  // setting the object active has to come after this line.
  named->clipName = "SFX Groups/Pop";
  object->SetActive(true);
  ASSERT_TRUE(named->clip);
  EXPECT_EQ(named->clip->name(), "Pop");
  // Compares the clip pointers, so a second decoding of the same file would fail.
  EXPECT_EQ(named->clip, LoadClip("SFX Groups/Pop")) << "loaded once, then shared";
}

TEST_F(ClipGroupsTest, AMissingFolderIsAnErrorNotACrash) {
  LogCapture log;
  // SetUp created no such folder. The result is an empty list, and the log names the folder that
  // was asked for.
  EXPECT_TRUE(LoadClipGroups("Music Groups").empty());
  EXPECT_TRUE(log.Contains("Music Groups"));
}

}  // namespace
}  // namespace engine

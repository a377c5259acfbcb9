/*
 * Checks the reflection that carries a record between C++ fields and JSON. A record names its
 * fields once, in Reflect, and that method serves ReadRecord, WriteRecord and ListFields alike.
 * Everything gathers many kinds of field in one record, and kEverything is its JSON form, used for
 * the round trip and for the listing. The other tests read small documents into a new Everything
 * and check defaults, accepted spellings, error texts and warnings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "assets_test_support.h"
#include "engine/assets/field_lister.h"
#include "engine/assets/json_reader.h"
#include "engine/assets/json_writer.h"
#include "engine/platform/log.h"

namespace engine {
namespace {

using assets_test::TestLevel;
using ::testing::HasSubstr;

enum class Plain { zero, one, two };  // no names: travels as a number

// A record inside a record: it needs nothing but its own Reflect, and its fields show up under the
// outer field's name, as in /stats/codes/1 or stats.codes[1].
struct Stats {
  float weight = 0;
  std::vector<int> codes;
  void Reflect(FieldVisitor& v) {
    v.Field("weight", weight);
    v.Field("codes", codes);
  }
};

// One field of every kind the visitors know.
struct Everything {
  bool flag = false;
  int count = 0;
  float speed = 0;
  double precise = 0;
  std::string title = "untitled";
  Vector2 size{0, 0};
  Vector3 offset{0, 0, 0};
  Vector4 bounds{0, 0, 0, 0};
  // The component w comes first, so this is no rotation. In JSON the field travels as three euler
  // angles in degrees.
  Quaternion turn{1, 0, 0, 0};
  Color tint;
  TestLevel::Mode mode = TestLevel::Mode::pause;
  Plain plain = Plain::zero;
  nlohmann::json extra;
  Stats stats;
  std::vector<bool> switches;
  std::vector<TestLevel> levels;
  std::vector<std::vector<float>> grid;
  std::map<std::string, int> prices;
  Ref<GameObject> target;

  // The order here is the order in which errors are reported, whatever the order in the document.
  // A name must match its JSON member exactly, or the member is reported as unknown and the field
  // keeps its value.
  void Reflect(FieldVisitor& v) {
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("precise", precise);
    v.Field("title", title);
    v.Field("size", size);
    v.Field("offset", offset);
    v.Field("bounds", bounds);
    v.Field("turn", turn);
    v.Field("tint", tint);
    v.Field("mode", mode);
    v.Field("plain", plain);
    v.Field("extra", extra);
    v.Field("stats", stats);
    v.Field("switches", switches);
    v.Field("levels", levels);
    v.Field("grid", grid);
    v.Field("prices", prices);
    v.Field("target", target);
  }
};

// Sets each field to something other than its initial value, except target, so a field that was
// skipped shows up in the round trip. The null is needed because the writer puts out an unset
// reference as null, and a plain record cannot read any other reference.
const nlohmann::json kEverything = nlohmann::json::parse(R"({
  "flag": true, "count": -7, "speed": 0.3, "precise": 0.1, "title": "Shop",
  "size": [1, 2], "offset": [1.5, -2, 3], "bounds": [0, 0.25, 0.5, 1], "turn": [10, 20, 30],
  "tint": [1, 0.5, 0, 0.75], "mode": "play", "plain": 2, "extra": {"any": ["thing", 1]},
  "stats": {"weight": 2.5, "codes": [4, 5]}, "switches": [true, false, true],
  "levels": [{"scene": "Sort", "reward": 5, "mode": "pause"}, {"scene": "Merge", "reward": 9, "mode": "play"}],
  "grid": [[1, 2], [], [3]], "prices": {"apple": 3, "a/b~c": 4}, "target": null
})");

TEST(AssetsReflection, ReadingThenWritingGivesBackTheSameJson) {
  Everything e;
  ASSERT_TRUE(ReadRecord(kEverything, "test.json", e).ok());
  EXPECT_TRUE(e.flag);
  EXPECT_EQ(e.count, -7);
  EXPECT_FLOAT_EQ(e.speed, 0.3f);
  EXPECT_EQ(e.offset, Vector3(1.5f, -2, 3));
  EXPECT_EQ(e.mode, TestLevel::Mode::play);
  EXPECT_EQ(e.plain, Plain::two);
  EXPECT_EQ(e.stats.codes, (std::vector<int>{4, 5}));
  EXPECT_EQ(e.switches, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(e.levels[1], (TestLevel{"Merge", 9, TestLevel::Mode::play}));
  EXPECT_EQ(e.grid, (std::vector<std::vector<float>>{{1, 2}, {}, {3}}));
  // The key holds both characters that a JSON pointer escapes; as a map key it must come through
  // unchanged.
  EXPECT_EQ(e.prices.at("a/b~c"), 4);
  // The absolute value accepts the negated quaternion, which is the same rotation.
  EXPECT_GT(std::abs(glm::dot(e.turn, EulerDegrees({10, 20, 30}))), 1 - 1e-6f);
  // Numbers in JSON compare by value, so a 1 read into a float and written back still matches. The
  // 0.3 matches only if the writer gives the short form of the float rather than its full double
  // expansion, 0.30000001192...
  EXPECT_EQ(WriteRecord(e), kEverything);
}

TEST(AssetsReflection, AbsentMembersKeepTheirInitialValues) {
  Everything e;
  ASSERT_TRUE(ReadRecord(nlohmann::json::parse(R"({"count": 3})"), "test.json", e).ok());
  EXPECT_EQ(e.count, 3);
  EXPECT_EQ(e.title, "untitled");
  EXPECT_EQ(e.tint, Color::White());
  EXPECT_EQ(e.mode, TestLevel::Mode::pause);
}

TEST(AssetsReflection, ListsAndMapsAreReplacedNotMerged) {
  Everything e;
  // Starts with more elements than the document has, so a reader that only overwrote the first
  // would leave four behind.
  e.levels.resize(5);
  e.prices = {{"old", 1}};
  ASSERT_TRUE(ReadRecord(nlohmann::json::parse(R"({"levels": [{}], "prices": {"new": 2}})"), "t", e).ok());
  EXPECT_EQ(e.levels.size(), 1u);
  EXPECT_EQ(e.prices, (std::map<std::string, int>{{"new", 2}}));
}

TEST(AssetsReflection, ColoursReadFromArraysAndHexStrings) {
  // A hex pair is divided by 255: 80 is 128, about 0.502, and 40 is 64, about 0.251. Upper and
  // lower case are both accepted, and a colour without alpha, as hex or as three numbers, is
  // opaque.
  struct Case {
    const char* json;
    Color expected;
  } cases[] = {
      {R"("#FF8000")", {1, 128 / 255.0f, 0, 1}},
      {R"("#ff800040")", {1, 128 / 255.0f, 0, 64 / 255.0f}},
      {R"([0.5, 0.25, 0])", {0.5f, 0.25f, 0, 1}},
      {R"([0, 0, 0, 0])", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    Everything e;
    nlohmann::json doc = {{"tint", nlohmann::json::parse(c.json)}};
    ASSERT_TRUE(ReadRecord(doc, "t", e).ok()) << c.json;
    EXPECT_EQ(e.tint, c.expected) << c.json;
  }
}

TEST(AssetsReflection, EnumsReadAsNameOrNumberAndWriteTheirName) {
  Everything e;
  // The number is the enumerator's value, so 1 is play and Plain::one. On writing, the enum with
  // names gives its name and the one without stays a number.
  ASSERT_TRUE(ReadRecord(nlohmann::json::parse(R"({"mode": 1, "plain": 1})"), "t", e).ok());
  EXPECT_EQ(e.mode, TestLevel::Mode::play);
  const nlohmann::json out = WriteRecord(e);
  EXPECT_EQ(out["mode"], "play");
  EXPECT_EQ(out["plain"], 1);
}

TEST(AssetsReflection, BadDataNamesSourcePointerAndExpectation) {
  // A message consists of source, pointer and expectation. Integers are strict: 2.5 is not
  // rounded, and 3000000000 is refused because it exceeds the int limit of 2147483647. List
  // positions count from 0, so the second level is /levels/1, and the key a/b is written a~1b. A
  // bad item inside a vector is reported for the vector as a whole, and an error at the top of the
  // document has no pointer.
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"count": "3"})", "test.json: /count: expected an integer, found a string"},
      {R"({"count": 2.5})", "test.json: /count: expected an integer, found a number"},
      {R"({"count": 3000000000})", "test.json: /count: expected an integer, found 3000000000 (out of range)"},
      {R"({"flag": 1})", "test.json: /flag: expected a boolean, found an integer"},
      {R"({"speed": "fast"})", "test.json: /speed: expected a number, found a string"},
      {R"({"title": null})", "test.json: /title: expected a string, found null"},
      {R"({"offset": [1, 2]})", "test.json: /offset: expected an array of 3 numbers, found an array of 2 items"},
      {R"({"size": [1, "2"]})", "test.json: /size: expected an array of 2 numbers, found an array of 2 items"},
      {R"({"turn": {"y": 90}})", "test.json: /turn: expected an array of 3 numbers (euler degrees), found an object"},
      {R"({"tint": "#GG0000"})", R"(test.json: /tint: expected a colour as "#RRGGBB" or "#RRGGBBAA", found "#GG0000")"},
      {R"({"tint": 5})", R"(test.json: /tint: expected a colour as [r, g, b, a] or "#RRGGBB[AA]", found an integer)"},
      {R"({"mode": "sideways"})", R"(test.json: /mode: unknown name "sideways", expected one of "pause", "play")"},
      {R"({"mode": true})", R"(test.json: /mode: expected an integer or one of "pause", "play", found a boolean)"},
      {R"({"plain": "two"})", "test.json: /plain: expected an integer, found a string"},
      {R"({"levels": {}})", "test.json: /levels: expected an array, found an object"},
      {R"({"levels": [{}, {"reward": "x"}]})", "test.json: /levels/1/reward: expected an integer, found a string"},
      {R"({"grid": [[1], [true]]})", "test.json: /grid/1/0: expected a number, found a boolean"},
      {R"({"stats": 3})", "test.json: /stats: expected an object, found an integer"},
      {R"({"stats": {"codes": [1, "x"]}})", "test.json: /stats/codes/1: expected an integer, found a string"},
      {R"({"prices": {"a/b": "x"}})", "test.json: /prices/a~1b: expected an integer, found a string"},
      {R"({"switches": [1]})", "test.json: /switches/0: expected a boolean, found an integer"},
      {R"({"target": "Child"})", "test.json: /target: references can only be set in templates and scenes"},
      {R"([])", "test.json: expected an object, found an array of 0 items"},
  };
  for (const Case& c : cases) {
    // A new record for each case, so no value carries over from the one before.
    Everything e;
    Result<void> result = ReadRecord(nlohmann::json::parse(c.json), "test.json", e);
    EXPECT_FALSE(result.ok()) << c.json;
    EXPECT_EQ(result.error(), c.message) << c.json;
  }
}

TEST(AssetsReflection, EveryErrorIsReportedAndGoodFieldsStillRead) {
  Everything e;
  Result<void> result = ReadRecord(nlohmann::json::parse(R"({"count": "x", "title": "ok", "flag": 0})"), "t.json", e);
  // The flag comes first because Reflect visits it first, although count stands first in the
  // document. Errors are joined by a line break, with none after the last.
  EXPECT_EQ(result.error(), "t.json: /flag: expected a boolean, found an integer\n"
                            "t.json: /count: expected an integer, found a string");
  EXPECT_EQ(e.title, "ok");
  // A field that failed keeps its initial value.
  EXPECT_EQ(e.count, 0);
}

TEST(AssetsReflection, UnknownMembersWarnWithPointerButDoNotFail) {
  LogCapture log;
  Everything e;
  auto doc = nlohmann::json::parse(R"({"cuont": 1, "levels": [{"rewrd": 2}], "stats": {"height": 1}})");
  EXPECT_TRUE(ReadRecord(doc, "t.json", e).ok());
  EXPECT_TRUE(log.Contains("t.json: /cuont: unknown field"));
  EXPECT_TRUE(log.Contains("t.json: /levels/0/rewrd: unknown field"));
  EXPECT_TRUE(log.Contains("t.json: /stats/height: unknown field"));
  // Exactly three, so the members that are merely absent give no warning.
  EXPECT_EQ(log.Count(LogLevel::Warn), 3u);
}

TEST(AssetsReflection, ListerShowsNamesTypesAndValues) {
  Everything e;
  ASSERT_TRUE(ReadRecord(kEverything, "t", e).ok());
  // Looking up a name that was not listed gives a pair of empty strings, which fails the
  // comparison below and shows what is missing.
  std::map<std::string, std::pair<std::string, std::string>> fields;
  for (const FieldInfo& f : ListFields(e)) fields[f.name] = {f.type, f.value};
  using P = std::pair<std::string, std::string>;
  EXPECT_EQ(fields["speed"], P("float", "0.3"));
  EXPECT_EQ(fields["offset"], P("Vector3", "(1.5, -2, 3)"));
  // Shown as euler degrees, like the JSON form, not as the four stored numbers.
  EXPECT_EQ(fields["turn"], P("Quaternion", "(10, 20, 30)"));
  EXPECT_EQ(fields["tint"], P("Color", "RGBA(1, 0.5, 0, 0.75)"));
  EXPECT_EQ(fields["mode"], P("enum", "play"));
  EXPECT_EQ(fields["levels"], P("list", "2 items"));
  // Nested values are listed under a path: a dot before a member, brackets around a list index or
  // a map key. The list itself also has an entry, which gives its size.
  EXPECT_EQ(fields["levels[1].scene"], P("string", "Merge"));
  EXPECT_EQ(fields["stats.codes[1]"], P("int", "5"));
  EXPECT_EQ(fields["prices[apple]"], P("int", "3"));
  EXPECT_EQ(fields["target"], P("Ref<GameObject>", "None"));
}

}  // namespace
}  // namespace engine

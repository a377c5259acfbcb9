/*
 * Stores compiled program binaries through a cache that writes files to a temporary folder, then
 * looks them up under matching and altered conditions. A lookup needs both the program's name and
 * a key derived from the two sources and the driver string, and an unmatched one gives an empty
 * result. Files with broken content, an unusable folder and a cache built without a folder must
 * give that same empty result, so a caller can fall back to compiling.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/platform/log.h"
#include "engine/render/gl/gl_program_cache.h"
#include "storage_temp_folder.h"

namespace engine {
namespace {

const std::string kDriver = "Mesa, llvmpipe, 4.5 Mesa 22";

TEST(GlProgramCache, GivesBackWhatItKeptOnlyForTheSameSourcesAndDriver) {
  testing::TempFolder dir("programs");
  const GlProgramCache cache(dir.path(), kDriver);
  const uint64_t key = cache.KeyOf("vertex", "fragment");
  // The explicit length of 8 keeps the bytes after the embedded zero, which a plain C string would
  // drop, so a store that stops at a zero byte fails here.
  const GlProgramCache::Binary binary{0x8740, std::string("bin\0ary\xff", 8)};
  cache.Store("mesh LIT gl", key, binary);

  const auto found = cache.Find("mesh LIT gl", key);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->format, binary.format);
  EXPECT_EQ(found->bytes, binary.bytes);
  EXPECT_FALSE(cache.Find("mesh LIT es", key)) << "each program and context has its own binary";

  struct Changed {
    const char* what;
    uint64_t key;
  };
  // The third entry joins to the same "vertexfragment" as the original pair, so a key taken over
  // the plain concatenation would collide.
  const Changed changes[] = {
      {"vertex source", cache.KeyOf("vertex2", "fragment")},
      {"fragment source", cache.KeyOf("vertex", "fragment2")},
      {"text moved between the sources", cache.KeyOf("vertexf", "ragment")},
      {"driver", GlProgramCache(dir.path(), kDriver + ".1").KeyOf("vertex", "fragment")},
  };
  for (const Changed& c : changes) {
    EXPECT_NE(c.key, key) << c.what;
    EXPECT_FALSE(cache.Find("mesh LIT gl", c.key)) << c.what;
  }
  cache.Store("mesh LIT gl", changes[0].key, {1, "new"});
  EXPECT_FALSE(cache.Find("mesh LIT gl", key)) << "a program keeps one binary, the latest";
  EXPECT_EQ(cache.Find("mesh LIT gl", changes[0].key)->bytes, "new");
}

TEST(GlProgramCache, DamagedFilesAndAMissingFolderGiveNothing) {
  testing::TempFolder dir("programs");
  const GlProgramCache cache(dir.path(), kDriver);
  const uint64_t key = cache.KeyOf("v", "f");
  cache.Store("p", key, {7, "payload"});
  std::ifstream in(cache.FileOf("p"), std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(in), {}};
  // More than 7 bytes are needed so that size() - 7 below cannot wrap around.
  ASSERT_GT(whole.size(), 7u);

  struct Damage {
    const char* what;
    std::string content;
  };
  // "payload" is 7 bytes long, so dropping the last 7 leaves the header alone; the last entry
  // keeps the full length and alters just the first three bytes.
  const Damage damages[] = {
      {"empty", ""},
      {"cut inside the header", whole.substr(0, 10)},
      {"header without a binary", whole.substr(0, whole.size() - 7)},
      {"another file's magic", "PNG" + whole.substr(3)},
  };
  for (const Damage& d : damages) {
    // The temporary stream closes at the end of this statement, so the content is on disk before
    // Find reads it.
    std::ofstream(cache.FileOf("p"), std::ios::binary | std::ios::trunc) << d.content;
    EXPECT_FALSE(cache.Find("p", key)) << d.what;
  }

  const GlProgramCache nowhere(dir / "file", kDriver);
  std::ofstream(dir / "file") << "a file where the folder would be";
  LogCapture log;
  nowhere.Store("p", key, {7, "payload"});
  EXPECT_TRUE(log.Contains("not kept")) << "a failed write only costs a compile next time";
  EXPECT_FALSE(nowhere.Find("p", key));

  const GlProgramCache off;
  EXPECT_FALSE(off.enabled());
  off.Store("p", key, {7, "payload"});
  EXPECT_FALSE(off.Find("p", key));
}

TEST(GlProgramCache, ProgramNamesBecomeDistinctFilesInsideTheFolder) {
  testing::TempFolder dir("programs");
  const GlProgramCache cache(dir.path(), kDriver);
  const auto a = cache.FileOf("mesh PRELIT VERTEX_COLOR gl"), b = cache.FileOf("mesh PRELIT VERTEX_COLOR es");
  EXPECT_NE(a, b);
  EXPECT_EQ(a.parent_path(), dir.path());
  // Joined to the folder unchanged, "../up gl" would name a file beside it.
  EXPECT_EQ(cache.FileOf("../up gl").parent_path(), dir.path()) << "no name leaves the folder";
}

}  // namespace
}  // namespace engine

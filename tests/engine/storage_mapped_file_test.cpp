/*
 * Checks that mapped memory matches a file's bytes, that a path which cannot be mapped gives an
 * error naming it, and that a font is usable after loading while a file with other content is
 * refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/storage/mapped_file.h"
#include "engine/text/font.h"
#include "storage_temp_folder.h"

namespace engine {
namespace {

// Binary mode keeps the bytes unchanged. The unnamed stream is closed at the end of the statement,
// so the file is complete on return.
void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

TEST(MappedFile, MapsTheWholeFileByteForByte) {
  testing::TempFolder dir("mapped");
  // The length of 14 takes in the NUL in the middle and the one that ends the literal, so a
  // mapping treated as a C string would come out short.
  const std::string bytes("ttf\0\x01\xff tables", 14);
  WriteBytes(dir / "face.ttf", bytes);
  WriteBytes(dir / "empty.ttf", "");

  auto file = MappedFile::Open(dir / "face.ttf");
  ASSERT_TRUE(file);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file->data()), file->size()), bytes);
  auto empty = MappedFile::Open(dir / "empty.ttf");
  ASSERT_TRUE(empty) << "an empty file is still a file";
  EXPECT_EQ(empty->size(), 0u);
}

TEST(MappedFile, WhatCannotBeMappedSaysWhyAndWhere) {
  testing::TempFolder dir("mapped");
  struct Case {
    const char* what;
    std::filesystem::path path;
  };
  // The folder exists but is no regular file, so existence alone must not count as success.
  for (const Case& c : {Case{"missing file", dir / "none.ttf"}, Case{"folder", dir.path()}}) {
    std::string error;
    EXPECT_FALSE(MappedFile::Open(c.path, &error)) << c.what;
    EXPECT_NE(error.find(c.path.string()), std::string::npos) << c.what << ": " << error;
  }
}

// A face reads its tables from the mapped file long after loading; a file that is no font is refused.
TEST(MappedFile, AFontReadsFromItsMappedFileAndRefusesOneThatIsNone) {
  Font& face = Font::Get();
  ASSERT_TRUE(face.valid());
  EXPECT_TRUE(face.HasGlyph(U'W'));
  // Different widths show that real metrics are read, not one fallback value for all glyphs.
  EXPECT_GT(face.Advance(U'W', 10), face.Advance(U'i', 10));
  testing::TempFolder dir("mapped");
  WriteBytes(dir / "bad.ttf", "not a font at all");
  EXPECT_FALSE(Font::Load((dir / "bad.ttf").string()));
}

}  // namespace
}  // namespace engine

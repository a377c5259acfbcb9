/*
 * Checks a log that keeps one JSON record per line: appending, reopening, rotating by size,
 * cutting off a half-written ending and reading past bad lines. Records go in through Append and
 * come back through ReadRecords or, where the exact bytes matter, through ReadFile.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/log.h"
#include "engine/storage/json_lines_log.h"
#include "engine/storage/read_file.h"
#include "storage_temp_folder.h"

namespace engine {
namespace {

using nlohmann::json;
using testing::TempFolder;

TEST(JsonLinesLogTest, AppendsOneRecordPerLineAcrossReopening) {
  TempFolder dir("jsonl");
  const auto file = dir / "events.jsonl";
  {
    JsonLinesLog log(file);
    ASSERT_TRUE(log.Append({{"event", "level_start"}, {"level", 1}}));
    // JSON escapes the newline inside the value, so this record still takes up a single line.
    ASSERT_TRUE(log.Append({{"event", "multi\nline"}}));
  }
  JsonLinesLog log(file);
  ASSERT_TRUE(log.Append({{"event", "level_complete"}}));

  const auto records = JsonLinesLog::ReadRecords(file);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]["level"], 1);
  EXPECT_EQ(records[1]["event"], "multi\nline");
  EXPECT_EQ(records[2]["event"], "level_complete");
}

TEST(JsonLinesLogTest, RotatesBeforeARecordWouldPassTheLimit) {
  TempFolder dir("jsonl");
  const auto file = dir / "events.jsonl";
  const json record = {{"n", 0}, {"pad", std::string(40, 'x')}};
  // One is added for the newline. With n a single digit all records have the same length, so the
  // limit below is exactly three lines.
  const size_t lineSize = record.dump().size() + 1;
  JsonLinesLog log(file, lineSize * 3);

  // Records 0 to 2 fill the file to the limit. Record 3 would pass it, so the file is rotated
  // first, and 3 and 4 go into a new one.
  for (int n = 0; n < 5; ++n) ASSERT_TRUE(log.Append({{"n", n}, {"pad", std::string(40, 'x')}}));

  const auto rotated = JsonLinesLog::ReadRecords(log.RotatedPath());
  const auto current = JsonLinesLog::ReadRecords(file);
  ASSERT_EQ(rotated.size(), 3u);
  ASSERT_EQ(current.size(), 2u);
  EXPECT_EQ(rotated[0]["n"], 0);
  EXPECT_EQ(current[0]["n"], 3);
  EXPECT_LE(std::filesystem::file_size(file), lineSize * 3);
}

TEST(JsonLinesLogTest, CutsATornLastRecordWhenOpening) {
  TempFolder dir("jsonl");
  const auto file = dir / "events.jsonl";
  std::ofstream(file) << "{\"n\":1}\n{\"n\":2}\n{\"n\":";  // a crash in the middle of record 3

  // Set up before the log is opened, so that a message logged while opening is caught as well.
  LogCapture capture;
  JsonLinesLog log(file);
  ASSERT_TRUE(log.Append({{"n", 3}}));

  // The remains of the third line are gone; otherwise the new record would be glued to them and
  // both would be unreadable.
  EXPECT_EQ(ReadFile(file), "{\"n\":1}\n{\"n\":2}\n{\"n\":3}\n");
  EXPECT_TRUE(capture.Contains("torn record"));
}

TEST(JsonLinesLogTest, ReadingSkipsLinesThatAreNotJson) {
  TempFolder dir("jsonl");
  const auto file = dir / "events.jsonl";
  std::ofstream(file) << "{\"n\":1}\ngarbage\n\n{\"n\":2}\n";
  LogCapture capture;
  const auto records = JsonLinesLog::ReadRecords(file);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1]["n"], 2);
  EXPECT_TRUE(capture.Contains("events.jsonl:2"));
}

TEST(JsonLinesLogTest, ReportsAFileThatCannotBeOpened) {
  TempFolder dir("jsonl");
  // A folder in the file's place makes opening fail; the caller learns of it from the result of
  // Append.
  std::filesystem::create_directories(dir / "events.jsonl");
  JsonLinesLog log(dir / "events.jsonl");
  const WriteResult result = log.Append({{"n", 1}});
  EXPECT_FALSE(result);
  EXPECT_NE(result.error.find("events.jsonl"), std::string::npos);
}

}  // namespace
}  // namespace engine

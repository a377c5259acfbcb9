/*
 * Checks the parser that turns a script's text into steps, one for each line that isn't blank or a
 * comment. Good lines are compared field by field; bad ones must fail with the file name, the line
 * number and the fault. The last test covers loading from a path that can't be read.
 */
#include <gtest/gtest.h>

#include "engine/testing/script.h"

namespace engine {
namespace {

using Kind = ScriptStep::Kind;

TEST(ScriptParseTest, GoodLines) {
  struct Case {
    const char* line;
    Kind kind;
    double seconds;
    std::string argument;
  };
  // Space around a step is dropped, as is the carriage return of a Windows line ending, but spaces
  // inside an argument stay. A "#" starts a comment only at the beginning of a line; after "text"
  // it is part of what gets typed.
  const Case cases[] = {
      {"wait 1.5", Kind::Wait, 1.5, ""},
      {"  wait\t0 ", Kind::Wait, 0, ""},
      {"tap StartButton", Kind::Tap, 0, "StartButton"},
      {"tap Start Button (1)", Kind::Tap, 0, "Start Button (1)"},
      {"text hello world", Kind::Text, 0, "hello world"},
      {"text 42 # not a comment", Kind::Text, 0, "42 # not a comment"},
      {"screenshot out/shot one.png", Kind::Screenshot, 0, "out/shot one.png"},
      {"quit\r", Kind::Quit, 0, ""},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    ASSERT_TRUE(ParseScript(c.line, "s.txt", script, error)) << c.line << ": " << error;
    ASSERT_EQ(script.steps.size(), 1u) << c.line;
    const ScriptStep& step = script.steps[0];
    EXPECT_EQ(step.kind, c.kind) << c.line;
    // Seconds and argument are compared for every kind, so a step that doesn't use one must leave
    // it at zero or empty.
    EXPECT_EQ(step.seconds, c.seconds) << c.line;
    EXPECT_EQ(step.argument, c.argument) << c.line;
  }
}

TEST(ScriptParseTest, DragAndKeyCarryTheirValues) {
  Script script;
  std::string error;
  ASSERT_TRUE(
      ParseScript("drag 10 20.5 -30 400 0.25\nkey space\nkey 7\nkey Enter\nkey f11", "s.txt", script, error))
      << error;
  ASSERT_EQ(script.steps.size(), 5u);
  // The numbers are the start point, the end point and then the duration. Coordinates may be
  // negative; a duration may not.
  EXPECT_EQ(script.steps[0].from, Vector2(10, 20.5f));
  EXPECT_EQ(script.steps[0].to, Vector2(-30, 400));
  EXPECT_EQ(script.steps[0].seconds, 0.25);
  EXPECT_EQ(script.steps[1].key, KeyCode::Space);
  // A bare digit means the key in the number row, and "Enter" is accepted for Return.
  EXPECT_EQ(script.steps[2].key, KeyCode::Alpha7);
  EXPECT_EQ(script.steps[3].key, KeyCode::Return);
  EXPECT_EQ(script.steps[4].key, KeyCode::F11);
}

TEST(ScriptParseTest, BlankLinesAndCommentsAreSkippedButCounted) {
  Script script;
  std::string error;
  ASSERT_TRUE(ParseScript("# start\n\n   \nwait 1\n  # indented comment\ntap Go\n", "s.txt", script, error))
      << error;
  ASSERT_EQ(script.steps.size(), 2u);
  EXPECT_EQ(script.steps[0].line, 4);
  EXPECT_EQ(script.steps[1].line, 6);
}

TEST(ScriptParseTest, BadLineNamesFileLineAndFault) {
  struct Case {
    const char* line;
    const char* fragment;
  };
  // Step words are case-sensitive, so "Wait" is unknown. "nan" has a row of its own because common
  // number parsers accept it, and a check for negative values alone would let it through.
  const Case cases[] = {
      {"jump 3", "unknown step \"jump\""},
      {"Wait 1", "unknown step \"Wait\""},
      {"wait", "wait needs one number"},
      {"wait 1 2", "wait needs one number"},
      {"wait soon", "\"soon\" is not a number of seconds"},
      {"wait -1", "seconds must not be negative"},
      {"wait nan", "\"nan\" is not a number of seconds"},
      {"tap", "tap needs an object name"},
      {"drag 1 2 3 4", "drag needs five numbers: drag X1 Y1 X2 Y2 SECONDS"},
      {"drag 1 2 x 4 1", "\"x\" is not a number"},
      {"drag 1 2 3 4 -0.5", "seconds must not be negative"},
      {"key", "key needs one key name"},
      {"key Hyper", "unknown key \"Hyper\""},
      {"key a b", "key needs one key name"},
      {"text", "text needs a string to type"},
      {"screenshot   ", "screenshot needs a file name"},
      {"quit now", "quit takes no arguments"},
  };
  for (const Case& c : cases) {
    Script script;
    std::string error;
    EXPECT_FALSE(ParseScript(std::string("wait 1\n") + c.line, "play.txt", script, error)) << c.line;
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // error begins with the file and line.
    EXPECT_EQ(error.rfind("play.txt:2: ", 0), 0u) << error;
    EXPECT_NE(error.find(c.fragment), std::string::npos) << "line \"" << c.line << "\" gave: " << error;
  }
}

TEST(ScriptParseTest, MissingFileIsAnError) {
  Script script;
  std::string error;
  EXPECT_FALSE(LoadScript("/nonexistent/dir/steps.txt", script, error));
  EXPECT_NE(error.find("cannot read script /nonexistent/dir/steps.txt"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine

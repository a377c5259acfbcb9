/*
 * Drives a text input field through injected taps, text and keys, and checks the text, caret,
 * focus and events that come out. Input is only queued by the helpers, so each one runs at least
 * one frame before the test looks at the result. A tap on the field has to come first, because
 * typing goes to the focused field alone. The listeners set up by the fixture record every change
 * and every end of edit in order.
 */
#include "engine/input/key_code.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "ui_test_fixture.h"

namespace engine {
namespace {

// Screen centre, where the 600 by 200 field lies: it covers x 240 to 840 and y 860 to 1060.
constexpr Vector2 kField{540, 960};

class UiInputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    Canvas* canvas = MakeCanvas();
    Image* background = MakeImage("Field", canvas, {0, 0}, {600, 200});
    text = MakeRect("Text", background, {0.5f, 0.5f}, {0, 0}, {580, 180})->gameObject().AddComponent<Text>();
    text->fontSize = 40;
    text->raycastTarget = false;
    placeholder = MakeRect("Placeholder", background, {0.5f, 0.5f}, {0, 0}, {580, 180})->gameObject().AddComponent<Text>();
    placeholder->text = "Select issue";
    field = background->gameObject().AddComponent<InputField>();
    field->textComponent = Ref<Text>(text);
    field->placeholder = Ref<Graphic>(placeholder);
    field->onValueChanged.AddListener([this](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.AddListener([this](const std::string& s) { ends.push_back(s); });
    Frame();
  }
  void Type(const std::string& s) {
    input().InjectText(s);
    Frame();
  }
  // Press and release get a frame each, so a second call with the same key counts as a new press.
  void Key(KeyCode key) {
    input().InjectKey(key, true);
    Frame();
    input().InjectKey(key, false);
    Frame();
  }

  Text* text = nullptr;
  Text* placeholder = nullptr;
  InputField* field = nullptr;
  std::vector<std::string> changes, ends;
};

TEST_F(UiInputFieldTest, TypingNeedsFocusAndShowsInTheText) {
  Type("ignored");
  EXPECT_EQ(field->text(), "");
  Tap(kField);
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), &field->gameObject());
  Type("Hi");
  Type(" there");
  EXPECT_EQ(field->text(), "Hi there");
  EXPECT_EQ(text->text, "Hi there");
  EXPECT_FALSE(placeholder->enabled());
  // The change event fires once per character, even when several arrive in one injected string.
  EXPECT_EQ(changes, (std::vector<std::string>{"H", "Hi", "Hi ", "Hi t", "Hi th", "Hi the", "Hi ther", "Hi there"}));
  EXPECT_EQ(field->caretPosition(), 8);
}

TEST_F(UiInputFieldTest, BackspaceDeletesBeforeTheCaretByCharacter) {
  Tap(kField);
  // The ü and the ß take two bytes each in UTF-8. Deleting a byte instead of a character would
  // leave broken text behind.
  Type("Grüße");
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "Grüß");
  // A backspace that arrives as a text character deletes just as the key does.
  Type("\b\b");
  EXPECT_EQ(field->text(), "Gr");
  // The caret moves from 2 to 1, so the next backspace removes the G and leaves the caret at 0.
  Key(KeyCode::LeftArrow);
  Key(KeyCode::Backspace);
  EXPECT_EQ(field->text(), "r");
  Key(KeyCode::Backspace);  // at the start: nothing
  EXPECT_EQ(field->text(), "r");
  Key(KeyCode::RightArrow);
  // The first backspace removes the r, the second finds nothing left and must do no harm.
  Type("\b\b");
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(placeholder->enabled());
}

TEST_F(UiInputFieldTest, CharacterLimitCountsCharacters) {
  field->characterLimit = 4;
  Tap(kField);
  // The euro sign is three bytes, so the four characters kept here are six bytes long.
  Type("ab€de");
  EXPECT_EQ(field->text(), "ab€d");
  // Text set from code obeys the same limit, and the listeners get the shortened text.
  field->SetText("123456");
  EXPECT_EQ(field->text(), "1234");
  EXPECT_EQ(changes.back(), "1234");
}

TEST_F(UiInputFieldTest, ReturnEndsASingleLineEditAndBreaksAMultiLineOne) {
  Tap(kField);
  // The line break ends the edit in the middle of the injected string, so the rest of it is
  // dropped.
  Type("one\ntwo");
  EXPECT_EQ(field->text(), "one");
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"one"}));

  field->lineType = InputField::LineType::MultiLineNewline;
  field->SetText("");
  Tap(kField);
  // A line break inside the text and the Return key both insert a newline here, which gives three
  // lines.
  Type("one\ntwo");
  Key(KeyCode::Return);
  Type("three");
  EXPECT_EQ(field->text(), "one\ntwo\nthree");
  EXPECT_TRUE(field->isFocused());
  EXPECT_TRUE(text->wrap);
  Frame();
  EXPECT_EQ(text->layout().lines.size(), 3u);
}

TEST_F(UiInputFieldTest, PressElsewhereOrEscapeEndsTheEdit) {
  Tap(kField);
  Type("abc");
  // Well outside the field, with nothing else there to select.
  Tap({100, 100});
  EXPECT_FALSE(field->isFocused());
  EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
  EXPECT_EQ(EventSystem::currentSelectedGameObject(), nullptr);
  Type("x");
  EXPECT_EQ(field->text(), "abc");

  Tap(kField);
  Key(KeyCode::Escape);
  EXPECT_FALSE(field->isFocused());
  // Ending an edit reports even when the text did not change.
  EXPECT_EQ(ends.size(), 2u);
}

TEST_F(UiInputFieldTest, PressPlacesTheCaretAndTheCaretFollowsIt) {
  field->SetText("abcdef");
  Frame();
  // The text rect starts 290 units left of the centre; press just right of its start.
  Tap(kField + Vector2(-289, 0));
  ASSERT_TRUE(field->isFocused());
  EXPECT_EQ(field->caretPosition(), 0);
  Type("X");
  EXPECT_EQ(field->text(), "Xabcdef");

  // Still inside the text rect, which ends 290 units right of the centre. The caret goes behind
  // all seven characters.
  Tap(kField + Vector2(280, 0));  // right of the last letter
  EXPECT_EQ(field->caretPosition(), 7);
  // The caret is a child object of the text, so its screen position can be compared before and
  // after the move.
  Transform* caret = text->transform().Find("Caret");
  ASSERT_NE(caret, nullptr);
  const float caretX = caret->position().x;
  Key(KeyCode::LeftArrow);
  EXPECT_EQ(field->caretPosition(), 6);
  EXPECT_LT(caret->position().x, caretX);
}

TEST_F(UiInputFieldTest, LockedFieldDoesNotFocus) {
  field->interactable = false;
  Tap(kField);
  EXPECT_FALSE(field->isFocused());
}

}  // namespace
}  // namespace engine

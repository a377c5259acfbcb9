/*
 * Edits a string held in two forms: chars_, which the caret indexes by character, and text_, its
 * UTF-8 encoding. While focused, Update first checks that the field is still selected and
 * interactable, then looks for presses elsewhere, then applies typing, and RefreshVisuals copies
 * the result to the text, placeholder and caret. Focus goes along with the EventSystem's
 * selection. Listeners are invoked only once both forms and the caret agree again.
 */
#include "engine/ui/input_field.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/field_visitor.h"
#include "engine/input/input.h"
#include "engine/input/pointer_dispatcher.h"
#include "engine/scene/game_object.h"
#include "engine/text/utf8.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/text.h"

namespace engine {

void InputField::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("textComponent", textComponent);
  v.Field("placeholder", placeholder);
  v.Field("characterLimit", characterLimit);
  v.Field("lineType", lineType);
  v.Field("caretColor", caretColor);
  v.Field("caretWidth", caretWidth);
  v.Field("caretBlinkRate", caretBlinkRate);
  // The visitor works on a copy, so a new value passes through Assign's filters, without an event.
  // The limit and line type are visited earlier and therefore already apply to it.
  std::string t = text_;
  v.Field("text", t);
  if (t != text_) Assign(t, false);
}

void InputField::Awake() {
  Selectable::Awake();
  if (!textComponent) textComponent = Ref<Text>(GetComponentInChildren<Text>(true));
}

bool InputField::isFocused() const { return focused_; }

void InputField::SetText(const std::string& text) { Assign(text, true); }
void InputField::SetTextWithoutNotify(const std::string& text) { Assign(text, false); }

void InputField::Assign(const std::string& text, bool notify) {
  std::u32string chars = DecodeUtf8(text);
  // Line breaks go before the limit is counted: with a limit of 3, "a\nbcd" becomes "abc".
  if (lineType == LineType::SingleLine) std::erase_if(chars, [](char32_t c) { return c == U'\n' || c == U'\r'; });
  if (characterLimit > 0 && int(chars.size()) > characterLimit) chars.resize(size_t(characterLimit));
  const std::string encoded = EncodeUtf8(chars);
  const bool changed = encoded != text_;
  chars_ = std::move(chars);
  text_ = encoded;
  // Shorter text pulls the caret back to its end; longer text leaves it where it was.
  caret_ = std::min(caret_, int(chars_.size()));
  RefreshVisuals();
  if (changed && notify) onValueChanged.Invoke(text_);
}

void InputField::SetCaretPosition(int position) {
  caret_ = std::clamp(position, 0, int(chars_.size()));
  blinkStart_ = Runtime::Current().time().unscaledTime();
  RefreshVisuals();
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  // Only a fresh focus moves the caret to the end; activating a focused field again keeps its
  // place.
  if (!focused_) caret_ = int(chars_.size());
  focused_ = true;
  EventSystem::SetSelectedGameObject(&gameObject());
  blinkStart_ = Runtime::Current().time().unscaledTime();
  RefreshVisuals();
}

void InputField::DeactivateInputField() {
  // Together with clearing the flag before anything else is called, this lets onEndEdit fire once
  // per focus, even if a listener calls back in here.
  if (!focused_) return;
  focused_ = false;
  if (EventSystem::currentSelectedGameObject() == &gameObject()) EventSystem::SetSelectedGameObject(nullptr);
  RefreshVisuals();
  onEndEdit.Invoke(text_);
}

// Closing the screen drops the focus quietly: the edit was not ended by the player, and at
// teardown the listeners may be gone already.
void InputField::OnDisable() {
  Selectable::OnDisable();
  if (!focused_) return;
  focused_ = false;
  if (EventSystem::currentSelectedGameObject() == &gameObject()) EventSystem::SetSelectedGameObject(nullptr);
  RefreshVisuals();
}

void InputField::OnPointerDown(const PointerEventData& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  // Focus comes first, so a press still activates the field when no caret position can be worked
  // out below.
  ActivateInputField();
  Text* t = textComponent.get();
  if (!t) return;
  Vector2 local;
  RectTransform& rt = t->rectTransform();
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, e.position, nullptr, local)) return;
  const Rect r = rt.rect();
  // Uses the same layout settings as RefreshVisuals, so the index found matches the text on
  // screen.
  const TextLayout layout = LayoutText(text_, t->Settings(CanvasScale()), {r.width, r.height});
  SetCaretPosition(layout.NearestCaretIndex(local - Vector2(r.x, r.y)));
}

void InputField::Update() {
  if (!focused_) {
    // Also runs without focus, so changes to public fields such as lineType reach the text
    // component.
    RefreshVisuals();
    return;
  }
  if (EventSystem::currentSelectedGameObject() != &gameObject() || !IsInteractable()) {
    DeactivateInputField();
    return;
  }
  HandlePressElsewhere();
  // The press check may just have ended the edit; typing from the same frame is then ignored.
  if (focused_) HandleTyping();
  RefreshVisuals();
}

void InputField::HandlePressElsewhere() {
  const Input& input = Input::Current();
  for (int i = 0; i < input.touchCount(); ++i) {
    const Touch& touch = input.GetTouch(i);
    // Only a touch that begins now can end the edit, so dragging out of the field keeps the focus.
    if (touch.phase != TouchPhase::Began) continue;
    const std::optional<PointerHit> hit = PointerDispatcher::Current().Raycast(touch.position);
    if (!hit || hit->object != &gameObject()) {
      DeactivateInputField();
      return;
    }
  }
}

void InputField::HandleTyping() {
  const Input& input = Input::Current();
  bool submit = false;
  // Shared by the return character and the Return key. It only marks the submit, leaving the field
  // focused while input is still being read.
  auto onReturn = [&] {
    if (lineType == LineType::MultiLineNewline)
      Insert(U'\n');
    else
      submit = true;
  };
  for (char32_t c : DecodeUtf8(input.inputString())) {
    if (submit) break;  // what follows a submitting return is not part of this edit
    if (c == U'\b') {
      Backspace();
    } else if (c == U'\n' || c == U'\r') {
      onReturn();
    } else if (c >= 0x20 && c != 0x7F) {
      Insert(c);
    }
  }
  if (input.GetKeyDown(KeyCode::Backspace)) Backspace();
  if (input.GetKeyDown(KeyCode::Return)) onReturn();
  // No bounds check is needed at either end, as SetCaretPosition clamps.
  if (input.GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(caret_ - 1);
  if (input.GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(caret_ + 1);
  // Ending comes last, so onEndEdit receives what was typed earlier in the frame: "ab\r" on a
  // single line ends with "ab".
  if (submit || input.GetKeyDown(KeyCode::Escape)) DeactivateInputField();
}

void InputField::Insert(char32_t c) {
  // At the limit the character is dropped without moving the caret or raising an event.
  if (characterLimit > 0 && int(chars_.size()) >= characterLimit) return;
  chars_.insert(chars_.begin() + caret_, c);
  ++caret_;
  text_ = EncodeUtf8(chars_);
  blinkStart_ = Runtime::Current().time().unscaledTime();
  onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
  if (caret_ == 0) return;
  // Removes the character before the caret: at 2 in "abc" this takes "b" and leaves the caret at
  // 1.
  chars_.erase(chars_.begin() + caret_ - 1);
  --caret_;
  text_ = EncodeUtf8(chars_);
  blinkStart_ = Runtime::Current().time().unscaledTime();
  onValueChanged.Invoke(text_);
}

float InputField::CanvasScale() const {
  const Canvas* canvas = GetComponentInParent<Canvas>();
  return canvas ? canvas->scaleFactor() : 1;
}

Image* InputField::Caret() {
  // The caret object is made on first need and reused afterwards.
  if (Image* existing = caretImage_.get()) return existing;
  Text* t = textComponent.get();
  if (!t) return nullptr;
  RectTransform* rt = CreateUIObject("Caret", &t->transform());
  rt->SetAnchors({0, 0}, {0, 0});
  // With the anchor at the text's lower left and the pivot at the caret's bottom middle, the
  // anchored position is where the caret's foot stands.
  rt->SetPivot({0.5f, 0});
  Image* image = rt->gameObject().AddComponent<Image>();
  // Otherwise the caret could catch presses meant for the field.
  image->raycastTarget = false;
  caretImage_ = Ref<Image>(image);
  return image;
}

void InputField::RefreshVisuals() {
  Text* t = textComponent.get();
  if (!t) return;
  t->text = text_;
  // Typed markup has to show as plain characters.
  t->richText = false;
  t->wrap = lineType == LineType::MultiLineNewline;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
  if (!focused_) {
    if (Image* caret = caretImage_.get()) caret->SetEnabled(false);
    return;
  }
  Image* caret = Caret();
  if (!caret) return;
  const double elapsed = Runtime::Current().time().unscaledTime() - blinkStart_;
  const double period = caretBlinkRate > 0 ? 1.0 / caretBlinkRate : 0;
  // Lit for the first half of each period: 0.85 blinks per second give about 1.18 seconds, 0.59 of
  // them lit. Edits and caret moves restart the period, so the caret stays visible while typing; a
  // rate of 0 or less keeps it steady.
  caret->SetEnabled(period <= 0 || std::fmod(elapsed, period) < period * 0.5);
  caret->color = caretColor;
  const Rect r = t->rectTransform().rect();
  const TextLayout layout = LayoutText(text_, t->Settings(CanvasScale()), {r.width, r.height});
  const Vector2 at = layout.CaretPosition(caret_);
  RectTransform& crt = caret->rectTransform();
  // Descent is signed: with ascent 12 and descent -4 the caret starts 4 below at.y and is 16 high.
  crt.SetAnchoredPosition({at.x, at.y + layout.descent});
  crt.SetSizeDelta({caretWidth, layout.ascent - layout.descent});
}

}  // namespace engine

#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Graphic;
class Image;
class Text;

// Editable text. A press focuses it and puts the caret where the press was; typing comes from
// Input's inputString (backspace as '\b' or the Backspace key, return as '\n', '\r' or the
// Return key); return ends a single-line edit and breaks the line of a multi-line one. A press
// elsewhere, Escape or another selection ends the edit with onEndEdit; disabling the field drops
// the focus without it. The character limit counts
// characters, not bytes; 0 means none.
class InputField : public Selectable {
 public:
  enum class LineType { SingleLine = 0, MultiLineNewline = 1 };

  void Reflect(FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerDown(const PointerEventData& e) override;

  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // shown while the text is empty
  int characterLimit = 0;
  LineType lineType = LineType::SingleLine;
  Color caretColor{0.2f, 0.2f, 0.2f, 1};
  float caretWidth = 3;
  float caretBlinkRate = 0.85f;  // blinks per second

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);

  bool isFocused() const;
  void ActivateInputField();
  void DeactivateInputField();
  // In characters from the start of the text.
  int caretPosition() const { return caret_; }
  void SetCaretPosition(int position);

 private:
  void Assign(const std::string& text, bool notify);
  void Insert(char32_t c);
  void Backspace();
  void HandleTyping();
  void HandlePressElsewhere();
  void RefreshVisuals();
  Image* Caret();
  float CanvasScale() const;

  std::string text_;
  std::u32string chars_;
  int caret_ = 0;
  bool focused_ = false;
  double blinkStart_ = 0;
  Ref<Image> caretImage_;
};

}  // namespace engine

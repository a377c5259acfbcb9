#pragma once

#include <string>

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

// A UI text: DejaVu Sans at a size in canvas units, laid out in the rect (see LayoutText).
class Text : public Graphic {
 public:
  void Reflect(FieldVisitor& v) override;

  std::string text;
  FontStyle fontStyle = FontStyle::Normal;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // off: lines run past the rect's sides
  float lineSpacing = 1;
  bool richText = true;
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;

  // The layout of the last build (carets of input fields read it).
  const TextLayout& layout() const { return layout_; }
  // Size the text needs unwrapped at its font size.
  Vector2 preferredSize() const;
  TextSettings Settings(float pixelsPerUnit) const;

  const Texture* mainTexture() const override;

 protected:
  void Populate(UIMesh& mesh, const Rect& rect, float pixelsPerUnit) override;
  bool Changed() const override;
  bool UsesPixelScale() const override { return true; }

 private:
  struct State {
    std::string text;
    FontStyle fontStyle;
    int fontSize;
    TextAnchor alignment;
    bool wrap;
    float lineSpacing;
    bool richText;
    bool bestFit;
    int minSize, maxSize;
    bool operator==(const State&) const = default;
  };
  State Current() const;
  State built_{};
  TextLayout layout_;
};

}  // namespace engine

#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/DisplayObjectContainer.h"
#include "platform/Image.h"

namespace platform {

// A box of text drawn with the packaged fonts into a picture and shown as an image. The text
// is drawn again only after the text or its format changed, when the field is next drawn or
// measured. Every script the game's languages use shows its own letters: glyphs the main font
// lacks come from the fallback font.
class TextField : public DisplayObjectContainer {
 public:
  enum class HAlign { Left, Center, Right };
  enum class VAlign { Top, Center, Bottom };
  // Which sides of the box follow the text; a width that follows the text never wraps.
  enum class AutoSize { None, Horizontal, Vertical, BothDirections };

  TextField(double width, double height, std::string text = "", double fontSize = 12,
            std::uint32_t color = 0x000000, bool bold = false);

  const std::string& text() const { return text_; }
  void setText(std::string text);
  double fontSize() const { return fontSize_; }
  void setFontSize(double size);
  std::uint32_t color() const { return color_; }
  void setColor(std::uint32_t rgb);
  bool bold() const { return bold_; }
  void setBold(bool bold);
  HAlign hAlign() const { return hAlign_; }
  void setHAlign(HAlign align);
  VAlign vAlign() const { return vAlign_; }
  void setVAlign(VAlign align);
  AutoSize autoSize() const { return autoSize_; }
  void setAutoSize(AutoSize autoSize);
  // Long lines break at spaces (and between Chinese letters) to fit the box's width.
  bool wordWrap() const { return wordWrap_; }
  void setWordWrap(bool wrap);

  // The box, in the field's own space; with auto size, as the text makes it.
  double fieldWidth() const;
  double fieldHeight() const;
  // Changes the box without scaling the field.
  void setFieldSize(double width, double height);
  // The area the drawn text covers, in the field's own space; empty without text.
  Rectangle textBounds() const;
  // The drawn text; empty without text or fonts.
  const Texture& texture() const;

  // The whole box takes touches, not just the letters.
  DisplayObject* hitTest(Point local) override;
  void render(Painter& painter) const override;
  // One line, with the text; the image inside is not listed.
  void drawTree(std::string& out, int depth = 0) const override;
  const char* typeName() const override { return "TextField"; }

 protected:
  Rectangle boundsIn(const Matrix& toTarget) const override;
  void describe(std::string& out) const override;

 private:
  void invalidate() { dirty_ = true; }
  // Draws the text again when something changed since the last time.
  void update() const;
  void placeImage(double blockWidth, double blockHeight) const;
  int pixelSize() const;

  std::string text_;
  double fontSize_;
  std::uint32_t color_;
  bool bold_;
  HAlign hAlign_ = HAlign::Center;
  VAlign vAlign_ = VAlign::Center;
  AutoSize autoSize_ = AutoSize::None;
  bool wordWrap_ = true;
  double boxWidth_;
  double boxHeight_;
  std::shared_ptr<Image> image_;

  // Filled in by update().
  mutable bool dirty_ = true;
  mutable double width_ = 0;
  mutable double height_ = 0;
  mutable Rectangle textBounds_;
};

}  // namespace platform

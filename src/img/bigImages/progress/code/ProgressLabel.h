#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/DisplayObject.h"

namespace img::bigImages::progress::code {

// The text field of the loading panel: a box of text in one colour. It keeps the text and its
// box for whoever draws or reads it; the platform has no font renderer to draw it with yet.
class ProgressLabel : public platform::DisplayObject {
 public:
  ProgressLabel(double width, double height, std::string text, std::uint32_t color);

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  std::uint32_t color() const { return color_; }

  platform::Rectangle localBounds() const override { return {0, 0, width_, height_}; }
  const char* typeName() const override { return "ProgressLabel"; }

 protected:
  void describe(std::string& out) const override;

 private:
  double width_;
  double height_;
  std::string text_;
  std::uint32_t color_;
};

}  // namespace img::bigImages::progress::code

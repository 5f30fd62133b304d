#include "img/bigImages/progress/code/ProgressLabel.h"

namespace img::bigImages::progress::code {

ProgressLabel::ProgressLabel(double width, double height, std::string text, std::uint32_t color)
    : width_(width), height_(height), text_(std::move(text)), color_(color) {}

void ProgressLabel::describe(std::string& out) const {
  DisplayObject::describe(out);
  out += " \"" + text_ + "\"";
}

}  // namespace img::bigImages::progress::code

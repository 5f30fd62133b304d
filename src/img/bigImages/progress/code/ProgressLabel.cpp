/*
 * Passes the box, text and colour straight to the text field; only the 12 between them is fixed
 * here.
 */
#include "img/bigImages/progress/code/ProgressLabel.h"

#include <utility>

namespace img::bigImages::progress::code {

ProgressLabel::ProgressLabel(double width, double height, std::string text, std::uint32_t color)
    : TextField(width, height, std::move(text), 12, color) {}

}  // namespace img::bigImages::progress::code

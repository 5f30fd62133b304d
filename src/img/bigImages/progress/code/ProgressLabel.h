#pragma once

#include <cstdint>
#include <string>

#include "platform/TextField.h"

namespace img::bigImages::progress::code {

// The text field of the loading panel: a box of text in one colour, with the text field's
// default font and size, so the loading messages are drawn over the otherwise empty screen.
class ProgressLabel : public platform::TextField {
 public:
  ProgressLabel(double width, double height, std::string text, std::uint32_t color);

  const char* typeName() const override { return "ProgressLabel"; }
};

}  // namespace img::bigImages::progress::code

#pragma once

#include <string>

#include "platform/Event.h"

namespace platform {

// Text typed while text input is on (Runtime::startTextInput), as UTF-8; sent on the stage.
class TextInputEvent : public Event {
 public:
  static constexpr const char* TEXT_INPUT = "textInput";

  explicit TextInputEvent(std::string text) : Event(TEXT_INPUT), text_(std::move(text)) {}

  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace platform

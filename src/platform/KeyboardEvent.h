#pragma once

#include <cstdint>
#include <string>

#include "platform/Event.h"

namespace platform {

// A key pressed or released, sent on the stage. Key codes are those of KeyCodes; a held key
// sends further key-downs as it repeats.
class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";

  KeyboardEvent(std::string type, std::uint32_t charCode, int keyCode, bool ctrlKey = false,
                bool altKey = false, bool shiftKey = false)
      : Event(std::move(type)),
        charCode_(charCode),
        keyCode_(keyCode),
        ctrlKey_(ctrlKey),
        altKey_(altKey),
        shiftKey_(shiftKey) {}

  // The character the key types, 0 when it types none.
  std::uint32_t charCode() const { return charCode_; }
  int keyCode() const { return keyCode_; }
  bool ctrlKey() const { return ctrlKey_; }
  bool altKey() const { return altKey_; }
  bool shiftKey() const { return shiftKey_; }

 private:
  std::uint32_t charCode_;
  int keyCode_;
  bool ctrlKey_;
  bool altKey_;
  bool shiftKey_;
};

}  // namespace platform

#pragma once

#include <cstdint>

namespace platform {

// Key codes as the game knows them (those of the Flash Keyboard class), and their translation
// from SDL's key symbols.
class KeyCodes {
 public:
  static constexpr int BACKSPACE = 8;
  static constexpr int TAB = 9;
  static constexpr int ENTER = 13;
  static constexpr int COMMAND = 15;
  static constexpr int SHIFT = 16;
  static constexpr int CONTROL = 17;
  static constexpr int ALTERNATE = 18;
  static constexpr int PAUSE = 19;
  static constexpr int CAPS_LOCK = 20;
  static constexpr int ESCAPE = 27;
  static constexpr int SPACE = 32;
  static constexpr int PAGE_UP = 33;
  static constexpr int PAGE_DOWN = 34;
  static constexpr int END = 35;
  static constexpr int HOME = 36;
  static constexpr int LEFT = 37;
  static constexpr int UP = 38;
  static constexpr int RIGHT = 39;
  static constexpr int DOWN = 40;
  static constexpr int INSERT = 45;
  static constexpr int DELETE = 46;
  static constexpr int NUMBER_0 = 48;  // to NUMBER_0 + 9
  static constexpr int A = 65;         // to A + 25
  static constexpr int NUMPAD_0 = 96;  // to NUMPAD_0 + 9
  static constexpr int NUMPAD_MULTIPLY = 106;
  static constexpr int NUMPAD_ADD = 107;
  static constexpr int NUMPAD_SUBTRACT = 109;
  static constexpr int NUMPAD_DECIMAL = 110;
  static constexpr int NUMPAD_DIVIDE = 111;
  static constexpr int F1 = 112;  // to F1 + 14
  static constexpr int NUM_LOCK = 144;
  static constexpr int SCROLL_LOCK = 145;
  static constexpr int SEMICOLON = 186;
  static constexpr int EQUAL = 187;
  static constexpr int COMMA = 188;
  static constexpr int MINUS = 189;
  static constexpr int PERIOD = 190;
  static constexpr int SLASH = 191;
  static constexpr int BACKQUOTE = 192;
  static constexpr int LEFTBRACKET = 219;
  static constexpr int BACKSLASH = 220;
  static constexpr int RIGHTBRACKET = 221;
  static constexpr int QUOTE = 222;
  // The phone's back key; no desktop key sends it.
  static constexpr int BACK = 16777238;

  // The key code of an SDL key symbol; the scan code stands in where the layout gives a
  // letter outside Latin (a Cyrillic layout still has an "A" key). 0 for keys without one.
  static int fromSdl(std::int32_t sdlKey, int sdlScancode);
  // The character a key types (upper case letters with Shift), 0 when it types none.
  static std::uint32_t charCode(std::int32_t sdlKey, bool shift);
};

}  // namespace platform

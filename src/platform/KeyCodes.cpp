/*
 * Turns SDL key symbols into the game's key codes and into typed characters, by offset arithmetic
 * over runs of neighbouring symbols and by switches for the rest. A key code is looked up among
 * the printable keys, then the special ones, then by scan code, and the first nonzero answer wins,
 * so 0 must keep meaning "no match" in each helper. The character lookup is separate: it reads
 * only the symbol and the Shift flag. Nothing here holds state.
 */
#include "platform/KeyCodes.h"

#include <SDL.h>

namespace platform {

namespace {

int fromPrintable(SDL_Keycode key) {
  // SDL's letter symbols are the lower-case ASCII letters in a row, so SDLK_c is 2 past SDLK_a and
  // gives 65 + 2 = 67.
  if (key >= SDLK_a && key <= SDLK_z) return KeyCodes::A + (key - SDLK_a);
  if (key >= SDLK_0 && key <= SDLK_9) return KeyCodes::NUMBER_0 + (key - SDLK_0);
  switch (key) {
    case SDLK_BACKSPACE:
      return KeyCodes::BACKSPACE;
    case SDLK_TAB:
      return KeyCodes::TAB;
    case SDLK_RETURN:
      return KeyCodes::ENTER;
    case SDLK_ESCAPE:
      return KeyCodes::ESCAPE;
    case SDLK_SPACE:
      return KeyCodes::SPACE;
    case SDLK_DELETE:
      return KeyCodes::DELETE;
    case SDLK_SEMICOLON:
      return KeyCodes::SEMICOLON;
    case SDLK_EQUALS:
      return KeyCodes::EQUAL;
    case SDLK_COMMA:
      return KeyCodes::COMMA;
    case SDLK_MINUS:
      return KeyCodes::MINUS;
    case SDLK_PERIOD:
      return KeyCodes::PERIOD;
    case SDLK_SLASH:
      return KeyCodes::SLASH;
    case SDLK_BACKQUOTE:
      return KeyCodes::BACKQUOTE;
    case SDLK_LEFTBRACKET:
      return KeyCodes::LEFTBRACKET;
    case SDLK_BACKSLASH:
      return KeyCodes::BACKSLASH;
    case SDLK_RIGHTBRACKET:
      return KeyCodes::RIGHTBRACKET;
    case SDLK_QUOTE:
      return KeyCodes::QUOTE;
    default:
      return 0;
  }
}

int fromSpecial(SDL_Keycode key) {
  if (key >= SDLK_F1 && key <= SDLK_F12) return KeyCodes::F1 + (key - SDLK_F1);
  // SDL does not number F13 straight after F12, so these keys need a range of their own; SDLK_F14
  // gives 112 + 12 + 1 = 125.
  if (key >= SDLK_F13 && key <= SDLK_F15) return KeyCodes::F1 + 12 + (key - SDLK_F13);
  // SDL puts keypad 0 after keypad 9, so only 1 to 9 form a run here and 0 has its own case below.
  // SDLK_KP_3 gives 96 + 1 + 2 = 99.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return KeyCodes::NUMPAD_0 + 1 + (key - SDLK_KP_1);
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return KeyCodes::SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return KeyCodes::CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return KeyCodes::ALTERNATE;
    case SDLK_LGUI:
    case SDLK_RGUI:
      return KeyCodes::COMMAND;
    case SDLK_PAUSE:
      return KeyCodes::PAUSE;
    case SDLK_CAPSLOCK:
      return KeyCodes::CAPS_LOCK;
    case SDLK_PAGEUP:
      return KeyCodes::PAGE_UP;
    case SDLK_PAGEDOWN:
      return KeyCodes::PAGE_DOWN;
    case SDLK_END:
      return KeyCodes::END;
    case SDLK_HOME:
      return KeyCodes::HOME;
    case SDLK_LEFT:
      return KeyCodes::LEFT;
    case SDLK_UP:
      return KeyCodes::UP;
    case SDLK_RIGHT:
      return KeyCodes::RIGHT;
    case SDLK_DOWN:
      return KeyCodes::DOWN;
    case SDLK_INSERT:
      return KeyCodes::INSERT;
    case SDLK_KP_0:
      return KeyCodes::NUMPAD_0;
    case SDLK_KP_MULTIPLY:
      return KeyCodes::NUMPAD_MULTIPLY;
    case SDLK_KP_PLUS:
      return KeyCodes::NUMPAD_ADD;
    case SDLK_KP_MINUS:
      return KeyCodes::NUMPAD_SUBTRACT;
    case SDLK_KP_PERIOD:
      return KeyCodes::NUMPAD_DECIMAL;
    case SDLK_KP_DIVIDE:
      return KeyCodes::NUMPAD_DIVIDE;
    // Flash sends the main Enter's code for the keypad's, so dialogs confirm with either.
    case SDLK_KP_ENTER:
      return KeyCodes::ENTER;
    case SDLK_NUMLOCKCLEAR:
      return KeyCodes::NUM_LOCK;
    case SDLK_SCROLLLOCK:
      return KeyCodes::SCROLL_LOCK;
    case SDLK_AC_BACK:
      return KeyCodes::BACK;
    default:
      return 0;
  }
}

int fromScancode(int scancode) {
  // A scan code names a position on the keyboard, labelled as on a US layout, whatever the layout
  // types there.
  if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
    return KeyCodes::A + (scancode - SDL_SCANCODE_A);
  return 0;
}

}  // namespace

int KeyCodes::fromSdl(std::int32_t sdlKey, int sdlScancode) {
  // The symbol goes before the position, so a Latin layout keeps its own letters: on AZERTY the
  // key at the US Q position sends SDLK_a and yields A, not Q.
  if (int code = fromPrintable(sdlKey)) return code;
  if (int code = fromSpecial(sdlKey)) return code;
  return fromScancode(sdlScancode);
}

std::uint32_t KeyCodes::charCode(std::int32_t sdlKey, bool shift) {
  if (sdlKey >= SDLK_a && sdlKey <= SDLK_z && shift) return std::uint32_t(sdlKey - SDLK_a + 'A');
  // SDL sets the mask bit on symbols that have no character and otherwise uses the character's own
  // value, so Return gives 13 here. Keypad keys carry the bit and are handled below.
  if (sdlKey > 0 && !(sdlKey & SDLK_SCANCODE_MASK)) return std::uint32_t(sdlKey);
  if (sdlKey == SDLK_KP_0) return '0';
  if (sdlKey >= SDLK_KP_1 && sdlKey <= SDLK_KP_9) return std::uint32_t('1' + (sdlKey - SDLK_KP_1));
  switch (sdlKey) {
    case SDLK_KP_MULTIPLY:
      return '*';
    case SDLK_KP_PLUS:
      return '+';
    case SDLK_KP_MINUS:
      return '-';
    case SDLK_KP_PERIOD:
      return '.';
    case SDLK_KP_DIVIDE:
      return '/';
    case SDLK_KP_ENTER:
      return '\r';
    default:
      return 0;
  }
}

}  // namespace platform

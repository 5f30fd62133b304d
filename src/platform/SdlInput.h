#pragma once

#include <cstdint>
#include <map>
#include <utility>

union SDL_Event;

namespace platform {

class Stage;
class TouchProcessor;

// Turns SDL's keyboard, text, mouse and finger events into keyboard and text events on the
// stage and into touches for the touch processor. The mouse is touch 0; each finger gets an id
// of its own while it is down. SDL's copies of one kind of pointer as the other are dropped, so
// that a tap is never handled twice. A turn of the wheel goes at once, as a WheelEvent, to the
// object under the pointer.
class SdlInput {
 public:
  SdlInput(Stage& stage, TouchProcessor& touches) : stage_(stage), touches_(touches) {}

  // False for events of other kinds. Finger positions arrive as fractions of the window size.
  bool handle(const SDL_Event& event, int windowWidth, int windowHeight);
  // The pointer left the window: a hovering mouse stops hovering.
  void mouseLeft();

  static constexpr int MOUSE_TOUCH_ID = 0;

 private:
  void key(const SDL_Event& event);
  void mouseMotion(const SDL_Event& event);
  void mouseButton(const SDL_Event& event);
  void wheel(const SDL_Event& event);
  void finger(const SDL_Event& event, int windowWidth, int windowHeight);

  Stage& stage_;
  TouchProcessor& touches_;
  bool mouseDown_ = false;
  // By touch device and finger.
  std::map<std::pair<std::int64_t, std::int64_t>, int> fingers_;
  int nextFingerId_ = 1;
};

}  // namespace platform

#pragma once

#include <cstdint>
#include <vector>

#include "platform/Touch.h"
#include "platform/TouchEvent.h"

namespace platform {

class Stage;

// Turns raw pointer input into touch events on the display tree. The runtime enqueues input
// as it arrives (the mouse as touch 0, Hover while no button is held; fingers by their own ids)
// and calls advanceTime once per frame.
//
// Began and Hover touches pick their target by hit test; Moved and Ended touches keep the
// target they began on. Each step, every touched object and its ancestors receive one
// TouchEvent holding all current touches. When the mouse hovers off an object, that object
// receives one more event in which no touch targets it: the end of the hover.
class TouchProcessor {
 public:
  // A mirrored second touch while simulating multitouch.
  static constexpr int MIRROR_TOUCH_ID = 1'000'000;

  explicit TouchProcessor(Stage* stage);

  void enqueue(int touchId, TouchPhase phase, double globalX, double globalY);
  void advanceTime(double seconds);
  // Ends every current touch (with an Ended event) and forgets the queue.
  void cancelTouches();

  bool shiftDown() const { return shiftDown_; }
  void setShiftDown(bool down) { shiftDown_ = down; }
  bool ctrlDown() const { return ctrlDown_; }
  // While simulating multitouch, pressing ctrl starts a touch mirrored around the stage centre
  // and releasing it ends that touch.
  void setCtrlDown(bool down);
  // With ctrl held, the mouse gets a twin mirrored around the stage centre (shift moves the
  // centre along with the mouse), to try pinch gestures without a touch screen.
  bool simulateMultitouch() const { return simulateMultitouch_; }
  void setSimulateMultitouch(bool simulate) { simulateMultitouch_ = simulate; }

  // Seconds and stage pixels within which a new touch counts as another tap of the last one.
  double multitapTime() const { return multitapTime_; }
  void setMultitapTime(double seconds) { multitapTime_ = seconds; }
  double multitapDistance() const { return multitapDistance_; }
  void setMultitapDistance(double distance) { multitapDistance_ = distance; }

  const std::vector<Touch>& currentTouches() const { return touches_; }
  const Touch* currentTouch(int id) const;

 private:
  struct Input {
    int id;
    TouchPhase phase;
    double x, y;
  };

  Touch& updateTouch(const Input& input);
  void countTap(Touch& touch);
  // Dispatches to the targets of the touches with these ids; `hitTest` retargets Began and
  // Hover touches first.
  void processStep(const std::vector<int>& updatedIds, bool hitTest);
  void dispatchAlongChain(DisplayObject* target, TouchEvent& event);
  void moveMirror(double mouseX, double mouseY);
  Touch* findTouch(int id);

  Stage* stage_;
  std::vector<Input> queue_;
  std::size_t queueHead_ = 0;
  std::vector<Touch> touches_;
  std::vector<Touch> lastTaps_;
  double elapsed_ = 0;
  double multitapTime_ = 0.3;
  double multitapDistance_ = 25;
  bool shiftDown_ = false;
  bool ctrlDown_ = false;
  bool simulateMultitouch_ = false;
  double mirrorCentreX_ = 0, mirrorCentreY_ = 0;
  double mouseX_ = 0, mouseY_ = 0;
};

}  // namespace platform

/*
 * Trims the inherited progress animation once, at construction, then keeps turning and visibility
 * in step.
 */
#include "Menu/Room/WaitSpinner.h"

namespace {

constexpr int kDroppedLastFrames = 4;

}  // namespace

WaitSpinner::WaitSpinner() : ProgressAnimation(false) {
  setName("spinner");
  if (numFrames() > 0) removeFrameAt(0);
  // The loop stops at one frame, however short the animation.
  for (int i = 0; i < kDroppedLastFrames && numFrames() > 1; ++i) removeFrameAt(numFrames() - 1);
  setVisible(false);
}

void WaitSpinner::Wait() {
  setVisible(true);
  Start(Fps);
}

void WaitSpinner::Done() {
  Stop();
  setVisible(false);
}

/*
 * Queues pointer input and turns it into touch events once per frame. The queue is cut into steps
 * in which an id occurs at most once; each step updates the list of current touches, picks targets
 * and sends one shared event up the parent chains of the touched objects. Ended touches stay in
 * the list until their step has been dispatched, so handlers still see them. A simulated second
 * touch goes through the same queue as the mouse.
 */
#include "platform/TouchProcessor.h"

#include <algorithm>
#include <exception>

#include "platform/Log.h"
#include "platform/Stage.h"

namespace platform {

namespace {

// Marks the objects that heard the current step; shared by every processor so marks never
// collide.
std::uint64_t lastVisitStamp = 0;

// Pairs a raw pointer with a lifetime token, because a handler of one receiver may destroy another
// that is still waiting for its turn.
struct Watched {
  DisplayObject* object;
  std::weak_ptr<const void> alive;
};

}  // namespace

TouchProcessor::TouchProcessor(Stage* stage) : stage_(stage) {
  mirrorCentreX_ = stage->stageWidth() / 2.0;
  mirrorCentreY_ = stage->stageHeight() / 2.0;
}

// The pointer leads into touches_, so it holds only until a touch is added or removed.
const Touch* TouchProcessor::currentTouch(int id) const {
  auto found =
      std::find_if(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.id() == id; });
  return found == touches_.end() ? nullptr : &*found;
}

Touch* TouchProcessor::findTouch(int id) {
  return const_cast<Touch*>(std::as_const(*this).currentTouch(id));
}

void TouchProcessor::enqueue(int touchId, TouchPhase phase, double globalX, double globalY) {
  queue_.push_back({touchId, phase, globalX, globalY});
  if (touchId != 0) return;
  bool mirrored = simulateMultitouch_ && ctrlDown_;
  // Runs before the twin is computed, which needs the new mouse position and centre. With the
  // centre at x 400 and the mouse at 300, the twin lands at 2 * 400 - 300 = 500.
  moveMirror(globalX, globalY);
  if (mirrored)
    queue_.push_back(
        {MIRROR_TOUCH_ID, phase, 2 * mirrorCentreX_ - mouseX_, 2 * mirrorCentreY_ - mouseY_});
}

void TouchProcessor::moveMirror(double mouseX, double mouseY) {
  // Shifting the centre by the mouse's own step d moves the twin by 2d - d = d, so both touches
  // travel in parallel at a constant distance.
  if (simulateMultitouch_ && ctrlDown_ && shiftDown_) {
    mirrorCentreX_ += mouseX - mouseX_;
    mirrorCentreY_ += mouseY - mouseY_;
  }
  mouseX_ = mouseX;
  mouseY_ = mouseY;
}

void TouchProcessor::setCtrlDown(bool down) {
  bool was = ctrlDown_;
  ctrlDown_ = down;
  // Repeated reports of a held key change nothing, so they neither recentre the mirror nor start a
  // second twin.
  if (!simulateMultitouch_ || was == down) return;
  mirrorCentreX_ = stage_->stageWidth() / 2.0;
  mirrorCentreY_ = stage_->stageHeight() / 2.0;
  const Touch* mouse = currentTouch(0);
  const Touch* mirror = currentTouch(MIRROR_TOUCH_ID);
  if (mouse) {
    mouseX_ = mouse->globalX();
    mouseY_ = mouse->globalY();
  }
  if (was && mirror && mirror->phase() != TouchPhase::Ended) {
    queue_.push_back({MIRROR_TOUCH_ID, TouchPhase::Ended, mirror->globalX(), mirror->globalY()});
  } else if (down && mouse) {
    // The twin copies the mouse's state: it hovers while no button is held and otherwise begins a
    // touch.
    bool up = mouse->phase() == TouchPhase::Hover || mouse->phase() == TouchPhase::Ended;
    queue_.push_back({MIRROR_TOUCH_ID, up ? TouchPhase::Hover : TouchPhase::Began,
                      2 * mirrorCentreX_ - mouseX_, 2 * mirrorCentreY_ - mouseY_});
  }
}

void TouchProcessor::advanceTime(double seconds) {
  elapsed_ += seconds;
  std::erase_if(lastTaps_,
                [&](const Touch& tap) { return elapsed_ - tap.timestamp() > multitapTime_; });
  std::vector<int> updated;
  // Indexing with queueHead_ instead of iterating lets handlers enqueue during dispatch; such
  // input is handled in this same call. Began, Moved and Ended queued for one id take three steps,
  // while Began for two fingers shares one.
  while (queueHead_ < queue_.size()) {
    for (Touch& touch : touches_)
      if (touch.phase() == TouchPhase::Began || touch.phase() == TouchPhase::Moved)
        touch.setPhase(TouchPhase::Stationary);
    // Each id once per step; a second input for it waits for the next step.
    updated.clear();
    while (queueHead_ < queue_.size() &&
           std::find(updated.begin(), updated.end(), queue_[queueHead_].id) == updated.end()) {
      Input input = queue_[queueHead_++];
      updateTouch(input);
      updated.push_back(input.id);
    }
    processStep(updated, true);
    std::erase_if(touches_, [](const Touch& t) { return t.phase() == TouchPhase::Ended; });
  }
  queue_.clear();
  queueHead_ = 0;
}

Touch& TouchProcessor::updateTouch(const Input& input) {
  Touch* touch = findTouch(input.id);
  if (!touch) touch = &touches_.emplace_back(input.id);
  touch->setPosition(input.x, input.y);
  touch->setPhase(input.phase);
  touch->setTimestamp(elapsed_);
  // Comes after position and timestamp are set, since countTap compares the position and stores a
  // copy of the touch.
  if (input.phase == TouchPhase::Began) countTap(*touch);
  return *touch;
}

void TouchProcessor::countTap(Touch& touch) {
  // Squared distances avoid a root: with a reach of 25 the limit is 625, so a tap 15 across and 20
  // down still counts.
  double reach = multitapDistance_ * multitapDistance_;
  auto nearby = std::find_if(lastTaps_.begin(), lastTaps_.end(), [&](const Touch& tap) {
    double dx = tap.globalX() - touch.globalX(), dy = tap.globalY() - touch.globalY();
    return dx * dx + dy * dy <= reach;
  });
  if (nearby != lastTaps_.end()) {
    touch.setTapCount(nearby->tapCount() + 1);
    // The new tap takes the old one's place, so a third tap is measured from the second and gets
    // count 3.
    lastTaps_.erase(nearby);
  } else {
    touch.setTapCount(1);
  }
  lastTaps_.push_back(touch);
}

void TouchProcessor::processStep(const std::vector<int>& updatedIds, bool hitTest) {
  std::vector<Watched> receivers;
  std::vector<Watched> hoverLeft;
  for (int id : updatedIds) {
    Touch* touch = findTouch(id);
    if (!touch) continue;
    // The old target must be read before the hit test below overwrites it.
    DisplayObject* hovered = touch->phase() == TouchPhase::Hover ? touch->target() : nullptr;
    if (hitTest && (touch->phase() == TouchPhase::Hover || touch->phase() == TouchPhase::Began))
      touch->setTarget(stage_->hitTest({touch->globalX(), touch->globalY()}));
    if (hovered && hovered != touch->target()) hoverLeft.push_back({hovered, hovered->watch()});
    if (DisplayObject* target = touch->target()) receivers.push_back({target, target->watch()});
  }
  // The object the mouse left hears first, with touches that no longer point at it.
  receivers.insert(receivers.begin(), hoverLeft.begin(), hoverLeft.end());
  TouchEvent event(touches_, shiftDown_, ctrlDown_);
  // A new stamp makes the marks of earlier steps stale without clearing them on any object.
  ++lastVisitStamp;
  for (const Watched& receiver : receivers)
    if (!receiver.alive.expired()) dispatchAlongChain(receiver.object, event);
}

void TouchProcessor::dispatchAlongChain(DisplayObject* target, TouchEvent& event) {
  std::vector<EventDispatcher*> chain;
  // Stops at the first object already marked in this step, so two fingers on siblings reach their
  // shared parent once.
  for (DisplayObject* o = target; o && o->touchVisit_ != lastVisitStamp; o = o->parent()) {
    o->touchVisit_ = lastVisitStamp;
    chain.push_back(o);
  }
  try {
    EventDispatcher::dispatchEventAlong(event, chain);
  } catch (const std::exception& e) {
    Log::error(std::string("touch handler failed: ") + e.what());
  }
}

void TouchProcessor::cancelTouches() {
  std::vector<int> ids;
  for (Touch& touch : touches_) {
    if (touch.phase() != TouchPhase::Hover) touch.setPhase(TouchPhase::Ended);
    ids.push_back(touch.id());
  }
  // Without a hit test the touches report to the targets they already have. The lists are cleared
  // afterwards, which also drops input that handlers enqueue meanwhile.
  if (!ids.empty()) processStep(ids, false);
  touches_.clear();
  queue_.clear();
  queueHead_ = 0;
}

}  // namespace platform

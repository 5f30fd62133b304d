/*
 * Keeps the objects that want enter-frame events in a flat list and walks it once per step, beside
 * the tree's hit testing and drawing. An object remembers its stage and its slot, so leaving the
 * list takes no search. Leaving only empties the slot; the gaps are closed after the step, so
 * indices hold while handlers run.
 */
#include "platform/Stage.h"

#include <exception>

#include "platform/EnterFrameEvent.h"
#include "platform/Log.h"

namespace platform {

Stage::Stage(int width, int height, std::uint32_t color)
    : width_(width), height_(height), color_(color) {}

Stage::~Stage() {
  // Children may outlive the stage; they must not reach back into the registry.
  for (DisplayObject* object : enterFrame_)
    if (object) object->enterFrameStage_ = nullptr;
}

void Stage::setSize(int width, int height) {
  width_ = width;
  height_ = height;
}

DisplayObject* Stage::hitTest(Point global) {
  if (!visible() || !touchable()) return nullptr;
  // Points on the edges count as inside, the right and bottom ones too.
  if (global.x < 0 || global.y < 0 || global.x > width_ || global.y > height_) return nullptr;
  DisplayObject* hit = DisplayObjectContainer::hitTest(global);
  return hit ? hit : this;
}

void Stage::render(Painter& painter) const {
  painter.clear(color_, 1);
  DisplayObjectContainer::render(painter);
}

void Stage::registerEnterFrame(DisplayObject* object) {
  object->enterFrameStage_ = this;
  object->enterFrameSlot_ = enterFrame_.size();
  enterFrame_.push_back(object);
}

void Stage::unregisterEnterFrame(DisplayObject* object) {
  enterFrame_[object->enterFrameSlot_] = nullptr;
  object->enterFrameStage_ = nullptr;
  ++vacantSlots_;
}

// Closes the gaps in place and keeps the order: [A, null, C] becomes [A, C], and C's slot goes
// from 2 to 1.
void Stage::compactEnterFrame() {
  std::size_t kept = 0;
  for (DisplayObject* object : enterFrame_) {
    if (!object) continue;
    object->enterFrameSlot_ = kept;
    enterFrame_[kept++] = object;
  }
  enterFrame_.resize(kept);
  vacantSlots_ = 0;
}

void Stage::advanceTime(double seconds) {
  // A handler that advances the stage again would repeat the step for some objects only.
  if (advancing_) return;
  advancing_ = true;
  EnterFrameEvent event(seconds);
  // The count is taken before the loop, so objects appended by handlers wait. An index stays valid
  // when the vector grows; an iterator would not.
  std::size_t count = enterFrame_.size();
  for (std::size_t i = 0; i < count; ++i) {
    DisplayObject* object = enterFrame_[i];
    if (!object) continue;
    if (!object->hasEventListener(Event::ENTER_FRAME)) {
      unregisterEnterFrame(object);
      continue;
    }
    try {
      object->dispatchEvent(event);
    } catch (const std::exception& e) {
      Log::error(std::string("enter-frame handler of \"") + object->name() +
                 "\" failed: " + e.what());
    }
  }
  advancing_ = false;
  if (vacantSlots_ > 0) compactEnterFrame();
}

}  // namespace platform

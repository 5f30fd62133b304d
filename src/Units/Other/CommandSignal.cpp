/*
 * Plays a marker's frames from a repeating TIMER order. Creation attaches the picture and queues
 * the order, Do advances the frame and ends the marker, and Reset queues the order again for the
 * next use.
 */
#include "Units/Other/CommandSignal.h"

#include "Engine/Numbers.h"
#include "Engine/mySeparateImage.h"

namespace {

constexpr int32_t kStepTicks = 3;

}  // namespace

CommandSignal::CommandSignal(int32_t x, int32_t y, const Look& look,
                             std::shared_ptr<mySeparateImage> sequence)
    : myUnit(x, y, 0, 0, 10, 10, -1), look_(look), image(std::move(sequence)) {
  ObjectCache = true;
  serverNeeded = false;
  mySortUp = true;
  Speed = kStepTicks;
  // Negative shares pull the picture back over the position: with a share of 0.5, a picture 40
  // wide moves 20 to the left.
  image->setPosition(-image->width() * look_.shiftX, -image->height() * look_.shiftY);
}

int32_t CommandSignal::frame() const {
  return image ? image->currentFrame() : 0;
}

// The base's own creation step does not run for a marker.
void CommandSignal::OnCreate() {
  myUnit::OnCreate();
  addChild(image);
  image->ShowIndex(0);
  RemoveAllOrders();
  AddOrder(UnitHandle(), Order::TIMER);
}

void CommandSignal::Reset() {
  myUnit::Reset();
  AddOrder(UnitHandle(), Order::TIMER);
}

bool CommandSignal::Do(Order& order) {
  if (order._type != Order::TIMER) return myUnit::Do(order);
  if (!everyNTicks(EventTime, Speed) || !image) return true;
  if (image->ShowIndex(image->currentFrame() + direction)) return true;
  // Turned before dying, because Reset does not touch the direction.
  direction = -direction;
  setDead(true);
  return false;
}

void CommandSignal::Dispose() {
  image.reset();
  myUnit::Dispose();
}

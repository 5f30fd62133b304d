/*
 * Scrolls by shifting the children: each change of position, from a drag, wheel, throw, tween or
 * direct call, goes through scrollTo(), which moves them and sends SCROLL. A touch runs from
 * beginTouch() through moveTouch() to endTouch(), which snaps back, starts a throw or stops.
 * Throws and tweens advance on the juggler, which is handed pointers to objects owned here, so
 * stopScrolling() has to detach them before the container goes. Children's coordinates include the
 * scroll, so code that measures or places them must add or subtract it.
 */
#include "platform/ScrollContainer.h"

#include <algorithm>
#include <cmath>

#include "platform/TouchEvent.h"
#include "platform/Transitions.h"
#include "platform/WheelEvent.h"

namespace platform {
namespace {

// Moves within this time before the release give the speed of a throw.
constexpr double VELOCITY_WINDOW_SECONDS = 0.1;

}  // namespace

ScrollContainer::ScrollContainer(double viewWidth, double viewHeight, Juggler& juggler)
    : viewWidth_(viewWidth), viewHeight_(viewHeight), juggler_(&juggler) {
  setClipRect(Rectangle{0, 0, viewWidth_, viewHeight_});
  addEventListener(
      TouchEvent::TOUCH, [this](Event& e) { onTouch(static_cast<TouchEvent&>(e)); }, this);
  addEventListener(
      WheelEvent::MOUSE_WHEEL, [this](Event& e) { onWheel(static_cast<WheelEvent&>(e)); }, this);
  addEventListener(
      Event::ADDED, [this](Event& e) { onChildEvent(e, false); }, this);
  addEventListener(
      Event::REMOVED, [this](Event& e) { onChildEvent(e, true); }, this);
}

void ScrollContainer::setViewSize(double width, double height) {
  viewWidth_ = width;
  viewHeight_ = height;
  setClipRect(Rectangle{0, 0, width, height});
  if (layout_) validate();
}

void ScrollContainer::setHorizontalScrollPosition(double position) {
  scrollTo(position, scrollY_);
}

void ScrollContainer::setVerticalScrollPosition(double position) {
  scrollTo(scrollX_, position);
}

void ScrollContainer::scrollTo(double x, double y) {
  // Children move by the difference, not to absolute places, so a child that moved itself keeps
  // that movement. SCROLL follows once all have moved, and setting the same position sends
  // nothing.
  const double dx = x - scrollX_, dy = y - scrollY_;
  if (dx == 0 && dy == 0) return;
  scrollX_ = x;
  scrollY_ = y;
  for (int i = 0; i < numChildren(); ++i) {
    DisplayObject* child = getChildAt(i);
    child->setPosition(child->x() - dx, child->y() - dy);
  }
  dispatchEventWith(SCROLL);
}

Rectangle ScrollContainer::contentBounds() const {
  if (layout_) return {0, 0, layoutSize_.x, layoutSize_.y};
  Rectangle united;
  for (int i = 0; i < numChildren(); ++i) {
    // A child's present box is shifted back by the scroll: scrolled by 100, a child now at -100
    // counts as lying at 0. The first box is taken alone, so the default rectangle does not join
    // the union; without children that default is the result.
    Rectangle box = getChildAt(i)->getBounds(this);
    box.x += scrollX_;
    box.y += scrollY_;
    united = i == 0 ? box : united.united(box);
  }
  return united;
}

ScrollContainer::Limits ScrollContainer::limits() const {
  const Rectangle content = contentBounds();
  // With content from 0 to 1000, a view 400 high and 50 of padding, the vertical range is 0 to
  // 650. Content only 300 high without padding would give -100, which is raised to min, so max is
  // never below min, as std::clamp requires.
  const Point min{std::min(0.0, content.x), std::min(0.0, content.y)};
  return {min,
          {std::max(min.x, content.right() - viewWidth_),
           std::max(min.y, content.bottom() + paddingBottom_ - viewHeight_)}};
}

bool ScrollContainer::scrollsHorizontally(const Limits& limits) const {
  return horizontal_ == ScrollPolicy::On ||
         (horizontal_ == ScrollPolicy::Auto && limits.max.x > limits.min.x);
}

bool ScrollContainer::scrollsVertically(const Limits& limits) const {
  return vertical_ == ScrollPolicy::On ||
         (vertical_ == ScrollPolicy::Auto && limits.max.y > limits.min.y);
}

void ScrollContainer::scrollToPosition(double horizontal, double vertical, double seconds) {
  stopScrolling();
  const Limits range = limits();
  const double x = std::clamp(horizontal, range.min.x, range.max.x);
  const double y = std::clamp(vertical, range.min.y, range.max.y);
  if (seconds > 0) {
    animateTo(x, y, seconds, Transitions::EASE_OUT);
    return;
  }
  scrollTo(x, y);
  dispatchEventWith(SCROLL_COMPLETE);
}

void ScrollContainer::stopScrolling() {
  juggler_->remove(&throw_);
  velocity_ = {};
  if (tween_) juggler_->remove(tween_.get());
}

bool ScrollContainer::isScrolling() const {
  return dragging_ || juggler_->contains(&throw_) || (tween_ && juggler_->contains(tween_.get()));
}

void ScrollContainer::animateTo(double x, double y, double seconds, const std::string& transition) {
  if (!tween_)
    tween_ = std::make_unique<Tween>(this, seconds, transition);
  else
    tween_->reset(this, seconds, transition);
  // These names must match those in getTweenProperty() and setTweenProperty(), through which the
  // tween reaches scrollTo(). Each axis is set on its own, so a diagonal animation can send two
  // SCROLL events per step.
  tween_->animate("horizontalScrollPosition", x);
  tween_->animate("verticalScrollPosition", y);
  tween_->setOnComplete([this] { finishScroll(); });
  juggler_->add(tween_.get());
}

void ScrollContainer::finishScroll() {
  dispatchEventWith(SCROLL_COMPLETE);
}

void ScrollContainer::setLayout(std::shared_ptr<Layout> layout) {
  layout_ = std::move(layout);
  validate();
}

ScrollContainer::LayoutBatch::LayoutBatch(ScrollContainer& container) : container_(container) {
  ++container_.batches_;
}

ScrollContainer::LayoutBatch::~LayoutBatch() {
  // Batches nest by counting: only the end of the last one open lays out, so the container must
  // outlive each batch.
  if (--container_.batches_ == 0) container_.validate();
}

void ScrollContainer::onChildEvent(Event& event, bool leaving) {
  if (batches_ > 0) return;
  auto* child = dynamic_cast<DisplayObject*>(event.target());
  // The parent test lets only direct children cause a new layout, not deeper descendants whose
  // events arrive here. A child being removed must still have this parent to pass, so it is named
  // to arrange() as the one leaving.
  if (layout_ && child && child->parent() == this) arrange(leaving ? child : nullptr);
}

// Places the children where the layout wants them, moved by the current scroll.
void ScrollContainer::arrange(const DisplayObject* leaving) {
  if (!layout_) return;
  const std::vector<DisplayObject*> items = Layout::itemsOf(*this, leaving);
  layoutSize_ = layout_->arrange(items, viewWidth_, viewHeight_);
  // The layout places items as if unscrolled; the scroll is then taken off so the view stays where
  // it was.
  for (DisplayObject* item : items) item->setPosition(item->x() - scrollX_, item->y() - scrollY_);
}

DisplayObject* ScrollContainer::hitTest(Point local) {
  DisplayObject* hit = Sprite::hitTest(local);
  if (hit || !acceptsHitAt(local)) return hit;
  return Rectangle{0, 0, viewWidth_, viewHeight_}.contains(local.x, local.y) ? this : nullptr;
}

void ScrollContainer::onTouch(TouchEvent& event) {
  if (touchId_ < 0) {
    if (const Touch* began = event.getTouch(this, TouchPhase::Began)) beginTouch(*began);
    return;
  }
  const Touch* touch = event.getTouch(this, std::nullopt, touchId_);
  if (!touch) return;
  if (touch->phase() == TouchPhase::Moved) moveTouch(*touch);
  if (touch->phase() == TouchPhase::Ended) endTouch();
}

void ScrollContainer::onWheel(WheelEvent& event) {
  if (dragging_) return;
  const Limits range = limits();
  const double x = scrollsHorizontally(range) ? std::clamp(scrollX_ + event.deltaX() * WHEEL_STEP,
                                                           range.min.x, range.max.x)
                                              : scrollX_;
  // A positive deltaY lowers the position: from 100, one notch goes to 40 and the next to 0, not
  // -20. If neither axis changes, the event is left to propagate.
  const double y = scrollsVertically(range) ? std::clamp(scrollY_ - event.deltaY() * WHEEL_STEP,
                                                         range.min.y, range.max.y)
                                            : scrollY_;
  if (x == scrollX_ && y == scrollY_) return;
  event.stopPropagation();
  stopScrolling();
  scrollTo(x, y);
  finishScroll();
}

void ScrollContainer::beginTouch(const Touch& touch) {
  stopScrolling();
  touchId_ = touch.id();
  dragging_ = dragX_ = dragY_ = false;
  touchStart_ = touch.getLocation(this);
  scrollStart_ = {scrollX_, scrollY_};
  // Limits are taken once, so the edges stay fixed for the whole drag and the throw after it.
  dragLimits_ = limits();
  samples_ = {{touch.timestamp(), touchStart_}};
}

// Past an edge the content follows the finger at a third of its pace, or not at all.
double ScrollContainer::elastic(double position, double min, double max) const {
  const double share = elasticEdges_ ? ELASTICITY : 0;
  // With a maximum of 500, position 560 gives 500 + 60 * 0.33 = 519.8, or 500 without elastic
  // edges.
  if (position < min) return min + (position - min) * share;
  if (position > max) return max + (position - max) * share;
  return position;
}

void ScrollContainer::moveTouch(const Touch& touch) {
  const Point at = touch.getLocation(this);
  samples_.push_back({touch.timestamp(), at});
  const double dx = touchStart_.x - at.x, dy = touchStart_.y - at.y;
  const Limits& range = dragLimits_;
  // Each axis unlocks by itself and stays unlocked for this touch, even if the finger comes back
  // within the minimum distance.
  if (!dragX_ && scrollsHorizontally(range) && std::abs(dx) >= MINIMUM_DRAG_DISTANCE) dragX_ = true;
  if (!dragY_ && scrollsVertically(range) && std::abs(dy) >= MINIMUM_DRAG_DISTANCE) dragY_ = true;
  dragging_ = dragX_ || dragY_;
  if (!dragging_) return;
  // Worked out from the drag's start rather than added to the last position, which would apply the
  // elastic share again to distance already reduced.
  scrollTo(dragX_ ? elastic(scrollStart_.x + dx, range.min.x, range.max.x) : scrollX_,
           dragY_ ? elastic(scrollStart_.y + dy, range.min.y, range.max.y) : scrollY_);
}

Point ScrollContainer::releaseVelocity() const {
  const Sample& last = samples_.back();
  const Sample* first = &samples_.front();
  // Picks the oldest sample no more than 0.1 s before the last. With times 0.05, 0.12 and 0.16
  // that is 0.12; if x went from 150 to 118 in those 40 ms, the speed is 0.8 pixels per
  // millisecond, positive because moving the finger left raises the scroll position.
  for (const Sample& s : samples_)
    if (last.time - s.time <= VELOCITY_WINDOW_SECONDS) {
      first = &s;
      break;
    }
  const double ms = (last.time - first->time) * 1000;
  if (ms <= 0) return {};
  return {dragX_ ? (first->location.x - last.location.x) / ms : 0,
          dragY_ ? (first->location.y - last.location.y) / ms : 0};
}

void ScrollContainer::endTouch() {
  touchId_ = -1;
  if (!dragging_) return;
  dragging_ = false;
  const Limits& range = dragLimits_;
  const double x = std::clamp(scrollX_, range.min.x, range.max.x);
  const double y = std::clamp(scrollY_, range.min.y, range.max.y);
  if (x != scrollX_ || y != scrollY_) {
    animateTo(x, y, ELASTIC_SNAP_SECONDS, Transitions::EASE_OUT);
    return;
  }
  const Point velocity = releaseVelocity();
  if (std::abs(velocity.x) < MINIMUM_VELOCITY && std::abs(velocity.y) < MINIMUM_VELOCITY) {
    finishScroll();
    return;
  }
  startThrow(velocity);
}

void ScrollContainer::startThrow(Point velocity) {
  velocity_ = velocity;
  throwLimits_ = dragLimits_;
  juggler_->add(&throw_);
}

// The speed falls by the rate each millisecond; the distance is its integral over the step.
void ScrollContainer::advanceThrow(double seconds) {
  // Kept below 1 so that the logarithm is never 0. At rate 0.998 over 100 ms, keep is about 0.819
  // and travel about 90.6, so a speed of 1 pixel per millisecond moves the view 90.6 pixels, not
  // 100, and drops to 0.819.
  const double rate = std::clamp(decelerationRate_, 0.5, 0.9999);
  const double ms = seconds * 1000;
  const double keep = std::pow(rate, ms);
  const double travel = (keep - 1) / std::log(rate);
  double x = scrollX_ + velocity_.x * travel;
  double y = scrollY_ + velocity_.y * travel;
  velocity_.x *= keep;
  velocity_.y *= keep;
  const Limits& range = throwLimits_;
  // Reaching an edge ends the speed on that axis only; the other goes on sliding.
  if (x <= range.min.x || x >= range.max.x) velocity_.x = 0;
  if (y <= range.min.y || y >= range.max.y) velocity_.y = 0;
  if (std::abs(velocity_.x) < MINIMUM_VELOCITY) velocity_.x = 0;
  if (std::abs(velocity_.y) < MINIMUM_VELOCITY) velocity_.y = 0;
  scrollTo(std::clamp(x, range.min.x, range.max.x), std::clamp(y, range.min.y, range.max.y));
  if (velocity_.x != 0 || velocity_.y != 0) return;
  // Taken off before the event, so the throw no longer counts in isScrolling() when listeners hear
  // SCROLL_COMPLETE.
  juggler_->remove(&throw_);
  finishScroll();
}

void ScrollContainer::dispose() {
  stopScrolling();
  Sprite::dispose();
}

bool ScrollContainer::getTweenProperty(std::string_view name, double& value) const {
  if (name == "horizontalScrollPosition") {
    value = scrollX_;
  } else if (name == "verticalScrollPosition") {
    value = scrollY_;
  } else {
    return Sprite::getTweenProperty(name, value);
  }
  return true;
}

bool ScrollContainer::setTweenProperty(std::string_view name, double value) {
  if (name == "horizontalScrollPosition")
    setHorizontalScrollPosition(value);
  else if (name == "verticalScrollPosition")
    setVerticalScrollPosition(value);
  else
    return Sprite::setTweenProperty(name, value);
  return true;
}

}  // namespace platform

/*
 * Moves a list of animated objects forward in time, in the order they were added. entries_ holds
 * the slots and index_ finds an object's slot by its address. An object that leaves merely empties
 * its slot, so positions stay valid during a step; compact closes the holes later. Tweens and
 * delayed calls made here are owned by their slot, while objects passed to add stay the caller's
 * and are watched through life, so a destroyed one is noticed before it is used.
 */
#include "platform/Juggler.h"

#include <algorithm>

#include "platform/DelayedCall.h"
#include "platform/EventDispatcher.h"
#include "platform/Log.h"
#include "platform/Tween.h"

namespace platform {

namespace {

std::unique_ptr<Tween> makeTween(Tweenable* target, double seconds, const TweenOptions& options) {
  auto tween = std::make_unique<Tween>(target, seconds, options.transition);
  for (const auto& [name, endValue] : options.properties) tween->animate(name, endValue);
  tween->setDelay(options.delay);
  tween->setRepeatCount(options.repeatCount);
  tween->setRepeatDelay(options.repeatDelay);
  tween->setReverse(options.reverse);
  tween->setRoundToInt(options.roundToInt);
  tween->setOnStart(options.onStart);
  tween->setOnUpdate(options.onUpdate);
  tween->setOnRepeat(options.onRepeat);
  tween->setOnComplete(options.onComplete);
  return tween;
}

// Owned objects are freed as soon as they leave; they must not run on within the current step.
void cancel(Animatable& object) {
  if (auto* tween = dynamic_cast<Tween*>(&object))
    tween->cancel();
  else if (auto* call = dynamic_cast<DelayedCall*>(&object))
    call->cancel();
}

}  // namespace

Juggler::~Juggler() {
  // The listeners hold a pointer to this juggler, so they must go before it does.
  for (const auto& entry : entries_)
    if (entry.object) stopListening(entry);
}

Juggler& Juggler::main() {
  static Juggler juggler;
  return juggler;
}

void Juggler::advanceTime(double seconds) {
  // Put as a negation so that a NaN becomes 0 too.
  if (!(seconds > 0)) seconds = 0;  // the clock never runs backwards
  elapsedTime_ += seconds;
  ++depth_;
  // Objects added during the step lie beyond this count and first advance in the next one. The
  // slot is looked up by index in each round because adding may move the entries in memory.
  const std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animatable* object = entries_[i].object;
    if (!object) continue;
    if (entries_[i].life.expired())
      dropStale(object);
    else
      object->advanceTime(seconds);
  }
  // An object may advance this juggler again from within its own step. Only the outermost call
  // frees objects and closes holes, since outer loops still rely on their positions.
  if (--depth_ > 0) return;
  released_.clear();
  compact();
}

void Juggler::add(Animatable* object) {
  addEntry(object, nullptr, 0);
}

void Juggler::addEntry(Animatable* object, std::unique_ptr<Animatable> owned, CallId id) {
  // Adding the juggler to itself would make advanceTime call itself without end.
  if (!object || object == this || contains(object)) return;
  dropStale(object);
  // Keeps a juggler that is filled and emptied without being advanced from growing: 3 holes in 5
  // slots are closed, 2 in 4 are not.
  if (depth_ == 0 && holes_ * 2 > entries_.size()) compact();
  if (auto* dispatcher = dynamic_cast<EventDispatcher*>(object))
    dispatcher->addEventListener(
        Event::REMOVE_FROM_JUGGLER, [this, object](Event&) { remove(object); }, this);
  index_[object] = entries_.size();
  entries_.push_back({object, object->watch(), std::move(owned), id});
}

void Juggler::remove(Animatable* object) {
  auto found = index_.find(object);
  if (found == index_.end()) return;
  Entry& entry = entries_[found->second];
  // The address leaves the index first, so a repeated remove of the same object finds nothing and
  // does not count a second hole.
  index_.erase(found);
  stopListening(entry);
  release(entry);
}

bool Juggler::contains(const Animatable* object) const {
  return find(object) != nullptr;
}

void Juggler::purge() {
  for (auto& entry : entries_) {
    if (!entry.object) continue;
    stopListening(entry);
    release(entry);
  }
  index_.clear();
}

Juggler::CallId Juggler::delayCall(std::function<void()> call, double delaySeconds) {
  return addOwned(std::make_unique<DelayedCall>(std::move(call), delaySeconds));
}

Juggler::CallId Juggler::repeatCall(std::function<void()> call, double intervalSeconds,
                                    int repeatCount) {
  auto delayed = std::make_unique<DelayedCall>(std::move(call), intervalSeconds);
  delayed->setRepeatCount(repeatCount);
  return addOwned(std::move(delayed));
}

bool Juggler::removeDelayedCall(CallId id) {
  // Objects passed to add carry the id 0, so it must not match one of them.
  if (id == 0) return false;
  for (const auto& entry : entries_) {
    // An emptied slot keeps its id until compact, so the object is checked as well.
    if (entry.id == id && entry.object) {
      remove(entry.object);
      return true;
    }
  }
  return false;
}

void Juggler::tween(Tweenable* target, double seconds, const TweenOptions& options) {
  if (!target) {
    Log::warning("Juggler: a tween without a target was ignored");
    return;
  }
  addOwned(makeTween(target, seconds, options));
}

void Juggler::removeTweens(const Tweenable* target) {
  if (!target) return;
  for (const auto& entry : entries_) {
    // The cast reads the object itself, so a destroyed one has to be ruled out first.
    if (!entry.object || entry.life.expired()) continue;
    auto* tween = dynamic_cast<Tween*>(entry.object);
    // remove empties the slot without erasing it, so this loop can go on.
    if (tween && tween->target() == target) remove(tween);
  }
}

bool Juggler::containsTweens(const Tweenable* target) const {
  if (!target) return false;
  return std::any_of(entries_.begin(), entries_.end(), [target](const Entry& entry) {
    if (!entry.object || entry.life.expired()) return false;
    auto* tween = dynamic_cast<const Tween*>(entry.object);
    return tween && tween->target() == target;
  });
}

Juggler::CallId Juggler::addOwned(std::unique_ptr<Animatable> object) {
  CallId id = nextId_++;
  // Taken before the move, after which the pointer would no longer be held here.
  Animatable* raw = object.get();
  addEntry(raw, std::move(object), id);
  return id;
}

const Juggler::Entry* Juggler::find(const Animatable* object) const {
  auto found = index_.find(object);
  if (found == index_.end()) return nullptr;
  const Entry& entry = entries_[found->second];
  return entry.life.expired() ? nullptr : &entry;
}

// Forgets an entry whose object was destroyed, so that a new object at the same address is new.
void Juggler::dropStale(const Animatable* object) {
  auto found = index_.find(object);
  if (found == index_.end() || !entries_[found->second].life.expired()) return;
  Entry& entry = entries_[found->second];
  // There is no object left to stop listening to, so the slot is just emptied.
  index_.erase(found);
  entry.object = nullptr;
  ++holes_;
}

void Juggler::stopListening(const Entry& entry) {
  if (entry.life.expired()) return;
  if (auto* dispatcher = dynamic_cast<EventDispatcher*>(entry.object))
    dispatcher->removeEventListenersOf(this);
}

void Juggler::release(Entry& entry) {
  entry.object = nullptr;
  ++holes_;
  if (!entry.owned) return;
  cancel(*entry.owned);
  // The object may be the one now running, removed from its own callback, so during a step it is
  // kept until the outermost step ends. Outside a step it is freed at once.
  released_.push_back(std::move(entry.owned));
  if (depth_ == 0) released_.clear();
}

void Juggler::compact() {
  if (holes_ == 0) return;
  std::erase_if(entries_, [](const Entry& entry) { return !entry.object; });
  holes_ = 0;
  index_.clear();
  // Closing holes shifts the later slots, so the index is built anew: with A, hole, C, object C
  // moves from 2 to 1.
  for (std::size_t i = 0; i < entries_.size(); ++i) index_[entries_[i].object] = i;
}

}  // namespace platform

/*
 * Keeps listeners as shared entries in a map by event type and runs them for each event sent. A
 * plain event goes straight to invokeListeners, while a bubbling one passes through
 * dispatchEventAlong, which calls invokeListeners for each dispatcher reached. Handlers may edit
 * the lists or destroy dispatchers meanwhile, so the walk relies on copied lists, the removed flag
 * of each entry and the shared alive_ flag.
 */
#include "platform/EventDispatcher.h"

#include <algorithm>

namespace platform {

EventDispatcher::~EventDispatcher() {
  *alive_ = false;
  for (auto& [type, entries] : listeners_)
    for (auto& entry : entries) entry->removed = true;
}

ListenerId EventDispatcher::addEventListener(const std::string& type, Listener listener,
                                             const void* owner) {
  // Ids count up from 1 in each dispatcher, so an id means something only to the dispatcher that
  // issued it.
  auto entry = std::make_shared<Entry>(Entry{nextId_++, owner, std::move(listener)});
  listeners_[type].push_back(entry);
  listenerAdded(type);
  return entry->id;
}

void EventDispatcher::removeEventListener(const std::string& type, ListenerId id) {
  auto found = listeners_.find(type);
  if (found == listeners_.end()) return;
  auto& entries = found->second;
  // Erasing alone would not reach the copy a running dispatch walks; the flag on the shared entry
  // does.
  for (auto& entry : entries)
    if (entry->id == id) entry->removed = true;
  std::erase_if(entries, [](const auto& e) { return e->removed; });
  if (entries.empty()) listeners_.erase(found);
}

void EventDispatcher::removeEventListenersOf(const void* owner) {
  for (auto it = listeners_.begin(); it != listeners_.end();) {
    // A null owner matches the listeners that were added without one.
    for (auto& entry : it->second)
      if (entry->owner == owner) entry->removed = true;
    std::erase_if(it->second, [](const auto& e) { return e->removed; });
    it = it->second.empty() ? listeners_.erase(it) : std::next(it);
  }
}

void EventDispatcher::removeEventListeners(const std::string& type) {
  for (auto& [t, entries] : listeners_)
    if (type.empty() || t == type)
      for (auto& entry : entries) entry->removed = true;
  if (type.empty())
    listeners_.clear();
  else
    listeners_.erase(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
  auto found = listeners_.find(type);
  return found != listeners_.end() && !found->second.empty();
}

bool EventDispatcher::willTrigger(const std::string& type) const {
  for (const EventDispatcher* d = this; d; d = d->bubbleParent())
    if (d->hasEventListener(type)) return true;
  return false;
}

void EventDispatcher::invokeListeners(Event& event) {
  auto found = listeners_.find(event.type());
  if (found == listeners_.end()) return;
  // The copy keeps entries valid while handlers edit the map, and leaves out listeners added
  // during this pass.
  Entries snapshot = found->second;
  std::shared_ptr<bool> alive = alive_;
  event.currentTarget_ = this;
  for (auto& entry : snapshot) {
    if (entry->removed) continue;
    entry->listener(event);
    // A handler may have destroyed this dispatcher, so the flag is read through the local pointer
    // before anything else is touched.
    if (!*alive || event.stopsImmediatePropagation()) return;
  }
}

void EventDispatcher::dispatchEvent(Event& event) {
  event.target_ = this;
  event.stopsPropagation_ = false;
  event.stopsImmediatePropagation_ = false;
  if (!event.bubbles()) {
    invokeListeners(event);
    return;
  }
  // The chain is fixed before the first listener runs, as a handler may re-parent objects.
  std::vector<EventDispatcher*> chain;
  for (EventDispatcher* d = this; d; d = d->bubbleParent()) chain.push_back(d);
  dispatchEventAlong(event, chain);
}

void EventDispatcher::dispatchEventAlong(Event& event, const std::vector<EventDispatcher*>& chain) {
  if (chain.empty()) return;
  event.target_ = chain.front();
  event.stopsPropagation_ = false;
  event.stopsImmediatePropagation_ = false;
  // The chain holds raw pointers, so the flags are gathered before the first handler runs; a
  // dispatcher destroyed on the way is skipped and the walk goes on.
  std::vector<std::shared_ptr<bool>> alive;
  for (EventDispatcher* d : chain) alive.push_back(d->alive_);
  for (std::size_t i = 0; i < chain.size() && !event.stopsPropagation(); ++i)
    if (*alive[i]) chain[i]->invokeListeners(event);
}

void EventDispatcher::dispatchEventWith(const std::string& type, bool bubbles) {
  Event event(type, bubbles);
  dispatchEvent(event);
}

}  // namespace platform

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Event.h"

namespace platform {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

// Listeners by event type. A listener added or removed during a dispatch takes effect after it
// for additions and at once for removals, so a handler may remove itself or others safely.
class EventDispatcher {
 public:
  EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;
  virtual ~EventDispatcher();

  // `owner` is an optional key by which all listeners of one owner can be removed at once.
  ListenerId addEventListener(const std::string& type, Listener listener,
                              const void* owner = nullptr);
  void removeEventListener(const std::string& type, ListenerId id);
  void removeEventListenersOf(const void* owner);
  // Removes every listener of the type, or every listener when the type is empty.
  void removeEventListeners(const std::string& type = "");
  bool hasEventListener(const std::string& type) const;
  // Whether this dispatcher or one it bubbles to listens for the type.
  bool willTrigger(const std::string& type) const;

  void dispatchEvent(Event& event);
  void dispatchEventWith(const std::string& type, bool bubbles = false);
  // Sends the event to the dispatchers of `chain` in order, the first being the target, as a
  // bubbling event would travel; for callers that must cut the walk short.
  static void dispatchEventAlong(Event& event, const std::vector<EventDispatcher*>& chain);

  // The next dispatcher a bubbling event visits; display objects answer their parent.
  virtual EventDispatcher* bubbleParent() const { return nullptr; }

 protected:
  // Called after a listener for the type was added.
  virtual void listenerAdded(const std::string& type) {}

 private:
  struct Entry {
    ListenerId id;
    const void* owner;
    Listener listener;
    bool removed = false;
  };
  using Entries = std::vector<std::shared_ptr<Entry>>;

  void invokeListeners(Event& event);

  std::map<std::string, Entries, std::less<>> listeners_;
  ListenerId nextId_ = 1;
  // Guards against the dispatcher being destroyed by one of its own listeners.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace platform

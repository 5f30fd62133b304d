#pragma once

#include <string>

namespace platform {

class EventDispatcher;

// A message sent by an EventDispatcher; bubbling events travel up the display tree.
class Event {
 public:
  static constexpr const char* ADDED = "added";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* TRIGGERED = "triggered";
  static constexpr const char* RESIZE = "resize";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* TIMER = "timer";
  static constexpr const char* TIMER_COMPLETE = "timerComplete";
  static constexpr const char* IO_ERROR = "ioError";
  static constexpr const char* PROGRESS = "progress";
  static constexpr const char* ROOT_CREATED = "rootCreated";
  static constexpr const char* REMOVE_FROM_JUGGLER = "removeFromJuggler";

  explicit Event(std::string type, bool bubbles = false);
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }

  // Stops the walk to further dispatchers; listeners of the current one still run.
  void stopPropagation() { stopsPropagation_ = true; }
  // Stops every listener that has not run yet, on this dispatcher too.
  void stopImmediatePropagation() {
    stopsPropagation_ = true;
    stopsImmediatePropagation_ = true;
  }
  bool stopsPropagation() const { return stopsPropagation_; }
  bool stopsImmediatePropagation() const { return stopsImmediatePropagation_; }

 private:
  friend class EventDispatcher;

  std::string type_;
  bool bubbles_;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  bool stopsPropagation_ = false;
  bool stopsImmediatePropagation_ = false;
};

}  // namespace platform

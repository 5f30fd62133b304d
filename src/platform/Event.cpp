/*
 * Builds an event, taking over the type string by move.
 */
#include "platform/Event.h"

#include <utility>

namespace platform {

Event::Event(std::string type, bool bubbles) : type_(std::move(type)), bubbles_(bubbles) {}

}  // namespace platform

/*
 * Passes the type and bubbling flag to the platform event and adds no data.
 */
#include "framework/Files/AtlasEvent.h"

#include <utility>

AtlasEvent::AtlasEvent(std::string type, bool bubbles) : Event(std::move(type), bubbles) {}

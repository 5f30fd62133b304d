/*
 * Stores the sender's count and number beside the event type.
 */
#include "framework/Files/FileManagerEvent.h"

#include <utility>

FileManagerEvent::FileManagerEvent(std::string type, int fileCounter, int id)
    : Event(std::move(type)), FileCounter(fileCounter), ID(id) {}

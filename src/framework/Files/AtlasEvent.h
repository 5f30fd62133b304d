#pragma once

#include <string>

#include "platform/Event.h"

// Sent once by the texture store when every file of the art folder has been worked through.
class AtlasEvent : public platform::Event {
 public:
  static constexpr const char* COMPLETE = "myATLASCOMPLETE";

  explicit AtlasEvent(std::string type, bool bubbles = false);
};

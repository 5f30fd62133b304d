/*
 * Gives each touch phase a fixed lower-case name for text output.
 */
#include "platform/TouchPhase.h"

namespace platform {

const char* touchPhaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Hover:
      return "hover";
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Stationary:
      return "stationary";
    case TouchPhase::Ended:
      return "ended";
  }
  // Reached only by a value outside the enumerators, such as a cast integer.
  return "unknown";
}

}  // namespace platform

#pragma once

namespace platform {

// Hover: the mouse moves with no button held. Stationary: a touch that is down and did not
// move in this step.
enum class TouchPhase { Hover, Began, Moved, Stationary, Ended };

const char* touchPhaseName(TouchPhase phase);

}  // namespace platform

#pragma once

#include <functional>
#include <string>

namespace platform {

// Easing curve: maps the linear progress 0..1 of a tween to the eased progress.
using Transition = std::function<double(double)>;

// The easing curves by name, with the names and formulas of the Starling runtime the game's
// animations were designed with. The table is shared by every tween of the run.
class Transitions {
 public:
  static constexpr const char* LINEAR = "linear";
  static constexpr const char* EASE_IN = "easeIn";
  static constexpr const char* EASE_OUT = "easeOut";
  static constexpr const char* EASE_IN_OUT = "easeInOut";
  static constexpr const char* EASE_OUT_IN = "easeOutIn";
  static constexpr const char* EASE_IN_BACK = "easeInBack";
  static constexpr const char* EASE_OUT_BACK = "easeOutBack";
  static constexpr const char* EASE_IN_OUT_BACK = "easeInOutBack";
  static constexpr const char* EASE_OUT_IN_BACK = "easeOutInBack";
  static constexpr const char* EASE_IN_ELASTIC = "easeInElastic";
  static constexpr const char* EASE_OUT_ELASTIC = "easeOutElastic";
  static constexpr const char* EASE_IN_OUT_ELASTIC = "easeInOutElastic";
  static constexpr const char* EASE_OUT_IN_ELASTIC = "easeOutInElastic";
  static constexpr const char* EASE_IN_BOUNCE = "easeInBounce";
  static constexpr const char* EASE_OUT_BOUNCE = "easeOutBounce";
  static constexpr const char* EASE_IN_OUT_BOUNCE = "easeInOutBounce";
  static constexpr const char* EASE_OUT_IN_BOUNCE = "easeOutInBounce";

  // The curve of that name; linear, with a log line, for a name nobody registered.
  static Transition get(const std::string& name);
  // Registers a curve, replacing one of the same name.
  static void add(const std::string& name, Transition transition);
};

}  // namespace platform

#pragma once

#include <string_view>

#include "platform/Lifetime.h"

namespace platform {

// An object whose numeric properties a tween can read and write by name ("x", "alpha", ...).
class Tweenable : public Lifetime {
 public:
  virtual ~Tweenable() = default;
  // False when the object has no such property.
  virtual bool getTweenProperty(std::string_view name, double& value) const = 0;
  virtual bool setTweenProperty(std::string_view name, double value) = 0;
};

}  // namespace platform

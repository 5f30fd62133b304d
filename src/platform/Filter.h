#pragma once

#include <string>
#include <utility>

namespace platform {

// A drawing effect attached to a display object (blur, tint, ...). The display tree only stores
// it; the kinds of filter and their drawing come with the renderer.
class Filter {
 public:
  explicit Filter(std::string name) : name_(std::move(name)) {}
  virtual ~Filter() = default;

  const std::string& name() const { return name_; }

 private:
  std::string name_;
};

}  // namespace platform

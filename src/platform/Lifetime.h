#pragma once

#include <memory>

namespace platform {

// Lets holders of a plain pointer learn that the object is gone: `watch()` expires when the
// object is destroyed. A copy is a new object with a lifetime of its own.
class Lifetime {
 public:
  Lifetime() = default;
  Lifetime(const Lifetime&) {}
  Lifetime& operator=(const Lifetime&) { return *this; }

  std::weak_ptr<const void> watch() const { return token_; }

 private:
  std::shared_ptr<const void> token_ = std::make_shared<char>(0);
};

}  // namespace platform

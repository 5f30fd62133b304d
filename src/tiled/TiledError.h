#pragma once

#include <stdexcept>
#include <string>

// A map that cannot be read. Thrown while the tree is built; the reader turns it into a failed
// result with the message.
class TiledError : public std::runtime_error {
 public:
  explicit TiledError(const std::string& message) : std::runtime_error(message) {}
};

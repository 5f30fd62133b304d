#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/myUnit.h"

namespace platform {
class Quad;
class TextField;
}  // namespace platform

// The floating label that names a building of another side; its text is its identifier. It
// stays 90 ticks.
class Title : public myUnit {
 public:
  Title(int32_t x, int32_t y, const std::optional<std::string>& id);

  int32_t toString() const override;
  int32_t GetLayer() const override { return 4; }
  void OnCreate() override;
  void Dispose() override;
  bool Do(Order& order) override;
  std::optional<std::string> GetXMLState() override { return std::nullopt; }
  const char* typeName() const override { return "Title"; }

 private:
  static constexpr int32_t kLifeTicks = 90;

  std::shared_ptr<platform::Quad> quad;
  std::shared_ptr<platform::TextField> text;
};

#pragma once

#include <cstdint>
#include <string>

#include "platform/Sprite.h"

// The picture of the selected unit in the command panel, at 0.6 of its size; not pressable.
//
//   auto icon = std::make_shared<InformationIcon>(*MemoryManager::GetUnitIcon(code), code);
class InformationIcon : public platform::Sprite {
 public:
  explicit InformationIcon(const std::string& texture, int32_t code = -1);

  const std::string& texture() const { return texture_; }
  const char* typeName() const override { return "InformationIcon"; }

  int32_t Code;

 private:
  std::string texture_;
};

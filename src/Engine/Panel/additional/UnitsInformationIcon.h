#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Engine/UnitHandle.h"
#include "platform/Button.h"

class myBitmapNumericalFont;

// One kind of unit in a multiple selection: its icon at half size and, once the panel has added
// every unit, their number. A press sends a bubbling "triggered" without a sound. The units are
// held through handles: one that has died or been reused since is left out of `Units`.
//
//   auto icon = std::make_shared<UnitsInformationIcon>(*MemoryManager::GetUnitIcon(code), code);
//   icon->AddUnit(soldier);
//   icon->CompleteTexts();
class UnitsInformationIcon : public platform::Button {
 public:
  UnitsInformationIcon(const std::string& texture, int32_t code);

  void AddUnit(myUnit* unit);
  // The units this icon stands for that still live the life they had when added.
  std::vector<myUnit*> Units() const;
  int32_t Code() const { return code_; }
  // Shows the number of units added.
  void CompleteTexts();
  const myBitmapNumericalFont* countLabel() const { return count_.get(); }
  const char* typeName() const override { return "UnitsInformationIcon"; }

 private:
  int32_t code_;
  std::vector<UnitHandle> units_;
  std::shared_ptr<myBitmapNumericalFont> count_;
};

#pragma once

#include "Engine/Panel/additional/ProductionItem.h"

// A market card, by tile code: 2 wood for gold, 3 gold for wood, 4 and 7 the rewarded videos
// for gold and for wood. It shows a picture and what is paid and gained, no name; a press sends
// "triggered" to `callback`, which does the exchange, and plays the tile sound.
//
//   auto tile = std::make_shared<ExchangeItem>(market, InformPanel::PGold, exchangeWoodForGold);
class ExchangeItem : public ProductionItem {
 public:
  ExchangeItem(myUnit* market, int32_t tileCode, Callback callback);
  const char* typeName() const override { return "ExchangeItem"; }

 protected:
  void CreateBody() override;
  void CreateCosts() override;
};

/*
 * Draws the market cards with the helpers of ProductionItem. The tile code selects the middle
 * picture and the cost row, while presses are left to the base class.
 */
#include "Engine/Panel/additional/ExchangeItem.h"

#include "Engine/Panel/InformPanel.h"

namespace {

constexpr const char* kBackground = "412a000";
constexpr const char* kGold = "733a000";
constexpr const char* kWood = "763a000";

const char* picture(int32_t code) {
  switch (code) {
    case InformPanel::PGold:
      return "734a000";
    case InformPanel::PWood:
      return "764a000";
    case InformPanel::PArmy:
      return "748a000";
    case InformPanel::PTech:
      return "752a000";
    default:
      return nullptr;
  }
}

}  // namespace

ExchangeItem::ExchangeItem(myUnit* market, int32_t tileCode, Callback callback)
    : ProductionItem(Undrawn{}, market, tileCode, std::move(callback)) {
  // Called here because a virtual call from the base constructor would not reach this class's
  // CreateBody.
  build();
}

void ExchangeItem::CreateBody() {
  addPicture(kBackground, 0, 0);
  if (const char* key = picture(Code)) addPicture(key, 35, 30);
  CreateCosts();
}

// The numeric font draws no signs, so "-150" and "+100" show as plain numbers.
void ExchangeItem::CreateCosts() {
  if (Code == InformPanel::PGold || Code == InformPanel::PWood) {
    const bool gainsGold = Code == InformPanel::PGold;
    // What is paid stands left and what is gained right: PGold shows wood at 10 and gold at 80.
    addPicture(gainsGold ? kWood : kGold, 10, 10, 0.5);
    addPicture(gainsGold ? kGold : kWood, 80, 10, 0.5);
    addNumber("-150", 20, -5);
    addNumber("+100", 87, -5);
  } else {
    // Other codes have no price, so just the gain is drawn.
    addNumber("+250", 87, -5);
  }
}

/*
 * Builds one card of the command panel's strip as a button whose drawing is fixed at construction.
 * The constructor branches on the tile's kind, and both branches place their pictures and numbers
 * through two shared helpers that make them untouchable. Positions are in the card's own unscaled
 * coordinates.
 */
#include "Engine/Panel/DownPanelTileView.h"

#include <memory>
#include <string>

#include "Engine/Panel/InformPanel.h"
#include "Units/MemoryManager.h"
#include "Units/UnitSettings.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Image.h"
#include "platform/TextField.h"

namespace {

constexpr double kHalf = 0.5;
constexpr uint32_t kCostColour = 0xFFFF66;
constexpr uint32_t kNameColour = 0xFFFFFF;

// The default covers codes beyond the three named, so the caller needs no check before looking up
// the texture.
const char* exchangePicture(int32_t code) {
  switch (code) {
    case InformPanel::PGold:
      return myTranslator::otheric_goldm;
    case InformPanel::PWood:
      return myTranslator::otheric_woodm;
    case InformPanel::PArmy:
      return myTranslator::otheric_rewgold;
    default:
      return myTranslator::otheric_rewwood;
  }
}

}  // namespace

DownPanelTileView::DownPanelTileView(const PanelTile& tile)
    : platform::Button(myAtlases::getTexture(myTranslator::dialogsic_pan)), tile_(tile) {
  setName("tile" + std::to_string(tile.code));
  if (tile.kind == PanelTile::Kind::Exchange)
    drawExchange();
  else
    drawUnit();
}

void DownPanelTileView::drawUnit() {
  // A code without an icon leaves the result empty, and the card then shows just prices and name.
  if (const auto icon = MemoryManager::GetUnitIcon(tile_.code)) addPicture(icon->c_str(), 0, 0, 1);
  addPicture(myTranslator::otheric_gold, 10, 10, kHalf);
  addPicture(myTranslator::otheric_wood, 80, 10, kHalf);
  addNumber(std::to_string(UnitSettings::GetCost(tile_.code, 0)), 20, -5);
  addNumber(std::to_string(UnitSettings::GetCost(tile_.code, 1)), 87, -5);
  auto name = std::make_shared<platform::TextField>(
      Width, 20, MemoryManager::GetUnitName(tile_.code), 13, kNameColour);
  name->setName("name");
  // The field is as wide as the card, so x is 80 - 75 = 5 and its middle lies at 80.
  name->setPosition(80 - Width / 2, 95 - 10);
  addChild(name);
}

void DownPanelTileView::drawExchange() {
  addPicture(exchangePicture(tile_.code), 35, 30, 1);
  // Gold and wood trade at one rate, so only the two small pictures change places. Other codes
  // have no price and get the gain alone; its 250 is a literal, not derived from
  // DownPanel::RewardAmount.
  if (tile_.code == InformPanel::PGold || tile_.code == InformPanel::PWood) {
    const bool forGold = tile_.code == InformPanel::PGold;
    addPicture(forGold ? myTranslator::otheric_wood : myTranslator::otheric_gold, 10, 10, kHalf);
    addPicture(forGold ? myTranslator::otheric_gold : myTranslator::otheric_wood, 80, 10, kHalf);
    addNumber("-150", 20, -5);
    addNumber("+100", 87, -5);
    return;
  }
  addNumber("+250", 87, -5);
}

void DownPanelTileView::addPicture(const char* key, double x, double y, double scale) {
  auto picture = std::make_shared<platform::Image>(myAtlases::getTexture(key));
  picture->setPosition(x, y);
  picture->setScale(scale);
  picture->setTouchable(false);
  addChild(picture);
}

void DownPanelTileView::addNumber(const std::string& text, double x, double y) {
  auto number = std::make_shared<platform::TextField>(60, 30, text, 15, kCostColour);
  number->setPosition(x, y);
  number->setTouchable(false);
  addChild(number);
}

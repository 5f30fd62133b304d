#pragma once

#include <cstdint>

#include "Engine/Panel/PanelTile.h"
#include "platform/Button.h"

// The panel's own drawing of one strip card: the card background, the type's icon, its gold and
// wood cost and its name; a market card shows its exchange picture and amounts instead. A
// completed press sends the bubbling "triggered" event.
class DownPanelTileView : public platform::Button {
 public:
  static constexpr double Width = 150;
  static constexpr double Height = 114;

  explicit DownPanelTileView(const PanelTile& tile);

  const PanelTile& tile() const { return tile_; }
  const char* typeName() const override { return "DownPanelTileView"; }

 private:
  void drawUnit();
  void drawExchange();
  void addPicture(const char* key, double x, double y, double scale);
  void addNumber(const std::string& text, double x, double y);

  PanelTile tile_;
};

#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Panel/PanelTile.h"
#include "Engine/Panel/PanelTileChoice.h"
#include "Engine/UnitHandle.h"
#include "Engine/WARWorld.h"
#include "framework/Sound/SoundManager.h"
#include "platform/Juggler.h"
#include "platform/Sprite.h"

class myUnit;
class ProductionItem;
class UnitsInformationIcon;

namespace platform {
class Button;
class DisplayObjectContainer;
class Image;
class LayoutGroup;
class ScrollContainer;
class Timer;
}  // namespace platform

// The bottom command panel of a running game: the selected unit's icon and, by what is
// selected, a strip of tiles (a worker's buildings, a castle's worker and upgrade, the units of
// barracks, magic buildings and shipyards, the market's exchanges), the icons of a selection of
// several units, and the close and cancel buttons. The top bar makes it and steps it. It holds
// units only through handles, so a unit that died or was handed out again by the pool counts
// as gone.
class DownPanel : public platform::Sprite {
 public:
  static constexpr int32_t cRootMenu = PanelTileChoice::cRootMenu;
  static constexpr int32_t cBuildingMenu = PanelTileChoice::cBuildingMenu;
  static constexpr int32_t cBarrack = PanelTileChoice::cBarrack;
  static constexpr int32_t cShipyard = PanelTileChoice::cShipyard;
  static constexpr int32_t cCastl = PanelTileChoice::cCastl;
  static constexpr int32_t cNCastl = PanelTileChoice::cNCastl;
  static constexpr int32_t cWarUnit = PanelTileChoice::cWarUnit;
  static constexpr int32_t cMultiBuild = PanelTileChoice::cMultiBuild;
  static constexpr int32_t cMarket = PanelTileChoice::cMarket;
  static constexpr int32_t cCancel = PanelTileChoice::cCancel;
  // How long the panel stays after it was last shown.
  static constexpr double HideDelayMs = 45000;
  // Updates a multiple selection holds the panel against a single one.
  static constexpr int32_t MultiHoldUpdates = 40;
  static constexpr int32_t RewardAmount = 250;

  // How many castle upgrades the mission allows, plus one; the world keeps it.
  static inline int32_t& userTech = WARWorld::userTech;
  // Whether the next rewarded video pays gold (else wood).
  static inline bool IsGoldReward = false;
  // Plays the panel's interface sounds; tests put a recorder here.
  static inline std::function<void(int32_t)> soundPlayer = SoundManager::PlaySound;

  // The panel's unscaled size, which its background is stretched to whatever the picture's
  // own: as wide as a 4:3 stage, and a card high below its top margin.
  static constexpr double PanelWidth = 1024;
  static constexpr double PanelHeight = 130;

  explicit DownPanel(platform::Juggler& juggler = platform::Juggler::main());
  ~DownPanel() override;
  DownPanel(const DownPanel&) = delete;
  DownPanel& operator=(const DownPanel&) = delete;

  static DownPanel* getInstance() { return instance; }
  // The ledger's hook when any side's technology changes: a shown panel rebuilds its strip.
  static void UpdateTech();
  // A rewarded video's result: 0 pays the chosen resource to the local side.
  static void RewardComplete(int32_t result);

  void Select(myUnit* unit);
  void SelectUnits(const std::vector<myUnit*>& units);
  void show();
  void hide();
  // Builds the strip for the state; runs when the background's scaling ends.
  void OnComplete();
  void ClearProduction();
  // Once per frame of the interface.
  void Update();
  // A shown panel with nothing selected and nothing to show goes.
  void HideWhenEmpty();

  void dispose() override;

  int32_t state() const { return _state; }
  void setState(int32_t state) { _state = state; }
  // The units the panel holds, while they live the life they had when it took them.
  myUnit* currentUnit() const { return living(currentUnit_); }
  myUnit* ownerUnit() const { return living(ownerUnit_); }
  myUnit* prevFoundetaion() const { return living(prevFoundetaion_); }
  // The tiles of the strip, left to right.
  const std::vector<PanelTile>& shownTiles() const { return shownTiles_; }
  // The strip's card of a shown tile, or null.
  ProductionItem* card(const PanelTile& tile) const;
  // The group icons of a multiple selection, left to right, with their living units.
  std::vector<PanelGroup> groups() const;
  // Presses a shown tile of the strip as a completed touch would; nothing for another tile.
  void Press(const PanelTile& tile);
  // The close button's press.
  void Close();
  // The selection was cleared: the panel lets go of what it showed and goes.
  void Forget();
  // The group icon's press.
  void PressGroup(std::size_t index);
  // The cancel-construction and cancel-production buttons' presses.
  void CancelConstruction();
  void CancelProduction();
  // The icon row of the selected production building's queue.
  void drawQueue();
  platform::Sprite* productionList() const;
  platform::DisplayObjectContainer* group() const;
  const char* typeName() const override { return "DownPanel"; }

 private:
  static inline DownPanel* instance = nullptr;

  static myUnit* living(const UnitHandle& handle);

  void layOut();
  void showIcon(const myUnit& unit);
  void makeCloseButton();
  void makeCancelProductionButton();
  void makeCancelConstructionButton();
  void recreateGroup(double width);
  UnitsInformationIcon& addGroupIcon(int32_t code);
  std::vector<UnitsInformationIcon*> groupIcons() const;
  void onGroupIcon(UnitsInformationIcon& icon);
  void buildStrip();
  std::shared_ptr<ProductionItem> makeCard(const PanelTile& tile, myUnit* owner);
  void pressExchange(int32_t code);
  void restartTimer();
  void placeFoundation(int32_t code);
  void exchange(int32_t paidKind, int32_t gainedKind);
  bool holdsNothing() const;

  platform::Juggler& juggler_;
  int32_t _state = cRootMenu;
  UnitHandle currentUnit_;
  UnitHandle ownerUnit_;
  UnitHandle prevFoundetaion_;
  int32_t UpdateIndex = 0;
  std::vector<PanelTile> shownTiles_;
  std::vector<std::shared_ptr<ProductionItem>> cards_;
  std::shared_ptr<platform::Image> imgBg;
  std::shared_ptr<platform::Sprite> icon_;
  std::shared_ptr<platform::LayoutGroup> group_;
  std::shared_ptr<platform::ScrollContainer> productionList_;
  std::shared_ptr<platform::Sprite> rootMenu_;
  std::shared_ptr<platform::Button> buttonCancel;
  std::shared_ptr<platform::Button> buttonCancelBuild;
  std::unique_ptr<platform::Timer> timer_;
  bool laidOut_ = false;
  bool disposed_ = false;
};

#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Ledger.h"
#include "framework/Sound/PanelSounds.h"
#include "platform/Button.h"
#include "platform/Sprite.h"

class DownPanel;
class PointsControll;
class RadarWindow;
class UnitsButton;
class WARWorld;
class myUnit;

namespace pugi {
class xml_node;
}

// The top bar. It shows the ledger of the running game's world (Engine/Ledger.h) and is the
// panels' way into it; without a world it keeps a ledger of its own, made with it. It comes into
// being with the first change of the ledger it shows and goes with the game. Once on the stage it
// shows the local side's amounts in counters that count toward them frame by frame, and the
// buttons of the running game; it puts the command panel on the stage beside itself and steps it.
class InformPanel : public platform::Sprite {
 public:
  // The ledger kinds under the names the panels know.
  static constexpr int32_t PPoints = Ledger::PPoints;
  static constexpr int32_t PGold = Ledger::PGold;
  static constexpr int32_t PWood = Ledger::PWood;
  static constexpr int32_t PArmy = Ledger::PArmy;
  static constexpr int32_t POil = Ledger::POil;
  static constexpr int32_t PUnits = Ledger::PUnits;
  static constexpr int32_t PTech = Ledger::PTech;
  static constexpr int32_t PUnitUnderAttack = Ledger::PUnitUnderAttack;
  static constexpr int32_t PTownUnderAttack = Ledger::PTownUnderAttack;

  // The ledger's operations on the current world's ledger (see Ledger), else on the bar's own.
  static void Increase(double amount, int32_t kind, int32_t side);
  static double GetResource(int32_t side, int32_t kind, double needed = 0);
  static bool CanCreateUnits(int32_t side);
  // The save element "p" with the local amounts and the minimap picture.
  static std::string GetStateXML();
  static void SetStateXML(const pugi::xml_node& element);
  // The top bar shows this ledger's changes from now on and speaks its shortages; the game
  // calls it for each world it makes.
  static void Watch(Ledger& ledger);

  // The selection reaches the command panel through the top bar; nothing without one.
  static void Select(myUnit* unit);
  static void SelectUnits(const std::vector<myUnit*>& units);

  // Drops the top bar with the ledger it keeps without a world; the next change starts a new one.
  static void EndGame();

  // While a dialog is open over a running game the command panel is away and the top bar
  // blurred; both do nothing before the game's top bar exists.
  static void Hide();
  static void Show();
  static bool IsHidden() { return instance && instance->hidden; }

  // One frame of the top bar while the game runs: the counters step and sort themselves, the
  // command panel and the advisor's clock step, and a shown minimap redraws now and then.
  static void Update();
  static InformPanel* getInstance() { return instance.get(); }

  // The opponents' names as the online code sets them, one text, and the names taken from it.
  static inline std::string enemyUserName;
  static inline std::vector<std::string> userNames;
  static constexpr std::size_t MaxUserNameText = 96;
  // Takes the names from `enemyUserName`, split at "|": a replay's list as it is, the server's
  // once each " vs " past the first character became "|"; then cuts a long text to
  // MaxUserNameText characters. Nothing while the text is empty.
  static void UpdateUserName(bool fromReplay);
  // The name of another player's side (2 and up), or "non".
  static std::string getUserName(int32_t side);

  // The advisor's warning that the local side lacks a kind; tests listen here.
  static inline std::function<void(int32_t side, int32_t kind)> ResourceNeeded =
      PanelSounds::ResourceNeeded;

  // The counter of a kind, null until a change of that kind reached the top bar on the stage.
  PointsControll* counter(int32_t kind) const;
  // The top bar's own frames, which stand still while a dialog pauses the game.
  int32_t EventTime = 0;
  static constexpr int32_t DX = 135;
  // The command panel, on the stage beside the top bar; null until the top bar reached it.
  std::shared_ptr<DownPanel> downPanel;
  // Made by the first press of the minimap button.
  std::shared_ptr<RadarWindow> radar;
  std::shared_ptr<platform::Button> optionsButton;
  std::shared_ptr<platform::Button> minimapButton;
  std::shared_ptr<platform::Button> zoomInButton;
  std::shared_ptr<platform::Button> zoomOutButton;
  // All units, buildings, idle workers.
  std::vector<std::shared_ptr<UnitsButton>> unitsButtons;
  // Frames within which a second press of a selection button closes the selection.
  static constexpr int32_t MinimalEventTime4Buttons = 60;

  const char* typeName() const override { return "InformPanel"; }

 private:
  static constexpr int32_t localSide = 1;
  static constexpr int32_t sortAfter = 200;
  static constexpr int32_t sortPeriod = 30;

  static std::shared_ptr<InformPanel> instance;

  static InformPanel& getOrCreate();

  void onAddedToStage();
  void makeCommandPanel();
  void keepUnderDialogs();
  void buildButtons();
  void onMinimapButton();
  void redrawRadar();
  std::shared_ptr<platform::Button> addButton(const char* up, const char* down, double x, double y);
  void addUnitsButtons(double x, double row);
  void onUnitsButton(UnitsButton& pressed);
  void selectGroup(WARWorld& world, int32_t type);
  void showCounter(int32_t kind);
  PointsControll& counterOf(int32_t kind);
  void step();
  void sortCounters();

  class LedgerView;
  static LedgerView& ledgerView();
  // The ledger the bar shows: the current world's, which it then watches, else the bar's own;
  // none without either.
  static Ledger* shown();

  // The ledger of the bar made without a world.
  Ledger ownLedger_;
  bool hidden = false;

  std::map<int32_t, std::shared_ptr<PointsControll>> counters_;
  double nextCounterX_ = 0;
  bool sortPending_ = false;
  bool swapping_ = false;
  bool built_ = false;
};

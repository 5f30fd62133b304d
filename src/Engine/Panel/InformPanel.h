#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Panel/Resources.h"
#include "Engine/Types/CryptInt.h"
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

// The top bar, which also keeps the resource ledger of every side of the running game. It comes
// into being with the first change of the ledger in a game and goes with the game, so each game
// starts with an empty ledger. Once on the stage it shows the local side's amounts in counters
// that count toward them frame by frame, and the buttons of the running game; it puts the
// command panel on the stage beside itself and steps it.
class InformPanel : public platform::Sprite {
 public:
  // Ledger kinds.
  static constexpr int32_t PPoints = 1;
  static constexpr int32_t PGold = 2;
  static constexpr int32_t PWood = 3;
  static constexpr int32_t PArmy = 4;
  static constexpr int32_t POil = 5;
  static constexpr int32_t PUnits = 6;
  static constexpr int32_t PTech = 7;
  // Warnings only; they carry no amount.
  static constexpr int32_t PUnitUnderAttack = 10;
  static constexpr int32_t PTownUnderAttack = 11;

  // Adds a signed amount to one kind of one side; for `PTech` the amount's magnitude is a bit to
  // set (positive) or clear (negative).
  static void Increase(double amount, int32_t kind, int32_t side);
  // The local side reads 0 of every kind before the first change, every other side 100 while it
  // has no record. `needed` only decides whether the local side is warned.
  static double GetResource(int32_t side, int32_t kind, double needed = 0);
  // Room for one more war unit.
  static bool CanCreateUnits(int32_t side);

  // The save element "p" with the local amounts and the minimap picture.
  static std::string GetStateXML();
  static void SetStateXML(const pugi::xml_node& element);

  // The selection reaches the command panel through the top bar; nothing without one.
  static void Select(myUnit* unit);
  static void SelectUnits(const std::vector<myUnit*>& units);

  // Drops the top bar with the ledger; the next change starts a new one.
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
  void showCounter(int32_t amount, int32_t kind);
  PointsControll& counterOf(int32_t kind);
  void step();
  void sortCounters();

  void change(double amount, int32_t kind, int32_t side);
  void changeCounter(int32_t amount, int32_t kind);
  void changeRecord(double amount, int32_t kind, int32_t side);
  double readLocal(int32_t kind) const;
  double readOther(int32_t kind, int32_t side) const;
  const Resources* findRecord(int32_t side) const;

  // The local side's amounts; `army` is only shown.
  CryptInt gold;
  CryptInt wood;
  CryptInt points;
  CryptInt army;
  CryptInt oil;
  std::map<int32_t, Resources> records;
  bool hidden = false;

  std::map<int32_t, std::shared_ptr<PointsControll>> counters_;
  double nextCounterX_ = 0;
  bool sortPending_ = false;
  bool swapping_ = false;
  bool built_ = false;
};

#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Engine/CommandQueue.h"
#include "Engine/CommandSink.h"
#include "Engine/Ledger.h"
#include "Engine/MissionRecord.h"
#include "Engine/ProductionQueues.h"
#include "Engine/ReplayItem.h"
#include "Engine/UnitHandle.h"
#include "Engine/WorldEvents.h"
#include "Engine/myPoint.h"
#include "Units/UnitMask.h"
#include "platform/Geometry.h"
#include "platform/Juggler.h"
#include "platform/ScrollContainer.h"
#include "platform/Sprite.h"

class EnemyAI;
class Ground;
class TiledFog;
class myLayer;
class myMultiTouchRect;
class myUnit;

namespace platform {
class TouchEvent;
}
namespace pugi {
class xml_node;
}

// The scene and simulation root of one game: the map, five layers of map objects, the fog, the
// object lists, the computer opponents and the tick counter. The world owns every map object
// it ever held (its arena): a dead or pooled object leaves its layer and lists, but its memory
// stays valid until the world is destroyed, so no plain pointer taken within one step dangles.
class WARWorld : public platform::Sprite {
 public:
  // Layer codes, as map objects report them from GetLayer.
  static constexpr int32_t LAYER0 = 8;
  static constexpr int32_t LAYER1 = 1;
  static constexpr int32_t LAYER2 = 2;
  static constexpr int32_t LAYER3 = 4;
  static constexpr int32_t LAYER4 = 16;

  // The current world: the last one created, none after its Dispose.
  static WARWorld* getInstance() { return _instance; }

  // The mission record of the running or starting game, held by reference: a game type written
  // into it stays in the catalogue record it came from. Storing a record that has `UserTech`
  // sets `userTech`.
  static const std::shared_ptr<MissionRecord>& optionsMap() { return optionsMap_; }
  static void setOptionsMap(std::shared_ptr<MissionRecord> record);
  // 0 while no record is stored.
  static int32_t GameType();
  // The map's leaderboard id: `guid`, else "grp." and the map name.
  static std::string MapNameGID();
  static bool winter();
  // The colour number of a side from the colour settings.
  static int32_t GetColorForCommandId(int32_t side);
  // Puts a panel on top of the current world's stage; nothing without a world on a stage.
  static void AddPanel(std::shared_ptr<platform::DisplayObject> panel);

  // Set by the main menu around its demo world.
  static inline bool demoMode = false;
  static inline bool campaingGame = false;
  // The local player's faction bit.
  static inline int32_t Fraction = UnitMask::Humans;
  static inline int32_t UserRaiting = 1600;
  // The start position the server gave the local player.
  static inline int32_t networkSide = 0;

  // The world is placed one pixel right of and below (x, y) inside `scrollContainer`, which the
  // caller owns, outlives the world and puts on the stage (none: a view of the stage's size,
  // which the world keeps); the world initialises
  // itself once it is on the stage. `juggler` is the animation clock that scrolling and the
  // map objects run on.
  WARWorld(int32_t x, int32_t y, std::shared_ptr<platform::ScrollContainer> scrollContainer,
           bool online = false, platform::Juggler& juggler = platform::Juggler::main());
  ~WARWorld() override;
  WARWorld(const WARWorld&) = delete;
  WARWorld& operator=(const WARWorld&) = delete;

  // Takes the world down: opponents, map, fog, layers (pooled objects go back to the pool),
  // then empties the pool and the top bar. Safe inside a tick: the tick stops after the walk
  // that is running. The arena itself goes with the world's destruction.
  void Dispose();
  bool disposed() const { return disposed_; }

  bool Restore() const;
  // A save is being applied: its objects come back where they were, in their saved order.
  bool Restoring() const { return restoring_; }

  // --- Objects and lists ---

  // Registers an object: sets its owner, lists it, puts it into the layer of its GetLayer code
  // (any unknown code: layer 16) and runs its InsertIntoScene. The world keeps it alive.
  void AddObject(std::shared_ptr<myUnit> object, myUnit* owner = nullptr);
  // A tree goes to the tree list with the next tree index; anything else to the unit list,
  // once.
  void Add2UnitList(myUnit* object);
  // Off the lists only; the layers are not touched. Unlisted objects change nothing.
  void RemoveObject(myUnit* object);
  // Keeps an object alive until the world is destroyed and makes this its world (`myUnit::world`,
  // until this world's Dispose); the factory hands every new object here. Adopting one twice
  // keeps one entry.
  void Adopt(std::shared_ptr<myUnit> object);
  std::size_t ArenaSize() const { return arena_.size(); }

  // Objects of `unitList` visible for the radar, finished unless `ready` is set, of the code
  // (any for -1), in order of addition; the CMD form keeps one side.
  std::vector<myUnit*> GetUnitsType(int32_t code, bool ready = false) const;
  std::vector<myUnit*> GetUnitsTypeCMD(int32_t code, int32_t side, bool ready = false) const;
  // The map point at the centre of the screen.
  myPoint GetCenterPoint() const;

  // --- Queries and placement (WARWorldQueries.cpp) ---

  // Moves an object out of whichever layer holds it into the first of the layers 8, 1, 2, 4,
  // 16 whose code is a bit of `newCode` (none: into no layer); the lists stay. Always true.
  bool SwapUnit(myUnit* object, int32_t oldCode, int32_t newCode);
  // Objects whose centre lies strictly inside the rectangle, from the layers 1, 2, 16, 4 with
  // the layers' rule for rectangles (never markers, neutral or unready objects).
  std::vector<myUnit*> GetUnits(double x0, double y0, double x1, double y1) const;
  // The objects the minimap draws: any building, vehicle, soldier or aviation bit.
  std::vector<myUnit*> GetUnitsRadar() const;
  // Circle queries joined over the layers the mask selects, each object at most once. Here bit
  // 8 is layer 8, bit 1 the layers 1 and 4, bit 2 the layers 2 and 4, bit 4 layer 16.
  std::vector<myUnit*> GetUnitsArountType(int32_t mask, const myUnit* context,
                                          const std::optional<myPoint>& point, double radius,
                                          int32_t code) const;
  std::vector<myUnit*> GetEnemyUnitsArountType(int32_t mask, const myUnit* context,
                                               double radius) const;
  // Here each bit is the layer of that code; layer 16 is never searched.
  std::vector<myUnit*> GetUnitsArountTypeCMD(int32_t mask, const myUnit* context,
                                             const std::optional<myPoint>& point, double radius,
                                             int32_t code, int32_t side) const;
  std::vector<myUnit*> GetEnemyUnitsArountTypeP(int32_t side, int32_t mask, const myPoint& point,
                                                double radius) const;
  std::vector<myUnit*> GetUnitAround(int32_t mask, const myUnit* unit, double radius,
                                     int32_t side) const;
  // The enemy of `hunter` nearest its centre within `radius`, in whole pixels per axis, found
  // among the objects `GetUnitsArountType` gives; the first of equals in layer order wins.
  myUnit* GetNearestEnemy(const myUnit& hunter, int32_t mask, double radius) const;
  // The first enemy in range of the unit's armour class, else the last one of a lower class,
  // else the first one; null without any.
  myUnit* GetFirstEnemy(const myUnit* unit, double radius, int32_t mask) const;
  myUnit* GetFirstEnemyP(int32_t side, const myPoint& point, double radius, int32_t mask,
                         int32_t armour) const;
  // The top-left corner of a cell-sized box centred on the first free point of the circle of
  // `radius` around the unit, turning by `step` from the angle `start`: inside the map by the
  // unit's size, on free land, with no other object within `clearance`. None without one.
  std::optional<myPoint> GetEmptyPlace(const myUnit* unit, double radius, double start = 0,
                                       double clearance = 90,
                                       double step = std::numbers::pi / 32) const;
  // The living listed object with that index, else (for a positive index) the tree with it,
  // else none.
  myUnit* GetUnitIndex(int32_t index) const;
  // A production command for a side from the server: ids 1 to 99 place a new building of the
  // code with `value` as its price, ids -9 to -1 and -200 to -100 pass the unit of the code to
  // the production building of index `index`. True when a building took the production.
  bool PanelMessage(int32_t id, int32_t code, int32_t side, int32_t value, int32_t index);
  // Registers a new building and puts it, in placement mode, on free ground near the screen
  // centre; it sells for half its price.
  void InsertBuilding(std::shared_ptr<myUnit> building, int32_t price);
  // A map object by its map name at (x, y): lifted by its height so that its bottom edge lies at
  // y (a tree's 32 pixels lower), restored and registered. None for a name without a code or a
  // code no kind makes yet.
  std::shared_ptr<myUnit> AddUnitFromGround(const std::string& name, int32_t x, int32_t y,
                                            int32_t side,
                                            const std::optional<std::string>& id = std::nullopt);
  // Asks the game server to create a unit instead of creating it: of type `code`, or of the
  // name's type when `code` is -1; nothing is sent for a type of 0 or less.
  void AddUnitFromGroundMultiplayer(int32_t order, const std::string& name, int32_t x, int32_t y,
                                    int32_t side, int32_t code = -1);

  // --- Server commands and replays (WARWorldServer.cpp) ---

  // The world's dispatch of a game server's command or a replay's record.
  void ExecuteServerCmd(int32_t index, int32_t side, int32_t code, int32_t x, int32_t y,
                        int32_t target, int32_t typeCode, int32_t targetType);
  // Side team + 2 becomes an ally of the local player; the user number has no effect.
  static void AddInTeam(int32_t team, int32_t user);
  // The records of a replay still to play, the next one first. They outlive the world.
  static inline std::deque<ReplayItem> replay;

  void AddEnemy(std::shared_ptr<EnemyAI> enemy);
  void InformEnemysAboutAdding(myUnit* object);
  void InformEnemysAboutDeleting(myUnit* object);
  void InformEnemysAboutCapture(myUnit* object);
  // Only the opponents of the building's own side hear of the hit.
  void DamageEnemysBuilding(myUnit* building, int32_t code, double distance);
  // A production building started or cancelled a production. Always false.
  bool StartPanelMessage(myUnit* who, int32_t id, int32_t code, int32_t cmd = 0);
  bool CancelPanelMessage(myUnit* who, int32_t id, int32_t code, int32_t cmd = 0);
  // War points of the map; they have no effect.
  void AddWarPoint(int32_t x, int32_t y, int32_t id, bool defence) {}
  void AddAirWarPoint(int32_t x, int32_t y, int32_t id) {}
  // A building place for the opponent of `side`, or for every opponent when it is -1.
  void AddFreePlace(int32_t side, int32_t column, int32_t row);
  const std::vector<std::shared_ptr<EnemyAI>>& enemies() const { return enemys; }

  // The layer of a code (8, 1, 2, 4, 16); null for any other code or before initialisation.
  myLayer* layerOf(int32_t code) const;
  // Layers in the order of their tick walk: codes 8, 1, 2, 4, 16.
  const std::array<std::shared_ptr<myLayer>, 5>& layers() const { return layers_; }

  // --- Mission end (WARWorldMissionEnd.cpp) ---

  // Each ends the mission once per world: the first call of either counts, later ones do
  // nothing. In the demo world the call only sets the flag.
  void MissionComplete();
  void MissionFailed();
  // Forgets all production queues.
  void EndGame();
  // Leaves the game for the main menu; the code makes no difference.
  void Exit(int32_t code = 0);
  bool CompleteFailedFlag = false;

  // --- Save and restore (WARWorldSave.cpp) ---

  // The saved game: the root `save` with the top bar, the five layers, the account, the view,
  // the fog and the opponents, in that order.
  std::string SaveText();
  // Writes the saved game to the game folder under `name`; false (logged) when the name is
  // refused or the write fails, and a save of that name is then kept as it was.
  bool SaveState(const std::string& name);
  // A hash of what a save covers, to compare two worlds.
  uint64_t StateHash();
  // Applies a save to the world whose map has just loaded. False (logged) for a text that is no
  // save; elements that cannot be read are logged and skipped.
  bool ApplyXmlSettings(const std::string& text);
  // The most objects a save brings back, the soldiers inside towers and airships counted; the
  // rest is skipped. The largest map starts with about 550 objects and the supply of castles and
  // farms keeps a long game's armies in the hundreds per side, so a real game stays far below;
  // a load of this many takes a moment, not minutes.
  static constexpr std::size_t MostSavedObjects = 10000;

  // --- A restore handed to the world that its game start made ---

  // A saved game read for a restore: the map it was played on and its text.
  struct SavedGame {
    std::string mapName;
    std::string text;
  };
  // Reads the game saved under `name` and stores its mission's record in restore mode, for the
  // next world to load its map. None (logged) when there is no such save or it is no save.
  static std::optional<SavedGame> ReadSavedGame(const std::string& name);
  // The save this world applies once its map has loaded, handed over before the world goes on
  // the stage; `failed` hears "The saved game could not be loaded." after the step in which the
  // save or its map fails, when the world may already be gone.
  struct PendingSave {
    std::string text;
    std::function<void(const std::string&)> failed;
  };
  void setPendingSave(PendingSave save) { pendingSave_ = std::move(save); }
  bool hasPendingSave() const { return pendingSave_.has_value(); }
  // Drops the pending save and tells its `failed`.
  void RestoreNotLoaded();

  // --- Start, frame and tick ---

  // The map object calls it once the map and its objects are in place.
  void OnAfterMapLoaded(int32_t side = -1);
  // One frame: the panels, then exactly one tick.
  void UpdateGame();
  void UpdateFog(myUnit* unit, int32_t side = 1);

  // --- Camera ---

  // Recomputes the visible map rectangle of the units from the scroll position and scale.
  void UpdateScroll();
  // The end of every scroll of the view.
  void OnScrollCompleted();
  void SetFocusOnThisUnit(myUnit* unit, double duration = 0.998);
  // Centres on the side's first castle, else barracks, else any object; nothing without one.
  void SetFocusOnUnit(int32_t side);
  // Positive zooms in by 0.1, zero or negative out, within the settings' limits; the screen
  // centre stays where it was.
  void Zoom(int32_t direction);
  // Scrolls the view so that (x, y) of the scaled world is its top-left corner, animated over
  // `seconds` on the world's clock (at once for 0); OnScrollCompleted follows the end. The
  // world, the container's content, is what moves.
  void scrollToPosition(double x, double y, double seconds = 0);
  double horizontalScrollPosition() const;
  double verticalScrollPosition() const;
  // The view's size in stage pixels.
  double viewWidth() const { return _scrollContainer->viewWidth(); }
  double viewHeight() const { return _scrollContainer->viewHeight(); }

  // --- Selection and control groups (WARWorldSelection.cpp) ---

  void DeselectAllObject();
  // Every finished own object whose type code holds all bits of the mask; the live selection
  // itself is answered.
  std::vector<myUnit*>& SelectByMask(int32_t mask);
  // The own fighting units, workers and ships among `objects` (none: the own army, without
  // workers, ships and buildings); buildings never join.
  void SelectUnitsArray(const std::optional<std::vector<myUnit*>>& objects, bool tellPanel = true);
  // As SelectUnitsArray; none stands for the own idle workers.
  void SelectUnitsPeasantArray(const std::optional<std::vector<myUnit*>>& objects,
                               bool tellPanel = true);
  void SelectUnitsRect(const platform::Rectangle& rectangle);
  // The selection rectangle, corners in map pixels in any order.
  void MultiRectAdd(const myPoint& a, const myPoint& b);
  void MultiRectChangeSize(const myPoint& a, const myPoint& b);
  void MultiRectEnd();

  // --- Taps, drags and keys (WARWorldInput.cpp) ---

  // Holds a tap on an object in the command queue until the next UpdateGame.
  void MouseClick(myUnit* unit);
  // Acted on at once: the own objects of the tapped one's code near it become the selection.
  void MouseDoubleClick(myUnit* unit);
  // Holds a tap on the ground (stage pixels) in the command queue until the next UpdateGame.
  void onRightClick(const platform::Point& stagePoint);
  // Every key press while the world exists.
  void CheckKeypress(int32_t keyCode, bool ctrlKey);
  // A touch on the map ground that hit no map object: ground taps, drags and rectangles.
  void OnGroundTouch(platform::TouchEvent& event);
  myPoint StageToMap(const platform::Point& stagePoint) const;
  platform::Point MapToStage(const myPoint& mapPoint) const;

  // The selection, in the order its objects joined; dead members stay until it is rebuilt.
  std::vector<myUnit*> CurObj;
  // The control groups 0 to 9, made at the first number key. Handles, so that an object the
  // pool hands out again does not come back with the group.
  std::optional<std::array<std::vector<UnitHandle>, 10>> GroupArray;
  int32_t oldGroupKey = -1000;
  int32_t oldEventKey = -1000;
  std::shared_ptr<myMultiTouchRect> multitouchRect;
  int32_t CheckKeypressOldCode = 0;
  int32_t CheckKeypressEventTimer = 0;
  // Key scrolling: at most this many steps per press, each of ScrollStep stage pixels.
  static constexpr int32_t DiffMult = 5;
  static constexpr double ScrollStep = 32;

  // --- Commands in and out ---

  // Server frames, replay records, taps and the opponents' orders wait here until the world
  // takes them.
  CommandQueue& commands() { return commands_; }
  // Runs what waits of the sources from `first` to `last`, in the queue's order. Each frame
  // takes all of them first. A server frame is also taken as it arrives, a replay record as it
  // falls due at the end of the tick and an opponent's order as it is given, so that none
  // moves to another tick or past what the opponent reads next.
  void TakeCommands(CommandQueue::Source first = CommandQueue::Source::Server,
                    CommandQueue::Source last = CommandQueue::Source::Opponent);
  // The local player's orders leave through the sink the interface sets; none: nowhere.
  void setCommandSink(CommandSink* sink) { sink_ = sink ? sink : &noSink_; }
  CommandSink& commandSink() const { return *sink_; }

  platform::Juggler& juggler() const { return juggler_; }
  // The game around the world hears of what happens here through its events; none: nobody.
  void setEvents(WorldEvents* events) { events_ = events ? events : &noEvents_; }
  WorldEvents& events() const { return *events_; }
  // Sets back what one game leaves in the world's statics: the pool, the kill streak, the
  // allies, the index counter, the view. The teardown and `Statics::ResetGame` call it.
  static void ResetGameStatics();
  // How many castle upgrades the mission allows, plus one: the record's `UserTech`, else a save's.
  // The command panel offers them as `DownPanel::userTech`.
  static inline int32_t userTech = 3;
  // The world's one random source; nothing in the world draws from another.
  std::mt19937& Random() { return random_; }

  // The ledger of every side and the production queues of this game: empty with a new world,
  // emptied by its Dispose.
  Ledger& ledger() { return ledger_; }
  const Ledger& ledger() const { return ledger_; }
  ProductionQueues& productionQueues() { return productionQueues_; }
  const ProductionQueues& productionQueues() const { return productionQueues_; }

  Ground* ground() const { return ground_.get(); }
  TiledFog* warFog() const { return warFog_.get(); }
  platform::ScrollContainer* scrollContainer() const { return _scrollContainer; }

  std::vector<myUnit*> unitList;
  // The trees, numbered from 100000 as they are added.
  std::vector<myUnit*> rudaList;
  int32_t rudaListIndex = 100000;
  // The local player's side.
  int32_t IdCommand = 1;
  bool PlayOnline = false;
  // The tick counter: 1 during the first tick.
  int32_t EventTime = 0;
  // Where the camera was last centred.
  myPoint focusPoint;
  // The fog's text from a save, handed to the fog when it is created.
  std::string fogState;

 private:
  static constexpr uint32_t kRandomSeed = 1;

  static inline WARWorld* _instance = nullptr;
  static inline WorldEvents noEvents_;
  static inline CommandSink noSink_;
  static inline std::shared_ptr<MissionRecord> optionsMap_;

  void onAddedToStage();
  void initialise();
  // Save and restore (WARWorldSave.cpp).
  void applyPendingSave();
  void applySaveRoot(const pugi::xml_node& root);
  // Objects made from a save read the rest of their elements once all of them are made.
  struct RestoredObjects;
  void applySaveElement(const pugi::xml_node& element, RestoredObjects& objects);
  void restoreObject(const pugi::xml_node& element, RestoredObjects& objects);
  void applyObjects(const pugi::xml_node& root);
  void keepIndexesFree(const pugi::xml_node& root);
  void keepIndexFree(const pugi::xml_node& unit);
  std::string worldElement() const;
  void applyWorldElement(const pugi::xml_node& element);
  void restoreEnemy(const pugi::xml_node& element);
  void restoreView();
  void createLayers();
  void createFog();
  // Tells the server which game this world watches.
  void startWatching();
  void Tick();
  // At most one due replay record per tick.
  void PlayReplay();
  void runCommand(const CommandQueue::Command& command);
  void disposeLayers();
  // The objects forget this world once it is taken down.
  void leaveArena();

  // Selection (WARWorldSelection.cpp).
  void SelectUnits(bool select, bool clear, bool tellPanel = true);
  void GroupKey(int32_t number, bool controlHeld);
  void selectFrom(const std::vector<myUnit*>& objects, bool tellPanel);
  // Input (WARWorldInput.cpp).
  void installInput();
  void removeInput();
  void runTap(const CommandQueue::Command& tap);
  void tappedUnit(myUnit* unit);
  void tappedOwnUnit(myUnit* unit);
  void tappedOtherUnit(myUnit* unit);
  void MoveCurrentUnits(const platform::Point& stagePoint);
  void moveFormation(const platform::Point& stagePoint);
  void scrollByKey(int32_t keyCode, int32_t sinceLastScroll);
  void controlKey(int32_t keyCode);
  void ShowBox();
  void groundRectangleTouch(const platform::TouchEvent& event);
  void groundPlainTouch(const platform::TouchEvent& event);
  void groundTwoTouches(const platform::TouchEvent& event);

  WorldEvents* events_ = &noEvents_;
  CommandQueue commands_;
  CommandSink* sink_ = &noSink_;

  // Where the current ground gesture began: map pixels for rectangles, stage pixels for taps.
  myPoint gestureStart_;
  platform::Point tapStart_;
  bool twoFingerGesture_ = false;
  // The container may go before the world; its scroll listener is removed only while it lives.
  std::weak_ptr<platform::DisplayObject> listenedContainer_;

  // The container holds the world, so the world only points back at it; a container the
  // world had to make itself is kept in `ownContainer_`.
  platform::ScrollContainer* _scrollContainer;
  std::shared_ptr<platform::ScrollContainer> ownContainer_;
  // The world's position at scroll (0, 0).
  myPoint origin_;
  platform::Juggler& juggler_;
  std::mt19937 random_{kRandomSeed};
  Ledger ledger_;
  ProductionQueues productionQueues_{ledger_};
  std::array<std::shared_ptr<myLayer>, 5> layers_;
  // The objects of `unitList` by code, each in the list's order, so that a lookup of one kind
  // reads that kind alone.
  std::unordered_map<int32_t, std::vector<myUnit*>> unitsByCode_;
  // The view of an applied save, taken once the world has its scale.
  std::optional<myPoint> savedView_;
  // The saved fog had its first reveal already.
  bool savedFogRevealed_ = false;
  std::optional<PendingSave> pendingSave_;
  std::shared_ptr<Ground> ground_;
  std::shared_ptr<TiledFog> warFog_;
  std::vector<std::shared_ptr<EnemyAI>> enemys;
  std::vector<std::shared_ptr<myUnit>> arena_;
  std::unordered_set<const myUnit*> adopted_;
  bool initialised_ = false;
  bool disposed_ = false;
  bool restoring_ = false;
  // This world watches a running network game and told the server so.
  bool watching_ = false;
};

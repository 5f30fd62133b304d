#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Health.h"
#include "Engine/LayerSlot.h"
#include "Engine/Order.h"
#include "Engine/OrderList.h"
#include "Engine/TickCounter.h"
#include "Engine/UnitHandle.h"
#include "Engine/myPoint.h"
#include "platform/Sprite.h"

class Ledger;
class UnitCell;
class WARWorld;
class myCircle;
class myLayer;

namespace platform {
class Touch;
class TouchEvent;
}  // namespace platform

namespace pugi {
class xml_node;
}

// The base of every object that lives on the map: soldiers, machines, ships, buildings,
// projectiles, effects, markers, trees. A display node in one of the world's layers (its x and y
// are world pixels) that carries its identity, health, pending orders and own tick counter, its
// body box, and the flags that tell the world, the layers, the grid and the save how to treat it.
//
// The world keeps every object it made until its teardown; a dead or pooled object leaves its
// layer but stays valid. Each reuse by the pool starts a new life (`lifeCounter`), so a
// `UnitHandle` taken in an earlier life is empty.
class myUnit : public platform::Sprite {
 public:
  // Running values shared by all objects. `ResetStatics` puts them back at the world's teardown.
  static inline int32_t ItemIndexCounter = 1;
  static inline bool PlayOnline = false;
  // Sides allied to the local player in a network game.
  static inline std::vector<int32_t> teams;
  // Sides other than the local player never count as enemies of each other.
  static inline bool AllEnemyAlianced = false;
  // The visible part of the world in world pixels, and a version that grows with every change.
  static inline int32_t m_Left = 0;
  static inline int32_t m_Rigt = 0;
  static inline int32_t m_Top = 0;
  static inline int32_t m_Bottom = 0;
  static inline int32_t scrollVersion = 0;

  // Ticks after which a health bar shown by a hit is hidden again.
  static constexpr int32_t C_HIDELIFE = 150;
  // Detour limits of step movement.
  static constexpr int32_t CMoveAroundIndex = 5;
  static constexpr int32_t CMoveAroundIndexError = 10;
  static constexpr int32_t CMoveAroundIndexErrorCount = 5;
  // Slack in screen pixels around a touched object.
  static constexpr double MAX_DRAG_DIST = 20;
  // Share of a building's price that the buildings keep as their refund base.
  static constexpr double COST_PERCENTAGE = 0.6;
  // Trees are numbered from here by the world; the index counter skips the numbers they hold.
  static constexpr int32_t TreeIndexFirst = 100000;
  // Plays a sound id through the groups with the world's generator; tests put a recorder here.
  static void PlayGroupSound(int32_t soundId);
  static inline std::function<void(int32_t)> soundPlayer = PlayGroupSound;
  // The world's entries for a tap and a double tap on an object; the world installs them.
  static inline std::function<void(myUnit*)> worldMouseClick;
  static inline std::function<void(myUnit*)> worldMouseDoubleClick;
  // The own unit the player tapped last while a selection existed.
  static inline UnitHandle oldSelectedUnit;
  // A second tap within this many of the object's own ticks is a double tap.
  static constexpr int32_t DOUBLE_TAP_TICKS = 45;

  enum class TouchState { Up, Down, Over };

  // The health record comes from the kind (the statistics table by side and type code), since
  // the kind's type code cannot be asked while the base is being built.
  myUnit(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy, int32_t side,
         std::string guid = {}, Health health = Health());

  // At every map load: the counter restarts at 100.
  static void ClearCountersForNewGame();
  // The next unit index; the numbers `world` gave its trees are passed over.
  static int32_t GetNewIndex(const WARWorld* world = nullptr);
  static void ResetStatics();
  static double Length2P(const myPoint& a, const myPoint& b);
  // Whether `teams` holds any side.
  static bool IsTeams() { return !teams.empty(); }

  // The world that made or took the object last; none outside a world and after its Dispose.
  WARWorld* world() const { return world_; }

  // Identity.
  int32_t ItemIndex() const { return itemIndex_; }
  void setItemIndex(int32_t index);
  int lifeCounter() const { return life_; }
  int32_t UnitCode() const { return toString(); }
  bool isEnemyCMD(int32_t side) const;
  bool isEnemy(const myUnit& other) const;

  // Body.
  double LengtTo(const myUnit& other) const;
  double LengtToP(const myPoint& point) const;
  double Radius() const;
  // The bottom edge by which layers sort their objects.
  int32_t Down() const;

  // Health.
  int32_t MaxHealth() const;
  double HealthPercentage() const { return myHealth.HealthPercentage(); }
  int32_t TypeArmor() const { return myHealth.TypeArmor; }
  void SetCurrentHealth(double health) { myHealth.CurrentHealth = health; }
  // No upper cap.
  void AddCurrentHealth(double amount) { myHealth.CurrentHealth += amount; }

  void PlaySound(int32_t soundId);

  // Scene membership and lifecycle.
  bool Dead() const { return dead_; }
  // True takes the object out of its cell and out of its layer and the world's lists; inside
  // the object's own order tick the layer removal waits until the tick is over.
  void setDead(bool dead);
  bool m_ready() const { return ready_; }
  // True grants the object's technology bits to its side (unless `preventTechLevel`).
  void setM_ready(bool ready);
  // The ledger of the object's world; none outside a world.
  Ledger* ledger() const;
  // Registers in the land-grid cell under `centre` when `needTile` is set; outside the grid the
  // old registration stays.
  void SetCurrentTile(const myPoint& centre);
  // The land-grid cell that lists the object, or null.
  UnitCell* currentTile() const;
  // Whether the body box meets the visible part of the world; cached until the view or the
  // object moves.
  bool OnScreen();
  void ZSort(double dy);
  // Places `object` at this object's position plus (dx, dy) and adds it to the world with this
  // object as owner. Without a world the object is answered unplaced; null gives null.
  std::shared_ptr<myUnit> AddObjectToScene(std::shared_ptr<myUnit> object, int32_t dx, int32_t dy);

  // Orders.
  virtual void AddOrderUser(UnitHandle target, int32_t code,
                            std::optional<myPoint> point = std::nullopt);
  void AddServerOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt);
  // A local step (path node, detour): never recorded nor sent, no special steps.
  void InsertOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt);
  // Stores the order and, in a network game, sends it when the object takes part, the code is
  // positive and the order did not come from the server.
  void AddOrderObject(const Order& order);
  bool OrderExist(int32_t code) const { return orderList.OrderExist(code); }
  // One order tick, run by the object's layer once per world tick. Always false.
  bool DoOrders();
  // How many of the next order ticks without orders would do nothing but count, asked after
  // a tick; the layer's walk passes the object over for these and runs it on the one after,
  // or earlier once it wakes. `PassedTicks::kUntilWoken` for kinds whose `Idle` and `Update`
  // do nothing; 0, the base's answer, keeps the object running.
  virtual int32_t RestingTicks() const { return 0; }
  // Orders, a tap or a change from outside came: the layer's walk runs the object again.
  void wake();

  // Movement.
  // One step of `SpeedStep` pixels in the direction `angle` + pi towards `end`; false ends the
  // move order (arrival).
  bool MoveAngle(int32_t where, double angle, const myPoint& end, int32_t code);
  // The first fighting unit other than this one registered in the cell under `point` + (dx, dy);
  // `point` is advanced.
  myUnit* TestDMove(int32_t where, double dx, double dy, myPoint& point) const;
  // Looks for a detour around `blocker`; true when one was queued or the object may push on.
  bool cantMoveAngle(double heading, myUnit* blocker, const myPoint& end, int32_t code);

  // Touches and taps.
  void onTouch(platform::TouchEvent& event);
  // A completed tap: a double tap, or a tap the world acts on in its next frame.
  void eMOUSE_CLICK();

  // Operations the kinds override.
  virtual void NewIndex() {}
  virtual bool CanAttack() { return false; }
  virtual bool isSuperWeapon() { return false; }
  virtual bool isBuilding() const { return false; }
  // The fighting units (they get a side ring), and among them the two kinds that answer a
  // call for help.
  virtual bool isWarUnit() const { return false; }
  virtual bool isSoldier() const { return false; }
  virtual bool isVehicle() const { return false; }
  // A touch that moves while the object is pressed, and its release.
  virtual void OnMoved(const platform::Touch& touch) {}
  virtual void OnMoveEnd(const platform::Touch& touch) {}
  virtual void eMOUSE_DOUBLECLICK();
  // Run on every selected unit when the player taps an own unit, before the selection changes.
  virtual void ClickOn(myUnit* tapped);
  // Whether the player may send `selected` against this object.
  virtual bool CanUserAttack(myUnit* selected) { return true; }
  // The group has no effect in the base.
  virtual void Select(int32_t group);
  virtual void Deselect();
  // A hit by the weapon of `code` at `distance` from the blast centre (0 for a direct hit);
  // true when the object is now destroyed.
  virtual bool DamageDistance(int32_t code, double distance);
  // The save element "i" with the orders; none for objects that are never saved.
  virtual std::optional<std::string> GetXMLState();
  // Further attributes of the element, each with a leading blank.
  virtual std::string SaveAdditionalData() { return {}; }
  // Reads back the index and the orders of a saved element.
  virtual void RestoreAdditionalData(const pugi::xml_node& element);
  // Whether a saved element holds the exact state of its object (older saves do not), so that
  // the restored object goes on as it was instead of starting its work anew.
  static bool ExactSave(const pugi::xml_node& element);
  // The type code of the kind; -1 for the base.
  virtual int32_t toString() const { return -1; }
  virtual void RemoveFromScene() {}
  virtual void InsertIntoScene();
  virtual void ChangeCmd(int32_t side, myUnit* unit);
  virtual void Hide() {}
  virtual void Appeared();
  // The code of the world's layer that holds the object.
  virtual int32_t GetLayer() const { return 1; }
  // Runs once in the object's life, when it first reaches the stage: the side ring and the
  // touch listener.
  virtual void OnCreate();
  // Frees the display resources; the object stays valid.
  virtual void Dispose();
  virtual void RemoveAllOrders() { orderList.RemoveAllOrders(); }
  // Makes a pooled object fit for reuse and starts its new life.
  virtual void Reset();
  virtual void OrderRemove(int32_t code) { orderList.RemoveOrder(code); }
  // Run before a detour replaces the current path step.
  virtual void PopMoveAround(const myPoint& detour) {}
  // One step by (dx, dy); `centre` is the body centre before the step and moves with it.
  virtual void MoveUnit(double dx, double dy, myPoint& centre);
  virtual bool CanMoveHere(int32_t where, double dx, double dy, const myPoint& centre) {
    return true;
  }
  // Arrival: reports the centre with `DONE` and ends the move order.
  virtual bool MoveDone(int32_t code, const myPoint& end);
  virtual void AddOrder(UnitHandle target, int32_t code,
                        std::optional<myPoint> point = std::nullopt, bool net = false);
  // Asked by a cell and by a step that finds this object in the mover's way.
  virtual bool Crush(myUnit& mover) { return false; }
  // The centre of the body box; the argument has no effect in the base.
  virtual myPoint GetCenterPoint(bool findFirst = true) const;
  virtual void Update() {}
  virtual bool Sell(bool fromServer) { return false; }
  virtual bool UpgradeOrder(const Order& order) { return false; }
  virtual bool Repair(bool fromServer) { return false; }
  virtual bool OnRestore() { return false; }
  // Runs one queued order for this tick: true keeps it queued, false finishes it.
  virtual bool Do(Order& order);
  // Called before the pool keeps the object.
  virtual void Cache() { RemoveAllOrders(); }
  virtual void Idle() {}
  virtual void FireDone(myUnit* target) {}
  virtual void tile_handler(myUnit& unit, UnitCell& cell) {}

  void dispose() override { Dispose(); }
  const char* typeName() const override { return "myUnit"; }

  // Identity and health.
  int32_t IdCommand;
  std::string ID;
  Health myHealth;
  UnitHandle ownerUnit;

  // Body box: offset of the top-left corner from the node position, width and height.
  int32_t _DX;
  int32_t _DY;
  int32_t _DDX;
  int32_t _DDY;

  OrderList orderList;
  // The object's own tick counter, raised by one in every order tick, also while it rests.
  TickCounter EventTime = 0;
  bool IsSelect = false;
  TouchState state = TouchState::Up;
  // The object's `EventTime` at its last tap.
  int32_t oldMouseEventTime = -100;
  std::shared_ptr<myCircle> circle;
  // Where a machine returns after an automatic attack; cleared by every player order.
  std::optional<myPoint> parkingPlace;
  // The path node a walking kind is heading for.
  std::optional<myPoint> lastMoveAround;
  int32_t MoveAroundIndex = 0;
  int32_t MoveAroundIndexError = 0;
  int32_t synhrError = 0;

  // Tunables the kinds set.
  int32_t Speed = 1;
  double SpeedStep = 2;
  int32_t AttackSpeed = 90;
  int32_t AttackDistance = 150;
  int32_t HelpDistance = 300;
  int32_t Weight = 1000;
  int32_t Points = 50;
  int32_t SellCost = 0;
  int32_t TechLevel = 1;
  double _Power = 0;
  int32_t prevCmd = -1;
  int32_t collisionLayer = 11;
  int32_t soundMoveOut = -1;
  int32_t soundAttack = -1;
  int32_t soundVoiceFire = -1;
  int32_t sReady = -1;
  int32_t sUnit_lost = -1;
  bool m_upgradeProgress = false;

  // Flags that steer the world, the layers, the grid, the save and the network.
  bool serverNeeded = false;
  bool needTile = false;
  bool needCircle = false;
  bool mouseEnabled = false;
  bool VisibleForRadar = false;
  bool RadarWarning = false;
  bool frozenProof = false;
  bool ObjectCache = false;
  bool needToSave = true;
  bool testArround = true;
  bool myTransparent = false;
  bool mySortUp = false;
  bool mySortDown = false;
  bool restoreFlag = false;
  bool preventTechLevel = false;
  // Kept by the layer that holds the object.
  LayerSlot layerSlot;

 protected:
  void moved() override;

 private:
  bool detourTry(double angle, myUnit* blocker);
  bool detourSeries(double from, double step, int tries, myUnit* blocker);
  void callForHelp();
  // Objects of the own side within `HelpDistance` on the layers 1 and 4, this one among them.
  std::vector<myUnit*> ownUnitsAround() const;
  void callIdleFightersForHelp();
  void storeDeath(const Order& order);
  void sendToServer(const Order& order);
  void touchMoved(const platform::Touch& touch, bool drawsRectangle);
  // A press dragged off the object that draws the selection rectangle from where it began.
  void dragRectangle(const platform::Touch& touch);
  void endRectangle();
  void selectionBounce();
  void runOrderTick();
  bool runOrder(Order& order, bool frozen, bool detour);
  void leaveTile();
  void leaveLayer();
  void updateFog();
  myLayer* layer() const;
  std::string exactState() const;
  void restoreExactState(const pugi::xml_node& element);

  // Set and cleared by the world alone.
  friend class WARWorld;
  WARWorld* world_ = nullptr;
  int32_t itemIndex_ = 0;
  int life_ = 0;
  bool dead_ = false;
  bool ready_ = false;
  // Set during the object's own order tick: a death then takes it out of its layer (which
  // frees its display resources) only once the tick is over.
  bool inOrderTick_ = false;
  bool removalPending_ = false;
  UnitCell* tile_ = nullptr;
  // The grid the cell belongs to; a cell of an earlier grid is forgotten, never touched.
  int tileGeneration_ = 0;
  bool onScreen_ = false;
  int32_t onScreenVersion_ = 0;
  // Moving or reuse makes the next on-screen test recompute.
  bool onScreenStale_ = true;
  double zSortDy_ = 0;
  // Where the present press began, in stage pixels, and whether it draws the rectangle.
  double pressX_ = 0;
  double pressY_ = 0;
  bool drawingRectangle_ = false;
};

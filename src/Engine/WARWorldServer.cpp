#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <variant>

#include "Engine/Ground.h"
#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Primitives/BuildingFoundation.h"
#include "Units/MemoryManager.h"
#include "platform/Log.h"

namespace {

constexpr int32_t kLocalSide = 1;
// Creation frames at or below these coordinates carry no place.
constexpr int32_t kNoPlace = 10;
// Until then the game is still being set up: new units replay their construction.
constexpr int32_t kSetupTicks = 100;
// A replay records production messages with the sign turned.
constexpr int32_t kRecordedProduction = 210;

struct Command {
  int32_t index, side, code, x, y, target, typeCode, targetType;

  std::string describe() const {
    return "code " + std::to_string(code) + " for unit " + std::to_string(index) + " of side " +
           std::to_string(side);
  }
};

bool networkGame() {
  return WARWorld::GameType() == myGameType::GAME_MULTIPLEER;
}

bool insideMap(const WARWorld& world, int32_t x, int32_t y) {
  const Ground* ground = world.ground();
  return ground && ground->mapRead() && x >= 0 && y >= 0 && x <= ground->right && y <= ground->down;
}

// The short frames of a move, a death and a (re)deployment carry no side; 0 is no side's number.
constexpr int32_t kNoSide = 0;

// A frame may only steer the units of the side it speaks for; one that names no side may steer
// any unit but the player's own.
bool mayCommand(const myUnit& unit, const Command& command) {
  if (unit.IdCommand == command.side) return true;
  if (command.side == kNoSide && unit.IdCommand != kLocalSide) return true;
  platform::Log::warning("server: dropped " + command.describe() + ": the unit is of side " +
                         std::to_string(unit.IdCommand));
  return false;
}

// The unit the frame names, when the frame may steer it.
myUnit* ownedUnit(const WARWorld& world, const Command& command) {
  myUnit* unit = world.GetUnitIndex(command.index);
  return unit && mayCommand(*unit, command) ? unit : nullptr;
}

// A new unit of the frame's type and side at its place, not yet in the world.
std::shared_ptr<myUnit> createUnit(const WARWorld& world, const Command& command, int32_t index) {
  if (!insideMap(world, command.x, command.y)) {
    platform::Log::warning("server: no unit made for " + command.describe() + " at (" +
                           std::to_string(command.x) + ", " + std::to_string(command.y) +
                           "), outside the map");
    return nullptr;
  }
  std::shared_ptr<myUnit> unit =
      MemoryManager::CreateUnit(command.typeCode, command.x, command.y, command.side);
  if (!unit) {
    platform::Log::warning("server: no kind makes type " + std::to_string(command.typeCode));
    return nullptr;
  }
  unit->setItemIndex(index);
  return unit;
}

void dropMoves(myUnit& unit) {
  for (int32_t code : {Order::MOVE, Order::FIREMOVE, Order::MOVEAROUND}) unit.OrderRemove(code);
}

// An own unit that keeps meeting indexes this client does not know is out of step.
void countMiss(const WARWorld& world, myUnit& own, int32_t unknownIndex) {
  if (own.synhrError <= 0) {
    ++own.synhrError;
    return;
  }
  world.commandSink().SendDeadOrder(unknownIndex);
  world.events().OutOfStep();
}

void checkSynchronisation(const WARWorld& world, const Command& command, myUnit* attacker,
                          myUnit* target) {
  if (!attacker && target && target->IdCommand == kLocalSide &&
      !MemoryManager::IsIndexInCash(command.index))
    countMiss(world, *target, command.index);
  if (!target && attacker && attacker->IdCommand == kLocalSide &&
      !MemoryManager::IsIndexInCash(command.target))
    countMiss(world, *attacker, command.target);
}

void fire(const WARWorld& world, const Command& command) {
  myUnit* attacker = world.GetUnitIndex(command.index);
  myUnit* target = world.GetUnitIndex(command.target);
  if (attacker && !mayCommand(*attacker, command)) return;
  if (attacker && target) {
    dropMoves(*attacker);
    attacker->AddServerOrder(target, Order::FIRE);
  } else if (networkGame()) {
    checkSynchronisation(world, command, attacker, target);
  }
}

void capture(const WARWorld& world, const Command& command) {
  myUnit* unit = ownedUnit(world, command);
  if (!unit) return;
  myUnit* target = world.GetUnitIndex(command.target);
  if (!target && networkGame()) target = MemoryManager::GetUnitFromCash(command.target);
  if (target || networkGame()) unit->AddServerOrder(target, Order::CAPTUREBUILDING);
}

void createForSynchronisation(WARWorld& world, const Command& command) {
  if (command.x > kNoPlace && command.y > kNoPlace) {
    if (std::shared_ptr<myUnit> unit = createUnit(world, command, command.index)) {
      unit->AddServerOrder(nullptr, Order::RESTORE);
      world.AddObject(unit);
    }
  }
  // A replay plays a finished game back; nobody is waiting for the answer.
  if (WARWorld::GameType() == myGameType::GAME_REPLAY) return;
  world.commandSink().SendOrder(Order(nullptr, Order::SERV_SINHRONIZATION_CREATEUNIT), nullptr);
}

void createRequested(WARWorld& world, const Command& command) {
  std::shared_ptr<myUnit> unit = createUnit(world, command, command.target);
  if (!unit) return;
  const bool settingUp = world.EventTime < kSetupTicks;
  if (settingUp) unit->AddServerOrder(nullptr, Order::RESTORE);
  BuildingFoundation::MakeThis(unit.get());
  world.AddObject(unit);
  if (command.side == kLocalSide && settingUp) world.SetFocusOnUnit(kLocalSide);
}

void createBuilding(WARWorld& world, const Command& command) {
  std::shared_ptr<myUnit> unit = createUnit(world, command, command.target);
  if (!unit || !unit->isBuilding()) return;
  world.AddObject(unit);
  unit->AddServerOrder(nullptr, Order::RESTORE);
}

// A production message names the building that makes the unit; only its own side may.
void production(WARWorld& world, const Command& command) {
  if (const myUnit* maker = world.GetUnitIndex(command.index);
      maker && !mayCommand(*maker, command))
    return;
  world.PanelMessage(command.x, command.targetType, command.side, command.target, command.index);
}

// Rows that queue the frame's own code on the named unit, without a target or a point.
bool plainOrder(int32_t code) {
  return code == Order::DEPLOY || code == Order::REDEPLOY || code == Order::REPAIR ||
         code == Order::SELL || code == Order::DEAD;
}

void unitOrder(WARWorld& world, const Command& command) {
  myUnit* unit = ownedUnit(world, command);
  if (!unit) return;
  if (plainOrder(command.code)) {
    unit->AddServerOrder(nullptr, command.code);
    return;
  }
  switch (command.code) {
    case Order::BUNKER:
      if (myUnit* target = world.GetUnitIndex(command.target)) {
        dropMoves(*unit);
        unit->AddServerOrder(target, Order::BUNKER);
      }
      return;
    case Order::MOVE:
      if (!insideMap(world, command.x, command.y)) {
        platform::Log::warning("server: dropped " + command.describe() + ": outside the map");
        return;
      }
      unit->OrderRemove(Order::FIRE);
      dropMoves(*unit);
      unit->AddServerOrder(nullptr, Order::MOVE, myPoint(command.x, command.y));
      return;
    case Order::UPGRADE:
      unit->AddServerOrder(nullptr, Order::UPGRADE, myPoint(command.x, command.y));
      return;
    case Order::SERV_REPLACEINDEX:
      unit->setItemIndex(command.target);
      return;
    case Order::SERV_SETNEWID:
      unit->AddOrder(nullptr, Order::SERV_SETNEWID, myPoint(command.target, command.y));
      return;
    default:
      return;
  }
}

bool namesUnit(int32_t code) {
  return plainOrder(code) || code == Order::BUNKER || code == Order::MOVE ||
         code == Order::UPGRADE || code == Order::SERV_REPLACEINDEX || code == Order::SERV_SETNEWID;
}

}  // namespace

void WARWorld::TakeCommands(CommandQueue::Source first, CommandQueue::Source last) {
  for (const CommandQueue::Command& command : commands_.Take(first, last)) {
    // The game may end inside a command; what is left belongs to no game.
    if (disposed_) return;
    runCommand(command);
  }
}

void WARWorld::runCommand(const CommandQueue::Command& command) {
  if (const auto* frame = std::get_if<CommandQueue::ServerFrame>(&command)) {
    const CommandQueue::ServerCommand& c = frame->command;
    ExecuteServerCmd(c.index, c.side, c.code, c.x, c.y, c.target, c.typeCode, c.targetType);
  } else if (const auto* record = std::get_if<CommandQueue::ReplayRecord>(&command)) {
    const CommandQueue::ServerCommand& c = record->command;
    if (c.code == Order::SERV_ENDGAMERESIGN)
      events().ReplayClosed();
    else
      ExecuteServerCmd(c.index, c.side, c.code, c.x, c.y, c.target, c.typeCode, c.targetType);
  } else if (const auto* order = std::get_if<CommandQueue::OpponentOrder>(&command)) {
    if (myUnit* unit = order->unit.get()) unit->AddOrder(order->target, order->code, order->point);
  } else {
    runTap(command);
  }
}

void WARWorld::ExecuteServerCmd(int32_t index, int32_t side, int32_t code, int32_t x, int32_t y,
                                int32_t target, int32_t typeCode, int32_t targetType) {
  const Command command{index, side, code, x, y, target, typeCode, targetType};
  switch (code) {
    case Order::SERV_SETTEAM:
      AddInTeam(x, y);
      return;
    case Order::SERV_SINHRONIZATION_CREATEUNIT:
      createForSynchronisation(*this, command);
      return;
    case Order::SERV_NEED2BUILDME:
      createRequested(*this, command);
      return;
    case Order::CAPTUREBUILDING:
      capture(*this, command);
      return;
    case Order::FIRE:
      fire(*this, command);
      return;
    case Order::CREATE:
      if (std::shared_ptr<myUnit> unit = createUnit(*this, command, index)) AddObject(unit);
      return;
    case Order::BUILD:
      createBuilding(*this, command);
      return;
    case Order::WARFACTORY_CREATEUNIT:
      production(*this, command);
      return;
    case Order::SERV_CLOSEGAME:
    case Order::SERV_ENDGAMERESIGN:
      MissionComplete();
      return;
    default:
      if (namesUnit(code)) unitOrder(*this, command);
      return;
  }
}

void WARWorld::AddInTeam(int32_t team, int32_t) {
  // Allies are other players: side 2 and up.
  const int64_t side = static_cast<int64_t>(team) + 2;
  if (side < 2 || side > std::numeric_limits<int32_t>::max()) {
    platform::Log::warning("server: no ally for team " + std::to_string(team));
    return;
  }
  auto& allies = myUnit::teams;
  if (std::find(allies.begin(), allies.end(), side) == allies.end())
    allies.push_back(static_cast<int32_t>(side));
}

void WARWorld::PlayReplay() {
  // The game type is a record lookup: asked only while a replay waits.
  if (replay.empty() || GameType() != myGameType::GAME_REPLAY) return;
  if (EventTime <= replay.front().ticks) return;
  const ReplayItem item = replay.front();
  replay.pop_front();
  const int32_t code =
      item.TypeOrder == kRecordedProduction ? Order::WARFACTORY_CREATEUNIT : item.TypeOrder;
  commands_.PushReplay({item.ItemIndex, item.IdCommand, code, item.X, item.Y, item.atomIndex,
                        item.typeCode, item.atomType});
  // Taken where it falls due, at the end of the tick, as the recorded game took it.
  TakeCommands(CommandQueue::Source::Replay, CommandQueue::Source::Replay);
}

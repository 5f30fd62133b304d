// The world's one command queue: what its four sources put in is taken in one fixed order, the
// local player's orders leave through the sink the interface sets, and the lobby's frames never
// pass through a world.
#include "Engine/CommandQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "Engine/CommandSink.h"
#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Menu/Room/ServerDispatch.h"
#include "Units/BuildingWorld.h"
#include "Units/MemoryManager.h"
#include "framework/ClientFrames.h"
#include "framework/CustomSocket.h"
#include "support/QueuedOrders.h"

namespace {

using M = MemoryManager;
using Q = CommandQueue;

// Each value is narrowed to one char, so 0x9E stands for a single byte, and the string keeps its
// zero bytes because its length is stored and not read off a terminator.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Keeps the frames the socket would have written for each command the world sends.
class RecordingSink : public CommandSink {
 public:
  // A null unit is allowed and is recorded with index, side and type 0. Each call adds one entry
  // to both `frames` and `sent`.
  void SendOrder(const Order& order, const myUnit* unit) override {
    frames.push_back(ClientFrames::order(order, unit));
    sent.push_back({order, unit ? unit->ItemIndex() : 0, unit ? unit->IdCommand : 0,
                    unit ? unit->toString() : 0});
  }
  // A custom order belongs to no unit, so its position goes into the order's point, its index is
  // 0, and `type` lands in the field where SendOrder puts the unit's type.
  void SendCustomOrder(int32_t orderType, int32_t type, int32_t x, int32_t y,
                       int32_t side) override {
    frames.push_back(ClientFrames::customOrder(orderType, type, x, y, side));
    sent.push_back({Order(nullptr, orderType, myPoint(x, y)), 0, side, type});
  }
  // A missing unit is noted in `frames` and `dead` but not in `sent`, so `frames` is as long as
  // the other two lists together.
  void SendDeadOrder(int32_t index) override {
    frames.push_back(ClientFrames::deadUnit(index));
    dead.push_back(index);
  }

  std::vector<std::string> frames;
  std::vector<CustomSocket::SentOrder> sent;
  std::vector<int32_t> dead;
};

class CommandQueueTest : public BuildingWorld {
 protected:
  // Server and replay commands name a unit by index and side, so a test gives the warrior a known
  // index before it queues anything for it.
  myUnit& unitWithIndex(int32_t index, int32_t side, double x, double y) {
    myUnit& unit = soldier(M::cWarrior, x, y, side);
    unit.setItemIndex(index);
    return unit;
  }
  static bool queued(const myUnit& unit, int32_t code) { return orderOf(unit, code).has_value(); }
};

TEST_F(CommandQueueTest, ATakeHandsTheSourcesOnInTheFixedOrderAndATapPerTake) {
  myUnit& own = unitWithIndex(801, 1, 300, 300);
  myUnit& other = unitWithIndex(802, 2, 600, 600);
  Q& queue = world->commands();
  // Put in against the order they come out in.
  queue.PushOpponent({&other, nullptr, Order::FINDANDATTACK, std::nullopt});
  // The ground tap is put in before the object tap, so arrival order alone would bring it out
  // first.
  queue.HoldGroundTap({101, 101});
  queue.HoldObjectTap(&own);
  queue.PushReplay({.index = 802, .side = 2, .code = Order::REPAIR});
  queue.PushServer({.index = 801, .side = 1, .code = Order::DEPLOY});
  queue.PushServer({.index = 802, .side = 2, .code = Order::REDEPLOY});

  // One take empties the server, replay and opponent sources but hands on one tap. The numbers
  // compared below are the positions of the command kinds in the variant.
  const std::vector<Q::Command> taken = queue.Take();
  std::vector<std::size_t> kinds;
  for (const Q::Command& command : taken) kinds.push_back(command.index());
  // Server, server, replay, the object tap, the opponent.
  EXPECT_EQ(kinds, (std::vector<std::size_t>{0, 0, 1, 2, 4}));
  // The two server frames share a kind, so their indexes show that frames of one source keep the
  // order they arrived in.
  EXPECT_EQ(std::get<Q::ServerFrame>(taken[0]).command.index, 801);
  EXPECT_EQ(std::get<Q::ServerFrame>(taken[1]).command.index, 802);
  ASSERT_TRUE(queue.groundTap()) << "the ground tap waits behind the object tap";
  // With the object tap gone, the second take yields the ground tap alone and leaves the queue
  // empty.
  const std::vector<Q::Command> next = queue.Take();
  ASSERT_EQ(next.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<Q::GroundTap>(next[0]));
  EXPECT_TRUE(queue.empty());
}

// Each pair of sources acts on one unit so that the other order of the two would show.
TEST_F(CommandQueueTest, TheWorldRunsTheFourSourcesOfOneTickInTheFixedOrder) {
  myUnit& renamed = unitWithIndex(811, 1, 200, 200);
  myUnit& fighter = unitWithIndex(812, 1, 300, 300);
  myUnit& mover = unitWithIndex(813, 1, 340, 300);
  myUnit& peer = unitWithIndex(814, 2, 900, 900);
  // The ground tap moves the selection, so the fighter and the mover get its move while the peer,
  // which is not selected, does not.
  world->CurObj = {&fighter, &mover};
  Q& queue = world->commands();
  queue.PushOpponent({&mover, &peer, Order::FIRE, std::nullopt});
  queue.PushOpponent({&peer, &fighter, Order::FIRE, std::nullopt});
  queue.HoldGroundTap({500, 500});
  // Index 911 exists only after the server's frame has turned 811 into 911. Run in that order the
  // unit ends as 912; with the replay first it would find no 911 and the unit would end as 911.
  queue.PushReplay({.index = 911, .side = 1, .code = Order::SERV_REPLACEINDEX, .target = 912});
  queue.PushReplay({.index = 814, .side = 2, .code = Order::MOVE, .x = 800, .y = 800});
  queue.PushServer({.index = 811, .side = 1, .code = Order::SERV_REPLACEINDEX, .target = 911});
  // The fighter's fire comes from the server and its move from the tap, so the order queued at the
  // end tells which of the two ran last.
  queue.PushServer({.index = 812, .side = 1, .code = Order::FIRE, .target = 814});

  world->TakeCommands();

  EXPECT_EQ(renamed.ItemIndex(), 912) << "the server's renumbering came before the replay's";
  EXPECT_FALSE(queued(fighter, Order::FIRE)) << "the ground tap's move replaced the server's fire";
  EXPECT_TRUE(queued(fighter, Order::MOVE));
  EXPECT_TRUE(queued(mover, Order::FIRE)) << "the opponent's order came after the tap's move";
  EXPECT_TRUE(queued(peer, Order::FIRE)) << "the opponent's order came after the replay's move";
  EXPECT_TRUE(queue.empty());
}

// The orders of a network game that the socket got through the world before, now from the sink.
void playNetworkGame(WARWorld& world, myUnit& own) {
  // This move is the first order sent and fills frame 0 of the recording.
  own.AddOrderUser(nullptr, Order::MOVE, myPoint(400, 320));
  world.AddUnitFromGroundMultiplayer(5022, "", 300, 400, 2, 7);
  world.AddUnitFromGroundMultiplayer(5022, "", 300, 400, 2, 0);
  // An unknown attacker of an own unit: the second miss reports it.
  for (int i = 0; i < 2; ++i)
    ServerDispatch::Frame(258, 0, Order::FIRE, 0, 0, own.ItemIndex(), 0, 0);
  // Of the four orders expected in total, the move and the first creation request are two; this
  // frame and the failed mission account for the others.
  ServerDispatch::Frame(0, 2, Order::SERV_SINHRONIZATION_CREATEUNIT, 1, 1, 0, 0, 0);
  world.MissionFailed();
}

// The same play runs twice on one world, first through the socket and then through the sink, and
// the two records are compared entry by entry.
TEST_F(CommandQueueTest, ARecordingSinkGetsExactlyWhatTheSocketGot) {
  WARWorld::optionsMap()->set("GameType", myGameType::GAME_MULTIPLEER);
  world->PlayOnline = myUnit::PlayOnline = true;
  myUnit& own = unitWithIndex(600, 1, 300, 300);
  CustomSocket& socket = CustomSocket::getInstance();
  socket.clearSentOrders();
  playNetworkGame(*world, own);
  // These are copies, because the socket's list is cleared before the second run.
  const std::vector<CustomSocket::SentOrder> bySocket = socket.sentOrders();
  const std::vector<int32_t> missingBySocket = socket.missingUnits();

  RecordingSink sink;
  world->setCommandSink(&sink);
  // The first run ended in a failed mission and left misses counted on the unit. Both are reset so
  // that the second run starts as the first did.
  world->CompleteFailedFlag = false;
  own.synhrError = 0;
  socket.clearSentOrders();
  playNetworkGame(*world, own);
  EXPECT_TRUE(socket.sentOrders().empty()) << "nothing reaches the socket past the sink";

  // The sizes are asserted first, since the loop below indexes both lists by the socket's count.
  ASSERT_EQ(sink.sent.size(), bySocket.size());
  ASSERT_EQ(sink.sent.size(), 4u);
  for (std::size_t i = 0; i < bySocket.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(sink.sent[i].order._type, bySocket[i].order._type);
    EXPECT_EQ(sink.sent[i].order._point, bySocket[i].order._point);
    EXPECT_EQ(sink.sent[i].unitIndex, bySocket[i].unitIndex);
    EXPECT_EQ(sink.sent[i].side, bySocket[i].side);
    EXPECT_EQ(sink.sent[i].unitType, bySocket[i].unitType);
  }
  EXPECT_EQ(sink.dead, missingBySocket);
  EXPECT_EQ(sink.dead, std::vector<int32_t>{258});
  // The socket's own byte fixtures for the creation request and the unknown unit.
  ASSERT_EQ(sink.frames.size(), 5u);
  // After two leading bytes come five 32-bit numbers, high byte first: 5022 (0x139E), 7, 2, 300
  // (0x012C) and 400 (0x0190). The call with 0 in place of 7 sends nothing, which is why the next
  // frame is already the unknown unit.
  EXPECT_EQ(sink.frames[1],
            bytes({0, 22, 0, 0, 0x13, 0x9E, 0, 0, 0, 7, 0, 0, 0, 2, 0, 0, 1, 0x2C, 0, 0, 1, 0x90}));
  // The last two bytes give 1 * 256 + 2 = 258, the attacker's index.
  EXPECT_EQ(sink.frames[2], bytes({0, 14, 0, 0, 1, 2}));
  // The sink is a local of this test, so the world must let go of its address before the test
  // returns.
  world->setCommandSink(nullptr);
}

TEST_F(CommandQueueTest, ALobbyFrameBesideTheMenusDemoReachesTheLobbyAndLeavesTheWorldAlone) {
  WARWorld::demoMode = true;
  myUnit& own = unitWithIndex(700, 1, 300, 300);
  // The hash is taken once the unit stands, so a later difference can come only from the frames.
  const uint64_t before = world->StateHash();
  CustomSocket& socket = CustomSocket::getInstance();
  socket.clearSentOrders();

  ServerDispatch::Frame(0, 0, Order::SERV_SUCCESS, 1875, 0, 0, 0, 0);
  // Unit 700 of side 1 really exists, so this order would show on it if the frame got through to
  // the world.
  ServerDispatch::Frame(700, 1, Order::DEPLOY, 0, 0, 0, 0, 0);
  ServerDispatch::Frame(950, 2, Order::CREATE, 300, 300, 0, M::cWarrior, 0);

  EXPECT_EQ(WARWorld::UserRaiting, 1875);
  ASSERT_EQ(socket.sentOrders().size(), 3u) << "the lobby answered the login";
  EXPECT_EQ(socket.sentOrders()[2].order._type, Order::SERV_GETTOKEN);
  EXPECT_FALSE(queued(own, Order::DEPLOY));
  EXPECT_EQ(world->GetUnitIndex(950), nullptr);
  EXPECT_TRUE(world->commands().empty());
  EXPECT_EQ(world->StateHash(), before);

  // Once the world is a game, its frames reach it as they arrive.
  WARWorld::demoMode = false;
  // This repeats the creation frame that had no effect above; the changed demo flag is what lets
  // it through. No TakeCommands call is needed before the unit can be found.
  ServerDispatch::Frame(950, 2, Order::CREATE, 300, 300, 0, M::cWarrior, 0);
  EXPECT_NE(world->GetUnitIndex(950), nullptr);
  EXPECT_NE(world->StateHash(), before);
}

}  // namespace

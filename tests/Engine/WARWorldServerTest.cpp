/*
 * Feeds single server frames into ServerDispatch and checks what they do to the units, to the
 * game's statics and to the orders the client sends in reply. A frame names units by index, so
 * tests first give their units known numbers, then send a frame and look at the order queue of the
 * unit. The socket is a singleton whose lists of sent orders and missing units show what would go
 * back to the server. The later fixtures use the same dispatch for replay records, which are
 * played by the world's ticks, and for lobby commands.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Menu/Room/ServerDispatch.h"
#include "Menu/myOptions.h"
#include "Primitives/BuildingFoundation.h"
#include "Primitives/ProductionBuildings.h"
#include "Units/BuildingWorld.h"
#include "Units/MemoryManager.h"
#include "framework/CustomSocket.h"
#include "framework/GooglePlay/Social.h"
#include "framework/MissionXML.h"
#include "support/FreshStatics.h"
#include "support/QueuedOrders.h"

namespace {

using M = MemoryManager;

// The eight values of one server frame.
struct Frame {
  // Each field has a default, so a test names only those its command uses; a frame that names no
  // side comes from side 1, the player's own.
  int32_t index = 0, side = 1, code = 0, x = 0, y = 0, target = 0, typeCode = 0, targetType = 0;
};

void send(const Frame& f) {
  ServerDispatch::Frame(f.index, f.side, f.code, f.x, f.y, f.target, f.typeCode, f.targetType);
}

// A network game on the open field: this client is side 1, the peer side 2.
class WARWorldServerTest : public BuildingWorld {
 protected:
  void SetUp() override {
    BuildingWorld::SetUp();
    goOnline(myGameType::GAME_MULTIPLEER);
  }
  // The game type is held in the options map and the online flag in both the world and the units'
  // static, so the three are changed together. Only GAME_MULTIPLEER counts as online here; a
  // replay leaves both flags false. Clearing the sent orders keeps those of the set-up out of the
  // tests' counts.
  void goOnline(int32_t type) {
    WARWorld::optionsMap()->set("GameType", type);
    world->PlayOnline = type == myGameType::GAME_MULTIPLEER;
    myUnit::PlayOnline = world->PlayOnline;
    socket().clearSentOrders();
  }
  static CustomSocket& socket() { return CustomSocket::getInstance(); }
  static std::vector<int32_t> missing() {
    const auto& reported = socket().missingUnits();
    return {reported.begin(), reported.end()};
  }

  // The number a new unit gets by itself depends on what was made before it, so it is overwritten
  // with the one the frames will use.
  myUnit& soldierWithIndex(int32_t index, int32_t side, double x = 300, double y = 300) {
    myUnit& unit = soldier(M::cWarrior, x, y, side);
    unit.setItemIndex(index);
    return unit;
  }
  static bool queued(const myUnit& unit, int32_t code) { return orderOf(unit, code).has_value(); }
  // The Net flag tells an order that came through the dispatch from one given on this client. A
  // unit without such an order gives false as well.
  static bool fromServer(const myUnit& unit, int32_t code) {
    auto order = orderOf(unit, code);
    return order && order->Net;
  }
};

TEST_F(WARWorldServerTest, StartCastlesTakeTheServersIndexesAndTheViewFindsTheOwn) {
  // In this command target carries the index the new building is to take, and typeCode its kind.
  send({.side = 2,
        .code = Order::SERV_NEED2BUILDME,
        .x = 900,
        .y = 900,
        .target = 7001,
        .typeCode = M::cNcastle});
  // Read after the peer's castle and before the own one, so the change checked below can only come
  // from the own castle.
  const myPoint before = world->focusPoint;
  send({.side = 1,
        .code = Order::SERV_NEED2BUILDME,
        .x = 200,
        .y = 200,
        .target = 7000,
        .typeCode = M::cCastl});
  myUnit* own = world->GetUnitIndex(7000);
  myUnit* peer = world->GetUnitIndex(7001);
  ASSERT_TRUE(own && peer);
  EXPECT_EQ(own->toString(), M::cCastl);
  EXPECT_EQ(own->IdCommand, 1);
  EXPECT_EQ(peer->toString(), M::cNcastle);
  EXPECT_EQ(peer->IdCommand, 2);
  EXPECT_TRUE(fromServer(*own, Order::RESTORE)) << "set-up buildings replay their construction";
  EXPECT_NE(world->focusPoint.x, before.x) << "the view goes to the own castle";

  // Gives the view time to come to rest, so that any movement after the next frame would be caused
  // by the farm. The farm shows that only start castles replay their construction and move the
  // view.
  tick(150);
  const myPoint settled = world->focusPoint;
  send({.side = 1,
        .code = Order::SERV_NEED2BUILDME,
        .x = 500,
        .y = 200,
        .target = 7002,
        .typeCode = M::cFarm});
  myUnit* farm = world->GetUnitIndex(7002);
  ASSERT_NE(farm, nullptr);
  EXPECT_FALSE(queued(*farm, Order::RESTORE));
  EXPECT_EQ(world->focusPoint.x, settled.x);
  EXPECT_EQ(world->focusPoint.y, settled.y);
  EXPECT_TRUE(socket().sentOrders().empty()) << "an answer is never sent back";
}

TEST_F(WARWorldServerTest, CreationFramesOutsideTheMapOrOfNoKindMakeNothing) {
  const std::size_t units = world->unitList.size();
  // Two places off the map, a type code of no kind, and a warrior where a building is asked for.
  // Building frames carry the index 8000 in target and CREATE carries it in index, so one lookup
  // covers all four.
  for (const Frame& f :
       {Frame{.code = Order::SERV_NEED2BUILDME,
       .x = 99999,
       .y = 200,
       .target = 8000,
       .typeCode = M::cFarm},
        Frame{.code = Order::SERV_NEED2BUILDME,
        .x = -40,
        .y = 200,
        .target = 8000,
        .typeCode = M::cFarm},
        Frame{.index = 8000, .code = Order::CREATE, .x = 300, .y = 300, .typeCode = 0x01400777},
        Frame{.code = Order::BUILD, .x = 300, .y = 300, .target = 8000, .typeCode = M::cWarrior}}) {
    SCOPED_TRACE(f.code);
    send(f);
    EXPECT_EQ(world->GetUnitIndex(8000), nullptr);
  }
  EXPECT_EQ(world->unitList.size(), units);

  // This command is answered even if no unit can be made, here because of x at 5. The frame after
  // it uses the same index with x at 300 and does make the unit, so a refused index is not used
  // up.
  send({.index = 8001,
        .code = Order::SERV_SINHRONIZATION_CREATEUNIT,
        .x = 5,
        .y = 300,
        .typeCode = M::cWarrior});
  EXPECT_EQ(world->GetUnitIndex(8001), nullptr);
  ASSERT_EQ(socket().sentOrders().size(), 1u) << "still answered";
  EXPECT_EQ(socket().sentOrders()[0].order._type, Order::SERV_SINHRONIZATION_CREATEUNIT);
  send({.index = 8001,
        .side = 2,
        .code = Order::SERV_SINHRONIZATION_CREATEUNIT,
        .x = 300,
        .y = 300,
        .typeCode = M::cWarrior});
  ASSERT_NE(world->GetUnitIndex(8001), nullptr);
  EXPECT_EQ(world->GetUnitIndex(8001)->IdCommand, 2);
}

TEST_F(WARWorldServerTest, AProducedWorkerTakesTheServersIndex) {
  auto& castle = ready<ProductionBuildings>(M::cCastl, 400, 400);
  castle.setItemIndex(900);
  // Building the castle may have sent orders of its own; the counts below start from none.
  socket().clearSentOrders();
  // Online, the player's click does not settle the worker's number by itself: the castle first
  // asks the server for one, naming itself by its index 900.
  castle.PanelMessage(0, M::cPeasant, 1);
  ASSERT_EQ(socket().sentOrders().size(), 1u);
  EXPECT_EQ(socket().sentOrders()[0].order._type, Order::SERV_GETNEWID);
  EXPECT_EQ(socket().sentOrders()[0].unitIndex, 900);

  // The server's reply: index names the castle, y the kind of the worker and target the number the
  // worker has to take.
  send({.index = 900, .code = Order::SERV_SETNEWID, .y = M::cPeasant, .target = -4242});
  ASSERT_EQ(socket().sentOrders().size(), 2u) << "the answer goes back to the server";
  EXPECT_EQ(socket().sentOrders()[1].order._type, Order::SERV_SETNEWID);
  myUnit* worker = nullptr;
  // Production takes a while, so the world ticks until the number appears, 300 ticks at most.
  for (int i = 0; i < 300 && !worker; ++i) {
    tick();
    worker = world->GetUnitIndex(-4242);
  }
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->toString(), M::cPeasant);
  EXPECT_EQ(worker->IdCommand, 1);
}

TEST_F(WARWorldServerTest, APeersCastleMakesThePeersWorkerUnderTheServersIndex) {
  // The peer asked on its own client; this copy of its castle only hears the answer.
  auto& castle = ready<ProductionBuildings>(M::cNcastle, 400, 400, 2);
  castle.setItemIndex(910);
  // Accepted without a request from this client, because the castle belongs to side 2; the worker
  // comes out on that side too.
  send({.index = 910, .side = 2, .code = Order::SERV_SETNEWID, .y = M::cWorker, .target = -4300});
  myUnit* worker = nullptr;
  for (int i = 0; i < 300 && !worker; ++i) {
    tick();
    worker = world->GetUnitIndex(-4300);
  }
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->toString(), M::cWorker);
  EXPECT_EQ(worker->IdCommand, 2);

  // An own castle takes no answer it did not ask for.
  auto& own = ready<ProductionBuildings>(M::cCastl, 900, 400);
  own.setItemIndex(911);
  send({.index = 911, .side = 1, .code = Order::SERV_SETNEWID, .y = M::cPeasant, .target = -4301});
  // As many ticks as the peer's castle was allowed for its worker, so a missing unit means the
  // frame was refused and not that it is late.
  tick(300);
  EXPECT_EQ(world->GetUnitIndex(-4301), nullptr);
}

TEST_F(WARWorldServerTest, AProductionMessageMovesOnlyTheBuildingOfItsSide) {
  goOnline(myGameType::GAME_REPLAY);
  auto& barracks = ready<ProductionBuildings>(M::cBarrack, 400, 400);
  barracks.setItemIndex(920);
  // Here index names the barracks, target the number of the soldier to be made and targetType its
  // kind.
  const Frame produce{.index = 920,
                      .side = 2,
                      .code = Order::WARFACTORY_CREATEUNIT,
                      .x = -1,
                      .target = -4400,
                      .targetType = M::cWarrior};
  send(produce);
  EXPECT_EQ(barracks.product.get(), nullptr) << "side 2 does not own the barracks";
  // Only the side differs from the frame that was refused, so the side alone decides.
  Frame own = produce;
  own.side = 1;
  send(own);
  ASSERT_NE(barracks.product.get(), nullptr);
  // The product already has its number while it is still in the building.
  EXPECT_EQ(barracks.product.get()->ItemIndex(), -4400);
}

TEST_F(WARWorldServerTest, AWaitingWorkerIsSentOnlyToItsOwnRequestedBuilding) {
  myUnit& worker = soldier(M::cPeasant, 300, 300, 1);
  // The state after the player has asked for a farm: the worker waits here, and the request next
  // to it holds the kind and the place, 500, 200.
  BuildingFoundation::OnlineOwnerUnit = &worker;
  BuildingFoundation::onlineRequest = {M::cFarm, 500, 200};
  // The same kind at the same place as the request, but for side 2, so nothing but the side can
  // keep the worker from going there.
  send({.side = 2,
        .code = Order::SERV_NEED2BUILDME,
        .x = 500,
        .y = 200,
        .target = 930,
        .typeCode = M::cFarm});
  ASSERT_NE(world->GetUnitIndex(930), nullptr);
  EXPECT_FALSE(queued(worker, Order::FIRE)) << "not to the peer's farm";
  send({.side = 1,
        .code = Order::SERV_NEED2BUILDME,
        .x = 500,
        .y = 200,
        .target = 931,
        .typeCode = M::cFarm});
  // The worker is sent to the new building by a FIRE order aimed at it. The waiting worker is then
  // cleared, so a later building does not call it again.
  EXPECT_EQ(targetOf(worker, Order::FIRE), world->GetUnitIndex(931));
  EXPECT_EQ(BuildingFoundation::OnlineOwnerUnit.get(), nullptr);
}

// What the peer's client sent for its own soldier, in its own numbering (its side is 1), as the
// server relays it to this client, whose number for that side is 2.
Frame relayed(const CustomSocket::SentOrder& sent, int32_t peerSideHere) {
  const myPoint point = sent.order._point.value_or(myPoint(0, 0));
  // Only the point is carried over and not a target, so this suits moves. Side 1 becomes the
  // peer's number on this client and any other side becomes 1, since each client sees itself as
  // side 1.
  return {.index = sent.unitIndex,
          .side = sent.side == 1 ? peerSideHere : 1,
          .code = sent.order._type,
          .x = static_cast<int32_t>(point.x),
          .y = static_cast<int32_t>(point.y)};
}

TEST_F(WARWorldServerTest, AnOrderRelayedWithItsSidesTranslatedMovesThePeersSoldier) {
  // The peer's soldier as the peer's client sees it: its own, side 1, index 600.
  myUnit& peersOwn = soldierWithIndex(600, 1, 200, 200);
  peersOwn.AddOrderUser(nullptr, Order::MOVE, myPoint(700, 500));
  ASSERT_EQ(socket().sentOrders().size(), 1u);
  const CustomSocket::SentOrder sent = socket().sentOrders()[0];
  // One world plays both clients in turn, so the sender's soldier gives up index 600 before the
  // receiver's copy takes it; otherwise a lookup could find either.
  peersOwn.setItemIndex(601);
  peersOwn.RemoveAllOrders();

  myUnit& here = soldierWithIndex(600, 2);
  Frame untranslated = relayed(sent, 2);
  untranslated.side = 1;
  send(untranslated);
  EXPECT_FALSE(queued(here, Order::MOVE)) << "side 1 does not own the peer's soldier";

  send(relayed(sent, 2));
  auto move = orderOf(here, Order::MOVE);
  ASSERT_TRUE(move && move->_point);
  EXPECT_TRUE(move->Net);
  EXPECT_EQ(move->_point->x, 700);
  EXPECT_EQ(move->_point->y, 500);
  // The one order still listed is the one the peer's soldier sent at the start.
  EXPECT_EQ(socket().sentOrders().size(), 1u) << "a relayed order is not sent again";
}

TEST_F(WARWorldServerTest, APeerCannotOrderThePlayersUnits) {
  myUnit& own = soldierWithIndex(610, 1);
  auto& house = ready(M::cFarm, 600, 600);
  house.setItemIndex(611);
  for (int32_t code : {Order::SELL, Order::DEAD, Order::REPAIR, Order::DEPLOY, Order::MOVE,
                       Order::CAPTUREBUILDING, Order::FIRE, Order::UPGRADE}) {
    SCOPED_TRACE(code);
    // Each of the two names the other as its target, so an order that needs a target has an
    // existing one and cannot fail for lack of it.
    for (myUnit* unit : {&own, static_cast<myUnit*>(&house)}) {
      send({.index = unit->ItemIndex(),
            .side = 2,
            .code = code,
            .x = 300,
            .y = 300,
            .target = unit == &own ? 611 : 610});
      EXPECT_FALSE(queued(*unit, code));
    }
  }
  // This command changes a unit's index and puts no order in its queue, so it is checked by the
  // number staying 610.
  send({.index = 610, .side = 2, .code = Order::SERV_REPLACEINDEX, .target = 612});
  EXPECT_EQ(own.ItemIndex(), 610);
  EXPECT_FALSE(own.Dead());
}

// Moves, deaths and deployments come in short frames without a side (death last: a dead unit
// takes no more orders).
TEST_F(WARWorldServerTest, SidelessShortFramesSteerThePeersUnitsButNeverThePlayers) {
  myUnit& peer = soldierWithIndex(640, 2);
  myUnit& own = soldierWithIndex(641, 1, 500, 300);
  for (int32_t code : {Order::MOVE, Order::DEPLOY, Order::REDEPLOY, Order::DEAD}) {
    SCOPED_TRACE(code);
    // Side 0 stands for a frame without a side. The owner of the unit then decides: the peer's
    // unit 640 takes the order and the player's unit 641 does not.
    send({.index = 640, .side = 0, .code = code, .x = 100, .y = 100});
    EXPECT_TRUE(queued(peer, code));
    send({.index = 641, .side = 0, .code = code, .x = 100, .y = 100});
    EXPECT_FALSE(queued(own, code));
  }
}

TEST_F(WARWorldServerTest, FireAndMoveFromTheServerReplaceWhatTheyMust) {
  myUnit& attacker = soldierWithIndex(620, 2);
  myUnit& victim = soldierWithIndex(621, 1, 500, 300);
  // Two different walking orders are queued first, since FIRE has to remove both or the attacker
  // would still have a walk to carry out.
  attacker.AddServerOrder(nullptr, Order::MOVE, myPoint(900, 900));
  attacker.AddServerOrder(nullptr, Order::MOVEAROUND, myPoint(800, 800));
  send({.index = 620, .side = 2, .code = Order::FIRE, .target = 621});
  EXPECT_FALSE(queued(attacker, Order::MOVE));
  EXPECT_FALSE(queued(attacker, Order::MOVEAROUND));
  EXPECT_EQ(targetOf(attacker, Order::FIRE), &victim);
  EXPECT_TRUE(fromServer(attacker, Order::FIRE));

  send({.index = 620, .side = 2, .code = Order::MOVE, .x = 100, .y = 100});
  EXPECT_FALSE(queued(attacker, Order::FIRE));
  EXPECT_TRUE(fromServer(attacker, Order::MOVE));
  // A y of 5000 lies off the map, so the frame is dropped and the earlier move to 100, 100 stays
  // as it was.
  send({.index = 620, .side = 2, .code = Order::MOVE, .x = 100, .y = 5000});
  EXPECT_EQ(orderOf(attacker, Order::MOVE)->_point->y, 100) << "no walk off the map";
  EXPECT_TRUE(socket().sentOrders().empty());
}

TEST_F(WARWorldServerTest, RepeatedMissesOfAnOwnUnitReportTheUnknownIndex) {
  myUnit& own = soldierWithIndex(630, 1);
  // The attacker 999 is unknown, so the miss is counted on its target, the player's own unit. The
  // first one is only counted; the second reports 999.
  send({.index = 999, .side = 2, .code = Order::FIRE, .target = 630});
  EXPECT_EQ(own.synhrError, 1);
  EXPECT_TRUE(socket().missingUnits().empty());
  send({.index = 999, .side = 2, .code = Order::FIRE, .target = 630});
  EXPECT_EQ(missing(), std::vector<int32_t>{999});
  // Now the own unit is the attacker and the target is unknown. The unit has missed before, so 998
  // is reported at once.
  send({.index = 630, .side = 1, .code = Order::FIRE, .target = 998});
  EXPECT_EQ(missing(), (std::vector<int32_t>{999, 998}));
}

TEST_F(WARWorldServerTest, AlliesAreAddedOnceAndOnlyAsOtherPlayers) {
  // The side is the received number plus 2: 1 gives 3 and 3 gives 5. The second 1 adds nothing, -1
  // would give 1, the player's own side, and -5 would give -3. The largest value has no room for
  // the addition, and the smallest, written as a difference because its literal does not fit an
  // int, stays negative.
  for (int32_t team : {1, 1, 3, -1, -5, 2147483647, -2147483647 - 1})
    send({.code = 5226, .x = team});
  EXPECT_EQ(myUnit::teams, (std::vector<int32_t>{3, 5}));
}

TEST_F(WARWorldServerTest, TheServersEndOfTheGameIsAWin) {
  for (int32_t code : {Order::SERV_CLOSEGAME, Order::SERV_ENDGAMERESIGN}) {
    SCOPED_TRACE(code);
    // Cleared for each command, or the second would pass on the flag set by the first.
    world->CompleteFailedFlag = false;
    send({.code = code});
    EXPECT_TRUE(world->CompleteFailedFlag);
    EXPECT_EQ(ending(), "won");
  }
}

TEST_F(WARWorldServerTest, LobbyCommandsDuringAGameAreIgnored) {
  // Outside a game SERV_SUCCESS does set the rating, as the lobby test at the end shows; with a
  // game running the rating keeps its 1600.
  send({.code = Order::SERV_STARTGAME, .x = 1, .y = 3});
  send({.code = Order::SERV_SUCCESS, .x = 2000});
  EXPECT_EQ(WARWorld::networkSide, 0);
  EXPECT_EQ(WARWorld::UserRaiting, 1600);
  EXPECT_TRUE(socket().sentOrders().empty());
}

// --- Replay playback ---

class ReplayPlaybackTest : public WARWorldServerTest {
 protected:
  void SetUp() override {
    WARWorldServerTest::SetUp();
    goOnline(myGameType::GAME_REPLAY);
    // Records name the tick they belong to, so the clock is set to zero to let the tests count
    // from there.
    world->EventTime = 0;
  }
  // A record that creates a soldier of the index, so that when it played can be seen.
  static ReplayItem creation(int32_t index, int32_t ticks) {
    return {.ItemIndex = index,
            .IdCommand = 2,
            .TypeOrder = Order::CREATE,
            .X = 300,
            .Y = 300,
            .typeCode = M::cWarrior,
            .ticks = ticks};
  }
  // The tick on which each index first appeared, up to `ticks`.
  std::vector<int32_t> playedOn(const std::vector<int32_t>& indexes, int ticks) {
    // Zero means not seen yet. That works because the clock starts at zero and has moved on before
    // the first look, so a unit found gets at least 1; an index that never turns up keeps its 0.
    std::vector<int32_t> when(indexes.size(), 0);
    for (int t = 0; t < ticks; ++t) {
      tick();
      for (std::size_t i = 0; i < indexes.size(); ++i)
        if (!when[i] && world->GetUnitIndex(indexes[i])) when[i] = world->EventTime;
    }
    return when;
  }
};

TEST_F(ReplayPlaybackTest, RecordsPlayOneATickOnceTheirTickHasPassed) {
  struct Case {
    std::vector<int32_t> ticks;
    std::vector<int32_t> played;
  };
  // Runs on through all the cases, because the soldiers of earlier ones stay in the world and a
  // reused index would seem to have played on the first tick.
  int32_t next = 700;
  // A record for tick 10 plays on 11. Three for tick 50 play on 51, 52 and 53, one on each.
  // Records keep their stored order, so the one for 100 holds back those for 40 and 60, which
  // follow on 102 and 103.
  for (const Case& c :
       {Case{{10}, {11}}, Case{{50, 50, 50}, {51, 52, 53}}, Case{{100, 40, 60}, {101, 102, 103}}}) {
    world->EventTime = 0;
    std::vector<int32_t> indexes;
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
      indexes.push_back(next++);
      WARWorld::replay.push_back(creation(indexes.back(), c.ticks[i]));
    }
    EXPECT_EQ(playedOn(indexes, 110), c.played);
    EXPECT_TRUE(WARWorld::replay.empty());
  }
}

TEST_F(ReplayPlaybackTest, RecordsWaitForAReplayWorld) {
  goOnline(myGameType::GAME_SIMPLEAI_IDC2);
  // Due after tick 1, so in a replay the five ticks below would have played it; here it has to
  // stay in the list.
  WARWorld::replay.push_back(creation(720, 1));
  tick(5);
  EXPECT_EQ(world->GetUnitIndex(720), nullptr);
  EXPECT_EQ(WARWorld::replay.size(), 1u);
}

TEST_F(ReplayPlaybackTest, AResignationIsShownAndProductionRecordsReachTheDispatch) {
  auto& castle = ready<ProductionBuildings>(M::cCastl, 400, 400, 2);
  castle.setItemIndex(910);
  // Set back once the castle stands, so that the records for tick 1 count from here.
  world->EventTime = 0;
  // The records with the codes 210 and -210 both order a worker from castle 910; atomIndex holds
  // the number it takes and atomType its kind.
  WARWorld::replay = {{.TypeOrder = Order::SERV_ENDGAMERESIGN, .ticks = 1},
                      {.ItemIndex = 910,
                       .IdCommand = 2,
                       .TypeOrder = 210,
                       .X = -1,
                       .atomIndex = -31,
                       .atomType = M::cPeasant,
                       .ticks = 1},
                      {.ItemIndex = 910,
                       .IdCommand = 2,
                       .TypeOrder = -210,
                       .X = -1,
                       .atomIndex = -32,
                       .atomType = M::cPeasant,
                       .ticks = 1},
                      {.IdCommand = 2,
                       .TypeOrder = Order::SERV_SINHRONIZATION_CREATEUNIT,
                       .X = 300,
                       .Y = 300,
                       .typeCode = M::cWarrior,
                       .ticks = 1}};
  tick(4);
  EXPECT_FALSE(world->CompleteFailedFlag) << "a resignation in a replay ends nothing";
  EXPECT_EQ(ending(), "none");
  EXPECT_TRUE(socket().sentOrders().empty()) << "a replay never answers the server";
  myUnit* first = nullptr;
  myUnit* second = nullptr;
  // Twice the 300 ticks that the tests above allow for one worker, because a single castle has to
  // make both.
  for (int i = 0; i < 600 && !(first && second); ++i) {
    tick();
    first = world->GetUnitIndex(-31);
    second = world->GetUnitIndex(-32);
  }
  ASSERT_TRUE(first && second) << "both production records made a worker";
  EXPECT_EQ(first->IdCommand, 2);
}

// --- The lobby ---

class LobbyCommandTest : public FreshStatics {};

TEST_F(LobbyCommandTest, ALoginIsAnsweredWithTheClientsOptionsAndATokenRequest) {
  CustomSocket::getInstance().clearSentOrders();
  send({.code = Order::SERV_SUCCESS, .x = 1875});
  send({.code = Order::SERV_SETTEAM, .x = 2});
  send({.code = Order::SERV_WRONG_VERSION, .x = 1});
  EXPECT_EQ(WARWorld::UserRaiting, 1875);
  EXPECT_FALSE(Social::serverNeedName);
  // The received 2 becomes side 4, by the same shift of 2 as for allies during a game.
  EXPECT_EQ(myUnit::teams, std::vector<int32_t>{4});
  const auto& sent = CustomSocket::getInstance().sentOrders();
  // Two options and then the token request. In an option's point x says which option it is, 3 for
  // the client's type and 4 for its version, and y holds the value; the token request needs no
  // point.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].order._type, Order::SERV_SETOPTIONS);
  EXPECT_EQ(sent[0].order._point->x, 3);
  EXPECT_EQ(sent[0].order._point->y, myOptions::clientType);
  EXPECT_EQ(sent[1].order._point->x, 4);
  EXPECT_EQ(sent[1].order._point->y, myOptions::clientVersion);
  EXPECT_EQ(sent[2].order._type, Order::SERV_GETTOKEN);
  EXPECT_FALSE(sent[2].order._point.has_value());
}

}  // namespace

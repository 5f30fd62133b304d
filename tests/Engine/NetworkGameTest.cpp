// A network game against a scripted player behind the loopback game server, from the server's
// start to its end: the start castles and the shared objects arrive under the server's indexes,
// produced workers take the server's index, orders travel both ways with their sides turned into
// the receiver's numbering, and the end of the game reaches both seats.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Order.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Menu/myOptions.h"
#include "Primitives/ProductionBuildings.h"
#include "Units/MemoryManager.h"
#include "framework/CustomSocket.h"
#include "support/GameRun.h"
#include "support/LoopbackGameServer.h"
#include "support/PollUntil.h"
#include "support/QueuedOrders.h"
#include "support/ScriptedNetGame.h"

namespace {

using M = MemoryManager;
using Heard = ScriptedNetGame::Order;

constexpr int32_t kCell = 32;
// The start places in walk order, and the shared gold mine of the layer "multiplayer".
constexpr int32_t kFirstStartX = 3 * kCell, kFirstStartY = 3 * kCell;
constexpr int32_t kSecondStartX = 24 * kCell, kSecondStartY = 14 * kCell;
constexpr int32_t kMineX = 14 * kCell, kMineY = 8 * kCell;

std::string twoStartsMap() {
  std::vector<std::string> box(20, std::string(30, '.'));
  box[3][3] = 'b';
  box[14][24] = 'b';
  std::vector<std::string> shared(20, std::string(30, '.'));
  shared[8][14] = 'c';
  return TmxText({"grass1.png", "system/start.png", "units/gminer.png"},
                 {{"terrain", std::vector<std::string>(20, std::string(30, 'a'))},
                  {"box", box},
                  {"multiplayer", shared}});
}

class NetworkGameTest : public testing::Test {
 protected:
  void SetUp() override {
    run.app().addMap("pvp1x1_1", twoStartsMap());
    ASSERT_TRUE(run.reachMenu());
    myOptions::MultipleerURL = "127.0.0.1";
    myOptions::multiplayerPort = server.port();
    CustomSocket& socket = CustomSocket::getInstance();
    ASSERT_TRUE(play([&] { return socket.connected() && server.clientConnected(); }));
    socket.Hello();
    ASSERT_TRUE(play([] { return !CustomSocket::tokenId.empty(); })) << "logged in";
    script.peerCastle = M::cNcastle;
    script.peerCastleX = kSecondStartX;
    script.peerCastleY = kSecondStartY;
  }

  // Frames with short pauses, so that the loopback connection carries what each frame sent.
  bool play(const std::function<bool()>& done) {
    return stepUntil([this] { run.frame(); }, done);
  }

  WARWorld& world() { return *run.world(); }
  myUnit* unit(int32_t index) { return run.world() ? world().GetUnitIndex(index) : nullptr; }
  // A unit the server created, once it stands in the world.
  myUnit* arrived(int32_t index) {
    myUnit* found = nullptr;
    play([&] { return (found = unit(index)) != nullptr; });
    return found;
  }
  // The server's start at the first place; the castles and the mine as the client has them.
  void startAtFirstPlace() {
    script.start(0, 0);
    ASSERT_TRUE(play([&] { return script.created().size() == 3; })) << "three creations";
    own = arrived(script.created()[0].index);
    peer = arrived(script.created()[1].index);
    mine = arrived(script.created()[2].index);
    ASSERT_TRUE(own && peer && mine);
  }
  // A unit made by a production building under the server's index, once it is out.
  myUnit* madeOutside(int32_t index) {
    myUnit* made = nullptr;
    play([&] {
      made = unit(index);
      return made && made->parent() && !dynamic_cast<ProductionBuildings*>(made->parent());
    });
    return made;
  }

  GameRun run;
  LoopbackGameServer server;
  ScriptedNetGame script{server};
  myUnit* own = nullptr;
  myUnit* peer = nullptr;
  myUnit* mine = nullptr;
};

TEST_F(NetworkGameTest, TheStartCastlesAndTheSharedMineComeUnderTheServersIndexes) {
  startAtFirstPlace();
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_MULTIPLEER);
  const std::vector<ScriptedNetGame::Unit>& made = script.created();
  // The client asked for its castle at its own start place and for the shared mine.
  EXPECT_EQ(made[0].typeCode, M::cCastl);
  EXPECT_EQ(made[0].side, 1);
  EXPECT_EQ(made[0].x, kFirstStartX);
  EXPECT_EQ(made[0].y, kFirstStartY);
  EXPECT_EQ(made[2].typeCode, M::cMiner);
  EXPECT_EQ(made[2].x, kMineX);
  EXPECT_EQ(made[2].y, kMineY);

  EXPECT_LT(own->ItemIndex(), 0) << "the server's index";
  EXPECT_EQ(own->toString(), M::cCastl);
  EXPECT_EQ(own->IdCommand, 1);
  EXPECT_EQ(peer->toString(), M::cNcastle);
  EXPECT_EQ(peer->IdCommand, 2);
  EXPECT_EQ(peer->x(), kSecondStartX);
  EXPECT_EQ(mine->toString(), M::cMiner);
  ASSERT_TRUE(play([&] { return own->m_ready() && peer->m_ready(); }));
  EXPECT_FALSE(world().CompleteFailedFlag) << "both sides stand";
  EXPECT_TRUE(script.peerHeardOf(ScriptedNetGame::kNeedToBuild).empty());
}

TEST_F(NetworkGameTest, ProducedWorkersTakeTheServersIndexesOnBothSides) {
  startAtFirstPlace();
  ASSERT_TRUE(play([&] { return own->m_ready() && peer->m_ready(); }));
  auto& castle = dynamic_cast<ProductionBuildings&>(*own);
  // As the production queue does when a worker is paid for and done.
  castle.PanelMessage(0, M::cPeasant, 1);
  ASSERT_TRUE(play([&] { return !script.peerHeardOf(ScriptedNetGame::kSetNewId).empty(); }));
  const std::vector<Heard> answers = script.peerHeardOf(ScriptedNetGame::kSetNewId);
  ASSERT_EQ(answers.size(), 1u) << "the castle passes the server's answer on";
  EXPECT_EQ(answers[0].index, own->ItemIndex());
  EXPECT_EQ(answers[0].side, 2) << "the client is side 2 to the peer";
  const int32_t ownIndex = answers[0].x;
  EXPECT_LT(ownIndex, 0);
  myUnit* worker = madeOutside(ownIndex);
  ASSERT_NE(worker, nullptr);
  EXPECT_EQ(worker->toString(), M::cPeasant);
  EXPECT_EQ(worker->IdCommand, 1);

  const int32_t peerIndex = script.peerProduces(peer->ItemIndex(), M::cWorker);
  myUnit* peersWorker = madeOutside(peerIndex);
  ASSERT_NE(peersWorker, nullptr) << "the peer's castle makes the peer's worker here too";
  EXPECT_EQ(peersWorker->toString(), M::cWorker);
  EXPECT_EQ(peersWorker->IdCommand, 2);
}

TEST_F(NetworkGameTest, OrdersTravelBothWaysWithTheirSidesTurned) {
  startAtFirstPlace();
  ASSERT_TRUE(play([&] { return own->m_ready() && peer->m_ready(); }));
  dynamic_cast<ProductionBuildings&>(*own).PanelMessage(0, M::cPeasant, 1);
  ASSERT_TRUE(play([&] { return !script.peerHeardOf(ScriptedNetGame::kSetNewId).empty(); }));
  myUnit* worker = madeOutside(script.peerHeardOf(ScriptedNetGame::kSetNewId)[0].x);
  myUnit* peersWorker = madeOutside(script.peerProduces(peer->ItemIndex(), M::cWorker));
  ASSERT_TRUE(worker && peersWorker);

  // The player's order leaves for the server and reaches the peer as an order of side 2, to the
  // place the worker took for it.
  worker->AddOrderUser(nullptr, Order::MOVE, myPoint(400, 300));
  const std::optional<Order> move = orderOf(*worker, Order::MOVE);
  ASSERT_TRUE(move && move->_point);
  const myPoint to = *move->_point;
  const Heard sent{.index = worker->ItemIndex(),
                   .side = 2,
                   .code = Order::MOVE,
                   .x = static_cast<int32_t>(to.x),
                   .y = static_cast<int32_t>(to.y)};
  ASSERT_TRUE(play([&] { return script.heard(sent); }));

  // The peer's order for its own worker, side 1 to the peer, arrives here as side 2's.
  script.peerMoves(peersWorker->ItemIndex(), 500, 400);
  ASSERT_TRUE(play([&] { return peersWorker->OrderExist(Order::MOVE); }));
  ASSERT_TRUE(play([&] { return peersWorker->LengtToP(myPoint(500, 400)) < 40; }))
      << "the peer's worker walks there";
  EXPECT_FALSE(script.heard(
      {.index = peersWorker->ItemIndex(), .side = 1, .code = Order::MOVE, .x = 500, .y = 400}))
      << "a relayed order is not sent back";
}

TEST_F(NetworkGameTest, TheGameEndsForBothSeats) {
  startAtFirstPlace();
  ASSERT_TRUE(play([&] { return own->m_ready() && peer->m_ready(); }));
  // The player gives up, as the pause dialog's Back does: the server hears it, the peer wins.
  world().MissionFailed();
  ASSERT_TRUE(play([&] { return script.peerWon(); }));
  EXPECT_EQ(script.peerHeard().back().code, ScriptedNetGame::kCloseGame);
}

TEST_F(NetworkGameTest, ThePeersResignationWinsTheGame) {
  startAtFirstPlace();
  ASSERT_TRUE(play([&] { return own->m_ready() && peer->m_ready(); }));
  script.peerResigns();
  ASSERT_TRUE(play([&] { return world().CompleteFailedFlag; }));
  bool won = false;
  for (const myUnit* unit : world().unitList) won = won || unit->ID == "Mission complete";
  EXPECT_TRUE(won);
  EXPECT_FALSE(script.peerWon()) << "a winner tells the server nothing";
}

}  // namespace

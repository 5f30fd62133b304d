// A network game started by the server from the menu: the server's answers to the start requests
// create the castles and the shared objects under the indexes it issued.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Game.h"
#include "Engine/Order.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Menu/Room/ServerDispatch.h"
#include "Units/MemoryManager.h"
#include "framework/CustomSocket.h"
#include "support/GameRun.h"

namespace {

using M = MemoryManager;

std::string meadow() {
  return TmxText({"grass1.png"}, {{"terrain", std::vector<std::string>(20, std::string(30, 'a'))}});
}

TEST(NetworkStartTest, TheServersStartBuildsTheCastlesUnderItsIndexes) {
  GameRun run;
  run.app().addMap("pvp1x1_1", meadow());
  ASSERT_TRUE(run.reachMenu());
  CustomSocket::getInstance().clearSentOrders();
  ServerDispatch::Frame(0, 0, Order::SERV_STARTGAME, 0, 1, 0, 0, 0);
  EXPECT_EQ(WARWorld::networkSide, 1);
  ASSERT_TRUE(run.waitForMap());
  WARWorld& world = *run.world();
  EXPECT_EQ(WARWorld::GameType(), myGameType::GAME_MULTIPLEER);
  EXPECT_TRUE(world.PlayOnline);

  // The server answers every client; the peer's castle stands at the other place.
  ServerDispatch::Frame(0, 1, Order::SERV_NEED2BUILDME, 20 * 32, 10 * 32, 3001, M::cCastl, 0);
  ServerDispatch::Frame(0, 2, Order::SERV_NEED2BUILDME, 3 * 32, 2 * 32, 3002, M::cNcastle, 0);
  ServerDispatch::Frame(0, 666, Order::SERV_NEED2BUILDME, 12 * 32, 6 * 32, 3003, M::cMiner, 0);
  myUnit* own = world.GetUnitIndex(3001);
  myUnit* peer = world.GetUnitIndex(3002);
  ASSERT_TRUE(own && peer && world.GetUnitIndex(3003));
  EXPECT_EQ(own->IdCommand, 1);
  EXPECT_EQ(peer->IdCommand, 2);
  EXPECT_EQ(peer->toString(), M::cNcastle);
  run.frame(30);
  EXPECT_FALSE(own->Dead());
  EXPECT_EQ(world.GetUnitIndex(3001), own) << "the index stays the server's";
}

TEST(NetworkStartTest, AStartOnAMapNumberWithoutARowStartsNothing) {
  GameRun run;
  ASSERT_TRUE(run.reachMenu());
  for (int32_t map : {4, -1, 35}) {
    ServerDispatch::Frame(0, 0, Order::SERV_STARTGAME, map, 2, 0, 0, 0);
    run.frame(3);
    EXPECT_EQ(WARWorld::networkSide, 2);
    ASSERT_NE(run.game().menu(), nullptr);
    EXPECT_NE(WARWorld::GameType(), myGameType::GAME_MULTIPLEER);
  }
}

}  // namespace

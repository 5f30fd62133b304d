// What the map asks of the game server in a network game: the own start castle at the start place
// the server gave, and the objects of the layer "multiplayer", none of which is placed locally.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Engine/Global.h"
#include "Engine/Ground.h"
#include "Engine/Order.h"
#include "Engine/TmxText.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Units/MemoryManager.h"
#include "Units/UnitMask.h"
#include "framework/CustomSocket.h"
#include "platform/Stage.h"
#include "support/StagedWorld.h"

namespace {

using M = MemoryManager;

// One creation request as the server would read it.
struct Request {
  int32_t type, side, x, y;
  bool operator==(const Request&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Request& r) {
  return out << "type " << r.type << " side " << r.side << " at " << r.x << "," << r.y;
}

// Four start places in walk order: (1, 1), (5, 1), (2, 3), (6, 4); the shared layer holds a gold
// mine, a farm and a name no kind has.
std::string fourStarts() {
  return TmxText(
      {"grass1.png", "system/start.png", "units/gminer.png", "units/farm.png", "units/nothing.png"},
      {{"ground", std::vector<std::string>(6, "aaaaaaaa")},
       {"box", {"........", ".b...b..", "........", "..b.....", "......b.", "........"}},
       {"multiplayer", {"........", "........", "...c....", "........", ".d..e...", "........"}}});
}

class GroundNetworkTest : public StagedWorld {
 protected:
  void SetUp() override {
    Global::Scale = 1;
    record->set("Name", "pvp");
    record->set("GameType", myGameType::GAME_MULTIPLEER);
    WARWorld::setOptionsMap(record);
  }
  // The requests the map's walk sent.
  std::vector<Request> load() {
    WARWorld& fresh = freshWorld();
    CustomSocket::getInstance().clearSentOrders();
    fresh.ground()->LoadMapText(fourStarts(), "test");
    std::vector<Request> requests;
    for (const CustomSocket::SentOrder& sent : CustomSocket::getInstance().sentOrders()) {
      // A watched game asks for its state at the start; that is no creation request.
      if (sent.order._type != Order::SERV_NEED2BUILDME) continue;
      requests.push_back({sent.unitType, sent.side, static_cast<int32_t>(sent.order._point->x),
                          static_cast<int32_t>(sent.order._point->y)});
    }
    return requests;
  }

  static constexpr Request kMine{M::cMiner, 22, 3 * 32, 2 * 32};
  static constexpr Request kFarm{M::cFarm, 22, 1 * 32, 4 * 32};

  std::shared_ptr<MissionRecord> record = std::make_shared<MissionRecord>();
};

TEST_F(GroundNetworkTest, TheOwnCastleIsAskedForAtTheStartPlaceTheServerGave) {
  const struct {
    int32_t networkSide;
    int32_t faction;
    std::vector<Request> castle;
  } cases[] = {
      {0, UnitMask::Humans, {{M::cCastl, 1, 32, 32}}},
      {2, UnitMask::Humans, {{M::cCastl, 1, 2 * 32, 3 * 32}}},
      {3, UnitMask::Necromants, {{M::cNcastle, 1, 6 * 32, 4 * 32}}},
      {4, UnitMask::Humans, {}},
      {-1, UnitMask::Humans, {}},
  };
  for (const auto& game : cases) {
    SCOPED_TRACE(game.networkSide);
    WARWorld::networkSide = game.networkSide;
    WARWorld::Fraction = game.faction;
    std::vector<Request> expected = game.castle;
    // The shared objects follow the box layer in file order.
    expected.push_back(kMine);
    expected.push_back(kFarm);
    EXPECT_EQ(load(), expected);
    EXPECT_TRUE(world->unitList.empty()) << "nothing is placed before the server answers";
  }
}

TEST_F(GroundNetworkTest, OutsideANetworkGameTheMapAsksTheServerNothing) {
  for (int32_t type :
       {myGameType::GAME_SIMPLEAI_IDC2, myGameType::GAME_MULTIPLEERVIEW, myGameType::GAME_REPLAY}) {
    SCOPED_TRACE(type);
    record->set("GameType", type);
    EXPECT_EQ(load(), std::vector<Request>{});
    EXPECT_TRUE(world->unitList.empty());
  }
}

}  // namespace

/*
 * Checks the window in which a player picks a map and asks the server to start a game on it. The
 * fixture brings the connection up first, so whatever the window sends arrives at the loopback
 * server, where `starts` reads it back from the recorded frames. After OK the window stays open
 * and inactive until a start from the server or `RemoveDialog` closes it. Since absence of traffic
 * matters as much as traffic, several tests let another second pass before counting.
 */
#include "Menu/NetCreateGameMenu.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/MissionRecord.h"
#include "Engine/WARWorld.h"
#include "Menu/Controlls/ColorChoser.h"
#include "Menu/Controlls/myCheckButton.h"
#include "Menu/MinimapItem.h"
#include "Menu/OnlineWindowKit.h"
#include "Menu/Room/RoomCreateGame.h"
#include "Menu/Room/ServerDispatch.h"
#include "Menu/Room/WaitSpinner.h"
#include "framework/CustomSocket.h"
#include "framework/MissionXML.h"
#include "support/LoopbackGameServer.h"

namespace {

// The three values of an order that these tests compare: its code and its two coordinates, which
// carry other data here.
struct Sent {
  int32_t code, x, y;
  bool operator==(const Sent&) const = default;
};

class NetCreateGameMenuTest : public OnlineWindowKit {
 protected:
  NetCreateGameMenuTest() {
    CustomSocket& socket = CustomSocket::getInstance();
    until([&] { return socket.connected(); });
  }
  // The orders without a unit that reached the server, of the codes of a start or a leave.
  std::vector<Sent> starts() const {
    // Orders arrive as frames of kind 1, with code, x and y in fields 2 to 4. Other frames, such
    // as the login, are passed over before their fields are read.
    std::vector<Sent> sent;
    for (const LoopbackGameServer::Frame& frame : server.frames()) {
      if (frame.kind != 1) continue;
      const int32_t code = frame.fields.at(2);
      if (code == 5000 || code == 5016 || code == 5005)
        sent.push_back({code, frame.fields.at(3), frame.fields.at(4)});
    }
    return sent;
  }
  // Waits for at least `count` requests; a test that allows no more must compare the exact number
  // afterwards.
  bool reached(std::size_t count) {
    return until([&] { return starts().size() >= count; });
  }
};

TEST_F(NetCreateGameMenuTest, TheWindowOffersEveryEnabledMultiplayerMapAndItsChoosers) {
  // Switched off before the window is built, so it gets no tile. The tile at position 1 then
  // belongs to mission 2, which shows that tile positions and mission numbers can differ.
  MissionXML::multipleerMissions[1]->set("Enable", false);
  std::shared_ptr<NetCreateGameMenu> menu = open<NetCreateGameMenu>();
  EXPECT_EQ(NetCreateGameMenu::instance(), menu.get());
  EXPECT_EQ(menu->buttonOk->text(), "Start");
  EXPECT_FALSE(menu->buttonOk->enabled());
  ASSERT_EQ(menu->container->numChildren(),
            static_cast<int>(MissionXML::multipleerMissions.size()) - 1);
  auto* second = dynamic_cast<MinimapItem*>(menu->container->getChildAt(1));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->optionsMap, MissionXML::multipleerMissions[2]);
  EXPECT_TRUE(menu->check->isSelected());
  ASSERT_NE(menu->color->group(), nullptr);
  EXPECT_FALSE(menu->animate->visible());
  menu->OnOK();
  EXPECT_FALSE(menu->animate->visible()) << "Enter before a pick does nothing";

  // A tap on a tile picks its map and shows its offline page.
  press(*second);
  EXPECT_EQ(menu->Chunk, 2);
  const std::string name = MissionXML::multipleerMissions[2]->getText("Name").value_or("");
  const std::string page = "offline/en_" + name + ".html";
  // Only the end of the address is compared, as its beginning depends on the application folder.
  EXPECT_EQ(menu->pageUrl().substr(menu->pageUrl().size() - page.size()), page);
  EXPECT_TRUE(menu->buttonOk->enabled());
  // A pick alone must send nothing, even when given a second to do so.
  seconds(1);
  EXPECT_TRUE(starts().empty());
}

TEST_F(NetCreateGameMenuTest, OkAsksOnceToStartOnThePickedMapWithTheVersion) {
  // The last value of a request joins map and version as map * 1000 + version: map 3 with version
  // 74 gives 3074, and map 0 gives 74. Clearing the check button changes the code from 5000 to
  // 5016.
  myOptions::multiplayerVersion = 74;
  const struct {
    std::size_t row;
    bool everyone;
    Sent start;
  } cases[] = {
      {0, true, {5000, 2000, 74}}, {3, true, {5000, 2000, 3074}}, {0, false, {5016, 2000, 74}}};
  std::size_t count = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    std::shared_ptr<NetCreateGameMenu> menu = open<NetCreateGameMenu>();
    menu->pick(c.row);
    menu->check->setIsSelected(c.everyone);
    menu->OnOK();
    EXPECT_FALSE(menu->buttonOk->enabled());
    EXPECT_FALSE(menu->container->visible());
    EXPECT_TRUE(menu->animate->waiting());
    EXPECT_FALSE(menu->isDisposed()) << "the window waits for the server's start";
    // A second OK while waiting must not send again. The extra second below gives a duplicate time
    // to arrive before the exact count is compared.
    menu->OnOK();
    ASSERT_TRUE(reached(++count));
    seconds(1);
    ASSERT_EQ(starts().size(), count) << "one request per start";
    EXPECT_EQ(starts().back(), c.start);
    NetCreateGameMenu::RemoveDialog();
    EXPECT_TRUE(menu->isDisposed());
  }
  EXPECT_EQ(NetCreateGameMenu::instance(), nullptr);
  // With no window open the call has to return without effect.
  NetCreateGameMenu::RemoveDialog();
}

TEST_F(NetCreateGameMenuTest, ADownloadedMapIsNumberedByItsOwnChunkAndShowsTheServicesPage) {
  auto custom = std::make_shared<MissionRecord>();
  custom->set("Name", "42_MULT");
  custom->set("Enable", true);
  custom->set("Chunk", 42);
  // Appended before the window opens. Its place in the list differs from its `Chunk`, so the
  // request shows which is used: 42 * 1000 + 74 gives 42074.
  MissionXML::multipleerMissions.push_back(custom);
  std::shared_ptr<NetCreateGameMenu> menu = open<NetCreateGameMenu>();
  menu->pick(MissionXML::multipleerMissions.size() - 1);
  EXPECT_EQ(menu->Chunk, 42);
  EXPECT_EQ(menu->pageUrl(), "https://stats.brevorn.invalid/mapdescription?ID=42");
  menu->OnOK();
  ASSERT_TRUE(reached(1));
  EXPECT_EQ(starts().back(), (Sent{5000, 2000, 42074}));
}

TEST_F(NetCreateGameMenuTest, BackEndsTheRequestAndOpensANewGameRoom) {
  std::shared_ptr<NetCreateGameMenu> menu = open<NetCreateGameMenu>();
  menu->OnBack();
  EXPECT_TRUE(menu->isDisposed());
  EXPECT_EQ(NetCreateGameMenu::instance(), nullptr);
  ASSERT_NE(RoomCreateGame::instance(), nullptr);
  EXPECT_TRUE(RoomCreateGame::instance()->createFlag);
  EXPECT_TRUE(menuHidden());
  ASSERT_TRUE(reached(1));
  // Going back tells the server as well, with code 5005 and both coordinates zero.
  EXPECT_EQ(starts().front(), (Sent{5005, 0, 0}));
}

TEST_F(NetCreateGameMenuTest, TheServersStartClosesTheWindow) {
  // OK is not pressed here. The start is handed straight to `ServerDispatch`, so the closing does
  // not depend on a request from this window.
  std::shared_ptr<NetCreateGameMenu> menu = open<NetCreateGameMenu>();
  // A map number the client does not have starts no world, so only the closing is seen.
  ServerDispatch::Frame(0, 0, 5000, 45, 1, 0, 0, 0);
  EXPECT_TRUE(menu->isDisposed());
  EXPECT_EQ(NetCreateGameMenu::instance(), nullptr);
}

}  // namespace

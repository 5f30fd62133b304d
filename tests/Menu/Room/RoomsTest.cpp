/*
 * Tests of the lobby window from the outside: the orders it sends, the rows it lists, the buttons
 * it enables and the window that follows it. Many tests script a lobby on the loopback server,
 * open the window through listed() and then press rows or buttons; others hand page texts straight
 * to SimpleRedWindow::Message and need no server answer. Answers arrive only while until() steps
 * frames, so an expectation on server data has to follow such a wait. The open window is shared
 * static state, so a test that opens several in turn closes each one and settles before the next.
 */
#include "Menu/Room/Rooms.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Order.h"
#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Menu/NetGameItem.h"
#include "Menu/OnlineWindowKit.h"
#include "Menu/OnlineWindows.h"
#include "Menu/OwnMenu.h"
#include "Menu/Room/RoomCreateGame.h"
#include "Menu/Room/ServerDispatch.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "framework/CustomSocket.h"
#include "framework/GooglePlay/Social.h"
#include "platform/Log.h"
#include "platform/Timer.h"
#include "support/CountingLayout.h"
#include "support/ScriptedLobby.h"

namespace {

using Asked = ScriptedLobby::Asked;

class RoomsTest : public OnlineWindowKit {
 protected:
  // The base ends in a slash, yet the player page further down is expected with a single slash
  // before InfoUser, so the page builder has to strip it.
  RoomsTest() { myOptions::KalmoraStatURL = "http://127.0.0.1:9/"; }

  // This member hides the base's template of the same name, so the call has to be qualified; a
  // bare open<Rooms>() would not find the template.
  std::shared_ptr<Rooms> open() { return OnlineWindowKit::open<Rooms>(); }
  // The lobby's own orders of one code, as the connection was given them.
  static std::vector<Asked> sentOf(int32_t code) {
    // An order without a point is passed over, because x and y are read through it. The copies are
    // integer pairs that compare directly with what a script or a test expects.
    std::vector<Asked> of;
    for (const CustomSocket::SentOrder& sent : CustomSocket::getInstance().sentOrders())
      if (sent.order._type == code && sent.order._point)
        of.push_back({static_cast<int32_t>(sent.order._point->x),
                      static_cast<int32_t>(sent.order._point->y)});
    return of;
  }
  // Flattens the list to title and id pairs in row order, so one comparison covers content, order
  // and count. A row whose id is missing or not a number is expected with id 0.
  static std::vector<std::pair<std::string, int32_t>> rows(const Rooms& lobby) {
    std::vector<std::pair<std::string, int32_t>> out;
    for (int i = 0; i < lobby.rowCount(); ++i)
      out.emplace_back(lobby.row(i)->title, lobby.row(i)->idGame);
    return out;
  }
  // A lobby that has logged in and listed the script's rooms, its 2-second wait over.
  std::shared_ptr<Rooms> listed(ScriptedLobby& script, int rowsExpected) {
    // The conditions have to hold in the same frame. A page must have been asked for, or a test
    // that expects 0 rows would pass before the login; the hidden spinner and the stopped timer
    // show that the wait is over. A timeout fails through EXPECT, so the lobby is still returned
    // and the test goes on.
    std::shared_ptr<Rooms> lobby = open();
    EXPECT_TRUE(until([&] {
      return !script.pagesAsked.empty() && lobby->rowCount() == rowsExpected &&
             !lobby->animate->visible() && !lobby->myTimer->running();
    }));
    return lobby;
  }
};

// A page text holds titles and ids in turn, parted by bars. "Alpha 1|17|Beta|x" gives the rows
// Alpha 1 with 17 and Beta with 0, because x is no number; "Gamma g|30|Delta" ends before Delta's
// id, which becomes 0 too.
TEST_F(RoomsTest, TheLobbyLogsInAndListsTheRoomsPageByPage) {
  ScriptedLobby script(server);
  script.pages = {"Alpha 1|17|Beta|x", "Gamma g|30|Delta"};
  // Capturing starts before the window opens, so the whole login falls under the token check at
  // the end of the test.
  platform::Log::startCapture();
  std::shared_ptr<Rooms> lobby = open();
  ASSERT_TRUE(lobby->isCreated());
  EXPECT_EQ(Rooms::instance(), lobby.get());
  EXPECT_EQ(lobby->buttonOk->text(), "Join");
  EXPECT_FALSE(lobby->buttonOk->enabled());
  EXPECT_FALSE(lobby->buttonCreate->enabled());
  EXPECT_FALSE(lobby->buttonView->enabled());
  EXPECT_FALSE(lobby->buttonView->visible());
  EXPECT_TRUE(lobby->buttonUpdate->enabled());
  EXPECT_TRUE(lobby->animate->visible());

  // The first connected tick logs in; the login's answer asks for page 0, every page for the
  // next, and the empty page after the last ends the list.
  ASSERT_TRUE(until([&] { return script.pagesAsked.size() == 3; }));
  EXPECT_EQ(server.frames().front().kind, 2);
  EXPECT_EQ(server.frames().front().fields.at(0), 4);
  // The page index travels in both coordinates. Two pages are scripted, so page 2 is the one that
  // comes back empty.
  EXPECT_EQ(script.pagesAsked, (std::vector<Asked>{{0, 0}, {1, 1}, {2, 2}}));
  ASSERT_TRUE(until([&] { return !lobby->myTimer->running(); }));
  EXPECT_EQ(rows(*lobby), (std::vector<std::pair<std::string, int32_t>>{
                              {"Alpha 1", 17}, {"Beta", 0}, {"Gamma g", 30}, {"Delta", 0}}));
  // Counted again after the timer has stopped: the rest of the wait must not ask for a further
  // page.
  EXPECT_EQ(script.pagesAsked.size(), 3u);
  EXPECT_FALSE(lobby->animate->visible());
  EXPECT_TRUE(lobby->buttonView->enabled());
  // Enabled and visible are separate states. View is enabled with the finished list but shows only
  // in the tests that set showStats.
  EXPECT_FALSE(lobby->buttonView->visible());
  EXPECT_TRUE(lobby->buttonCreate->enabled());
  EXPECT_EQ(lobby->buttonCreate->text(), "Create");
  EXPECT_EQ(CustomSocket::tokenId, server.token);
  // The rows stand one under another without gaps.
  EXPECT_EQ(lobby->row(1)->y(), NetGameItem::Height);
  EXPECT_EQ(platform::Log::stopCapture().find(server.token), std::string::npos);
}

TEST_F(RoomsTest, PickingARoomShowsItsPageAndJoiningOpensTheGameRoom) {
  ScriptedLobby script(server);
  script.pages = {"Alpha 1|17|Beta|x"};
  script.rooms = {17};
  // Two rows are expected although only one has a usable id, since Beta is listed with id 0.
  std::shared_ptr<Rooms> lobby = listed(script, 2);

  // Enter calls OK before any pick: nothing is sent.
  lobby->OnOK();
  press(*lobby->row(0));
  EXPECT_TRUE(lobby->row(0)->isSelected());
  EXPECT_EQ(lobby->gameId, 17);
  // The title "Alpha 1" is cut at its blank to give the opponent's name.
  EXPECT_EQ(InformPanel::enemyUserName, "Alpha");
  ASSERT_NE(lobby->webView, nullptr);
  EXPECT_EQ(lobby->webView->location(), ServicePages::RoomInfo(17));
  // A pick only asks the server about the room; Join is enabled when the answer arrives, which
  // takes frames. No join order may have gone out by then.
  ASSERT_TRUE(until([&] { return lobby->buttonOk->enabled(); }));
  EXPECT_EQ(script.roomsAsked, std::vector<int32_t>{17});
  EXPECT_TRUE(script.joins.empty());

  // Picking another row has to release the first one, so that a single row stays selected and the
  // page follows the last pick.
  press(*lobby->row(1));
  EXPECT_FALSE(lobby->row(0)->isSelected());
  EXPECT_TRUE(lobby->row(1)->isSelected());
  EXPECT_EQ(lobby->webView->location(), ServicePages::RoomInfo(0));
  EXPECT_TRUE(lobby->buttonOk->enabled()) << "once enabled, Join stays so";
  // Picks room 17 again, because the last pick decides what is joined and the row before it has id
  // 0.
  press(*lobby->row(0));

  lobby->OnOK();
  ASSERT_TRUE(until([&] { return RoomCreateGame::instance() != nullptr; }));
  // Exactly one join is expected, so the earlier OK without a pick has left no late order behind.
  EXPECT_EQ(script.joins, std::vector<int32_t>{17});
  EXPECT_EQ(RoomCreateGame::instance()->id, 17);
  // The flag tells a joined room from a created one; the Create button's test expects it to be
  // true.
  EXPECT_FALSE(RoomCreateGame::instance()->createFlag);
  EXPECT_EQ(Rooms::instance(), nullptr);
  // The local shared pointer keeps the lobby object alive after its disposal, so its state can
  // still be read here.
  EXPECT_TRUE(lobby->isDisposed());
  EXPECT_FALSE(lobby->needShowMenu);
}

// The id -1 stands for a player, so the row leads to InfoUser instead of RoomInfo. "Bob&T=x Co 2"
// loses its last blank and the 2, and the remaining name is percent-encoded so that its & and =
// cannot start another query key.
TEST_F(RoomsTest, APlayerRowOpensThePlayersPageUnderAnEncodedName) {
  ScriptedLobby script(server);
  script.pages = {"Bob&T=x Co 2|-1"};
  std::shared_ptr<Rooms> lobby = listed(script, 1);
  press(*lobby->row(0));
  EXPECT_EQ(InformPanel::enemyUserName, "Bob&T=x Co");
  EXPECT_EQ(lobby->webView->location(), "http://127.0.0.1:9/InfoUser?ID=Bob%26T%3Dx%20Co");
  // The server is asked about a player row as well, with -1 as the room.
  ASSERT_TRUE(until([&] { return script.roomsAsked.size() == 1; }));
  EXPECT_EQ(script.roomsAsked.front(), -1);
  // A join without a room is not asked for.
  lobby->OnOK();
  // The extra frames give a delayed join the chance to show up before its absence is checked.
  for (int i = 0; i < 10; ++i) frame();
  EXPECT_TRUE(sentOf(Order::SERV_ROOM_JOIN).empty());
}

TEST_F(RoomsTest, CreateViewAndTop100HandOverToTheirWindows) {
  struct Case {
    const char* window;
    // A pointer to member, because each round opens a new lobby and needs the same button of that
    // one.
    std::shared_ptr<platform::Button> Rooms::*button;
  };
  // Set before the first lobby opens, since View is expected to be visible in every round.
  myOptions::showStats = true;
  for (const Case& c :
       {Case{"RoomCreateGame", &Rooms::buttonCreate}, Case{"MultiplayerView", &Rooms::buttonView},
        Case{"Statistics", &Rooms::buttonTop}}) {
    ScriptedLobby script(server);
    std::shared_ptr<Rooms> lobby = listed(script, 0);
    EXPECT_TRUE(lobby->buttonView->visible());
    EXPECT_TRUE((*lobby.*c.button)->enabled()) << c.window;
    // The member pointer yields the button's shared pointer, and the outer star the button itself.
    press(*(*lobby.*c.button));
    settle();
    SimpleRedWindow* next = SimpleRedWindow::GetSimpleRedWindowInstance();
    ASSERT_NE(next, nullptr) << c.window;
    EXPECT_STREQ(next->typeName(), c.window);
    EXPECT_EQ(Rooms::instance(), nullptr) << c.window;
    EXPECT_FALSE(lobby->needShowMenu) << c.window;
    if (auto* room = dynamic_cast<RoomCreateGame*>(next)) {
      EXPECT_TRUE(room->createFlag);
    }
    // Closes the follower, so that the window found in the next round is the one opened there.
    next->Dispose();
    settle();
  }
}

TEST_F(RoomsTest, ButtonsListAndPageDoNotCoverEachOther) {
  myOptions::showStats = true;
  ScriptedLobby script(server);
  script.pages = {"A 1|1"};
  std::shared_ptr<Rooms> lobby = listed(script, 1);
  // The pick brings up the page, whose area takes part in the comparison.
  press(*lobby->row(0));
  struct Part {
    const char* name;
    platform::Rectangle box;
  };
  std::vector<Part> parts = {{"list", lobby->container->getBounds(lobby.get())},
                             {"page", lobby->webView->viewPort()}};
  for (auto* button : {lobby->buttonOk.get(), lobby->buttonCancel.get(), lobby->buttonCreate.get(),
                       lobby->buttonView.get(), lobby->buttonUpdate.get(), lobby->buttonTop.get()})
    parts.push_back({button->text().c_str(), button->getBounds(lobby.get())});
  // Starting j behind i compares each pair once and no part with itself: eight parts make 28
  // pairs.
  for (std::size_t i = 0; i < parts.size(); ++i)
    for (std::size_t j = i + 1; j < parts.size(); ++j)
      EXPECT_TRUE(parts[i].box.intersection(parts[j].box).isEmpty())
          << parts[i].name << " and " << parts[j].name;
}

// Pages handed straight to the open windows, as the connection hands on server texts.
TEST_F(RoomsTest, PagesFillEmptyOrExtendTheListAndOtherTextsAddNoRow) {
  std::shared_ptr<Rooms> lobby = open();
  // Codes from 1000 to 1099 carry a page number. Page 0 replaces the list and later pages extend
  // it, even out of order; each filled page asks for the one after it, so 1000 leads to a request
  // for 1 and 1003 to one for 4.
  SimpleRedWindow::Message(1000, "A|1|B|2");
  SimpleRedWindow::Message(1003, "C|3|D");
  EXPECT_EQ(rows(*lobby),
            (std::vector<std::pair<std::string, int32_t>>{{"A", 1}, {"B", 2}, {"C", 3}, {"D", 0}}));
  EXPECT_EQ(sentOf(Order::SERV_ROOM_GETROOM), (std::vector<Asked>{{1, 1}, {4, 4}}));
  // 999 and 1100 lie just outside the page codes on either side.
  for (int32_t other : {3, 49, 96, 97, 100, 104, 999, 1100}) SimpleRedWindow::Message(other, "X|9");
  EXPECT_EQ(lobby->rowCount(), 4);
  // The last page the connection hands on asks for no other; an empty page adds nothing.
  SimpleRedWindow::Message(1099, "");
  SimpleRedWindow::Message(1005, "");
  EXPECT_EQ(lobby->rowCount(), 4);
  EXPECT_EQ(sentOf(Order::SERV_ROOM_GETROOM).size(), 2u);
  // Page 0 starts a new list, so the four earlier rows are gone and only E is left.
  SimpleRedWindow::Message(1000, "E|5");
  EXPECT_EQ(rows(*lobby), (std::vector<std::pair<std::string, int32_t>>{{"E", 5}}));
  // An empty page 0 still clears the list, unlike the empty later pages above.
  SimpleRedWindow::Message(1000, "");
  EXPECT_EQ(lobby->rowCount(), 0);

  // The names text is split at " vs " into the panel's user names and leaves the list alone.
  SimpleRedWindow::Message(Rooms::NamesText, "Alpha vs Beta");
  EXPECT_EQ(InformPanel::userNames, (std::vector<std::string>{"Alpha", "Beta"}));
  EXPECT_EQ(lobby->rowCount(), 0);
}

// Rows laid out one by one would lay out every earlier row again at each: a page of thousands
// froze the window for many seconds. A page is laid out once and adds no more than the list takes.
TEST_F(RoomsTest, APageIsLaidOutOnceAndFillsTheListAtMostToItsRows) {
  std::shared_ptr<Rooms> lobby = open();
  auto layout = std::make_shared<CountingLayout>();
  // The counting layout replaces the list's own, and the y checks below still rely on it to stack
  // the rows.
  lobby->container->setLayout(layout);
  std::string page;
  for (int i = 0; i < 1000; ++i) page += "r" + std::to_string(i) + "|" + std::to_string(i) + "|";
  // Reset after the setup, so that only layouts caused by the pages are counted.
  layout->layouts = 0;
  platform::Log::startCapture();
  SimpleRedWindow::Message(1000, page);
  // This page meets a full list: it adds no row, yet it is laid out once and still asks for page
  // 2.
  SimpleRedWindow::Message(1001, "late|1");
  const std::string log = platform::Log::stopCapture();
  EXPECT_EQ(layout->layouts, 2) << "once per page";
  const int most = OnlineWindows::MaxListRows;
  ASSERT_EQ(lobby->rowCount(), most);
  // The last row kept is the one at index most - 1 of the page, so the surplus is dropped from the
  // end.
  EXPECT_EQ(lobby->row(most - 1)->title, "r" + std::to_string(most - 1));
  EXPECT_EQ(lobby->row(most - 1)->y(), (most - 1) * NetGameItem::Height);
  EXPECT_NE(log.find("left out"), std::string::npos) << log;
  EXPECT_EQ(sentOf(Order::SERV_ROOM_GETROOM), (std::vector<Asked>{{1, 1}, {2, 2}}));

  layout->layouts = 0;
  SimpleRedWindow::Message(1000, "A|1");
  EXPECT_EQ(layout->layouts, 1) << "emptying the list is part of the page";
  EXPECT_EQ(rows(*lobby), (std::vector<std::pair<std::string, int32_t>>{{"A", 1}}));
  EXPECT_EQ(lobby->row(0)->y(), 0);
}

TEST_F(RoomsTest, CreateFollowsTheSignInRule) {
  struct Case {
    bool signedIn;
    int rooms;
    bool enabled;
    const char* text;
  };
  // Without a sign-in four listed rooms still allow Create, while the fifth disables it and turns
  // its text to "Sign in". A signed-in player keeps it even with nine.
  for (const Case& c : {Case{false, 4, true, "Create"}, Case{false, 5, false, "Sign in"},
                        Case{true, 9, true, "Create"}}) {
    Social::userId = c.signedIn ? "42" : Social::NoUserId;
    std::string page;
    // The first row goes in without a leading bar, so two rooms give "R|0|R|1" and no empty title.
    for (int i = 0; i < c.rooms; ++i) page += (page.empty() ? "R|" : "|R|") + std::to_string(i);
    ScriptedLobby script(server);
    script.pages = {page};
    std::shared_ptr<Rooms> lobby = listed(script, c.rooms);
    EXPECT_EQ(lobby->buttonCreate->enabled(), c.enabled) << c.rooms;
    EXPECT_EQ(lobby->buttonCreate->text(), c.text) << c.rooms;
    lobby->OnBack();
    settle();
  }
}

TEST_F(RoomsTest, APageOverTheLimitTakesCreateAwayFromAPlayerWhoIsNotSignedIn) {
  ScriptedLobby script(server);
  script.pages = {"A|1"};
  std::shared_ptr<Rooms> lobby = listed(script, 1);
  ASSERT_TRUE(lobby->buttonCreate->enabled());
  // One listed row and four new ones make five, the first count over the limit.
  SimpleRedWindow::Message(1001, "B|2|C|3|D|4|E|5");
  EXPECT_FALSE(lobby->buttonCreate->enabled());
  EXPECT_EQ(lobby->buttonCreate->text(), "Sign in");
  // Back under the limit, the text comes back but the button stays as it was.
  SimpleRedWindow::Message(1000, "A|1");
  EXPECT_FALSE(lobby->buttonCreate->enabled());
  EXPECT_EQ(lobby->buttonCreate->text(), "Create");
}

TEST_F(RoomsTest, UpdateAsksOnceWhileAListIsPending) {
  ScriptedLobby script(server);
  script.pages = {"A|1"};
  std::shared_ptr<Rooms> lobby = listed(script, 1);
  // The opening of the lobby has sent page requests already, so the test counts from here.
  const std::size_t asked = sentOf(Order::SERV_ROOM_GETROOM).size();
  press(*lobby->buttonUpdate);
  press(*lobby->buttonUpdate);
  EXPECT_TRUE(lobby->animate->visible());
  const std::vector<Asked> sent = sentOf(Order::SERV_ROOM_GETROOM);
  // Two presses may add only one request, because the second comes while the first list is
  // pending.
  ASSERT_EQ(sent.size(), asked + 1);
  EXPECT_EQ(sent.back(), (Asked{0, 0}));
  // The page comes in real time while the list's wait runs on the stepped clock: wait for both.
  EXPECT_TRUE(until([&] { return lobby->rowCount() == 1 && !lobby->animate->visible(); }));
  EXPECT_EQ(lobby->rowCount(), 1);
}

TEST_F(RoomsTest, WithoutAServerThePollKeepsConnectingAndBackLeaves) {
  // Nothing is expected to listen on this port, so the lobby stays in its connecting state. It has
  // to be set before the window opens.
  myOptions::multiplayerPort = 1;
  std::shared_ptr<Rooms> lobby = open();
  // Each round moves the stepped clock by one poll interval and then gives the lobby a frame;
  // after five failed polls it must still be waiting.
  for (int i = 0; i < 5; ++i) {
    platform::Timer::advance(Rooms::PollMs);
    frame();
  }
  EXPECT_TRUE(lobby->animate->waiting());
  EXPECT_TRUE(lobby->myTimer->running());
  EXPECT_EQ(lobby->rowCount(), 0);
  EXPECT_FALSE(lobby->buttonCreate->enabled());
  lobby->OnBack();
  EXPECT_EQ(Rooms::instance(), nullptr);
  EXPECT_FALSE(lobby->myTimer->running());
  // Answers for a closed lobby find none.
  ServerDispatch::Frame(0, 0, Order::SERV_INFOROOM, 1, 1, 0, 0, 0);
  ServerDispatch::Frame(0, 0, Order::SERV_ROOM_JOIN, 1, 1, 0, 0, 0);
  Rooms::SuccessConnect();
  settle();
  // The join answer above must not open a game room when no lobby is there to receive it.
  EXPECT_EQ(SimpleRedWindow::GetSimpleRedWindowInstance(), nullptr);
}

TEST_F(RoomsTest, RemoveDialogClosesTheOpenLobbyAndIsNothingWithoutOne) {
  myOptions::multiplayerPort = 1;
  std::shared_ptr<Rooms> lobby = open();
  Rooms::RemoveDialog();
  EXPECT_EQ(Rooms::instance(), nullptr);
  EXPECT_TRUE(lobby->isDisposed());
  EXPECT_FALSE(lobby->myTimer->running());
  // The second call runs without an open lobby and has to change nothing.
  Rooms::RemoveDialog();
  EXPECT_EQ(Rooms::instance(), nullptr);
}

TEST(RoomsName, TheOpponentIsCutFromTheTitleBeforeItsLastInnerBlank) {
  struct Case {
    const char* title;
    const char* name;
  };
  // A blank in the last position does not count: "abc " has no other and gives an empty name,
  // while "a  " is cut at index 1 and gives "a". A single character is returned whole, although
  // "abc", also without a blank, gives nothing.
  for (const Case& c : {Case{"Alpha 1", "Alpha"}, Case{"abc", ""}, Case{"a", "a"}, Case{"abc ", ""},
                        Case{"", ""}, Case{"Bo b 3", "Bo b"}, Case{" x", ""}, Case{"a  ", "a"}})
    EXPECT_EQ(Rooms::OpponentName(c.title), c.name) << '"' << c.title << '"';
}

}  // namespace

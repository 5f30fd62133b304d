/*
 * Drives the online portal window against the loopback game server, from the login to the page it
 * shows and the windows it leads to. The connection and the window's own timer advance only when a
 * test runs `until` or `seconds`, so each test decides how far the login has come. The page
 * address carries the token held in the static `CustomSocket::tokenId`, which the hand-over test
 * changes between steps. The ways out are then checked by what stands on the stage and whether the
 * main menu is still hidden.
 */
#include "Menu/KalmoraOnLine.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Menu/OnlineWindowKit.h"
#include "Menu/Room/Rooms.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/TournamentRoom.h"
#include "Menu/Tournaments.h"
#include "framework/CustomSocket.h"
#include "platform/Log.h"
#include "platform/WebView.h"

namespace {

// A well-formed id, which the window accepts, in contrast to the `../../etc` used further down.
constexpr const char* kId = "0f8e2c1a-4b6d-4e9f-a1b2-c3d4e5f60718";

class KalmoraOnLineTest : public OnlineWindowKit {};

TEST_F(KalmoraOnLineTest, ThePortalLogsInAndShowsTheInformationPageOnceTheTokenHasCome) {
  std::shared_ptr<KalmoraOnLine> portal = open<KalmoraOnLine>();
  ASSERT_TRUE(portal->isCreated());
  EXPECT_EQ(portal->buttonTournament->text(), "Tournament");
  EXPECT_EQ(portal->buttonCancel->text(), "Multiplayer");
  EXPECT_TRUE(portal->animate->waiting());
  EXPECT_EQ(portal->page(), nullptr) << "no page before the connection is up";

  ASSERT_TRUE(until([&] { return portal->page() != nullptr; }));
  EXPECT_EQ(portal->pageUrl(), ServicePages::Information());
  EXPECT_EQ(portal->pageUrl(), "https://stats.brevorn.invalid/Information?L=en&T=web-token-7");
  EXPECT_FALSE(portal->animate->visible());
  ASSERT_FALSE(server.frames().empty());
  EXPECT_EQ(server.frames().front().kind, 2) << "the first connected poll logs in";
  EXPECT_EQ(server.frames().front().fields.at(0), 4);
}

TEST_F(KalmoraOnLineTest, WithoutATokenThePageShowsAtTheSixthConnectedPollWithNull) {
  // The token has to be emptied before the connection comes up, because the server sends it in
  // answer to the login.
  server.token.clear();
  CustomSocket& socket = CustomSocket::getInstance();
  ASSERT_TRUE(until([&] { return socket.connected(); }));
  std::shared_ptr<KalmoraOnLine> portal = open<KalmoraOnLine>();
  EXPECT_FALSE(portal->animate->starting()) << "a connection already up stops the spinner";
  // Opening runs frames but does not advance `platform::Timer`, so the count starts here: five
  // seconds give five polls and no page, and the sixth stops waiting and writes `null` for the
  // token.
  seconds(5);
  EXPECT_EQ(portal->page(), nullptr);
  seconds(1);
  ASSERT_NE(portal->page(), nullptr);
  EXPECT_EQ(portal->pageUrl(), "https://stats.brevorn.invalid/Information?L=en&T=null");
}

TEST_F(KalmoraOnLineTest, TournamentOpensTheListAndCancelTheLobbyWithTheMenuKeptHidden) {
  std::shared_ptr<KalmoraOnLine> portal = open<KalmoraOnLine>();
  press(*portal->buttonTournament);
  EXPECT_TRUE(portal->isDisposed());
  ASSERT_NE(Tournaments::getInstance(), nullptr);
  EXPECT_EQ(top<Tournaments>(), Tournaments::getInstance());
  EXPECT_TRUE(menuHidden());
  Tournaments::getInstance()->Dispose();

  portal = open<KalmoraOnLine>();
  portal->OnBack();
  EXPECT_TRUE(portal->isDisposed());
  EXPECT_NE(top<Rooms>(), nullptr);
  EXPECT_TRUE(menuHidden());
  top<Rooms>()->Dispose();

  portal = open<KalmoraOnLine>();
  portal->OnOK();
  EXPECT_FALSE(SimpleRedWindow::WindowExists());
  EXPECT_FALSE(menuHidden()) << "OK closes and the menu shows again";
}

TEST_F(KalmoraOnLineTest, AConfigurationPageHandsOverToTheListOnlyWithTheTokenAndNoRoom) {
  std::shared_ptr<KalmoraOnLine> portal = open<KalmoraOnLine>();
  ASSERT_TRUE(until([&] { return portal->page() != nullptr; }));
  const std::string config = ServicePages::TournamentConfig(kId);

  // No waiting room may be open meanwhile.
  auto room = open<TournamentRoom>(kId);
  // The page is moved by hand and `watch` called directly, so the outcome does not depend on the
  // timer. The open room is now the only thing holding the hand-over back.
  portal->page()->loadURL(config);
  portal->watch();
  EXPECT_FALSE(portal->isDisposed());
  room->Dispose();

  // An address whose id fails the check is left alone, and the log keeps the token hidden.
  portal->page()->loadURL(ServicePages::Address("/TournamentConfig?ID=../../etc&L=en&T=") +
                          CustomSocket::tokenId);
  platform::Log::startCapture();
  portal->watch();
  // The second call sees the same address again. The first and last positions of the message in
  // the log are equal only if it was not repeated.
  portal->watch();
  const std::string log = platform::Log::stopCapture();
  EXPECT_FALSE(portal->isDisposed());
  EXPECT_NE(log.find("ID=../../etc&L=en&T=***"), std::string::npos) << log;
  EXPECT_EQ(log.find("web-token-7"), std::string::npos) << log;
  EXPECT_EQ(log.find("no tournament id"), log.rfind("no tournament id")) << "logged once";

  CustomSocket::tokenId.clear();
  portal->page()->loadURL(config);
  portal->watch();
  EXPECT_FALSE(portal->isDisposed()) << "without the token the page is not followed";

  CustomSocket::tokenId = "web-token-7";
  // Here `watch` is left to the window's own timer, which shows that the token is looked at anew
  // on a later poll.
  seconds(1);
  EXPECT_TRUE(portal->isDisposed());
  Tournaments* list = Tournaments::getInstance();
  ASSERT_NE(list, nullptr);
  // The list needs its opening frames before it has a page to compare.
  settle();
  EXPECT_EQ(list->pageUrl(), config);
  EXPECT_TRUE(menuHidden());
}

}  // namespace

/*
 * Drives the tournament waiting room against a scripted server and a web view. Ready and Exit are
 * followed from the button handler to the messages the server receives and to
 * myOptions::idTournament, which outlives the room when the server starts the game but is emptied
 * by Exit. The remaining tests load other pages into the room and check which of them close it and
 * what reaches the system browser.
 */
#include "Menu/TournamentRoom.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/WARWorld.h"
#include "Menu/Controlls/ChoiseFraction.h"
#include "Menu/OnlineWindowKit.h"
#include "Menu/Room/ServerDispatch.h"
#include "Menu/Room/ServicePages.h"
#include "Menu/Room/WaitSpinner.h"
#include "Menu/Tournaments.h"
#include "Units/UnitMask.h"
#include "framework/CustomSocket.h"
#include "platform/WebView.h"
#include "support/ScriptedTournament.h"

namespace {

using Sent = ScriptedTournament::Sent;
constexpr const char* kId = "9c0b1a2d-3e4f-4a5b-8c6d-7e8f9a0b1c2d";

class TournamentRoomTest : public OnlineWindowKit {
 protected:
  // Records what the client sends, so a test can pick out messages by their number with sentOf.
  ScriptedTournament script{server};
};

TEST_F(TournamentRoomTest, ReadyKeepsTheIdAndExitForgetsItAndCloses) {
  CustomSocket& socket = CustomSocket::getInstance();
  // Ready and Exit are checked by what arrives at the server, so the connection must stand before
  // the room opens.
  ASSERT_TRUE(until([&] { return socket.connected(); }));
  std::shared_ptr<TournamentRoom> room = open<TournamentRoom>(kId);
  ASSERT_TRUE(TournamentRoom::isPresent());
  EXPECT_EQ(room->buttonOk->text(), "Ready");
  EXPECT_EQ(room->buttonCancel->text(), "Exit");
  EXPECT_EQ(room->pageUrl(), ServicePages::TournamentView(kId));
  EXPECT_EQ(room->pageUrl(),
            std::string("https://stats.brevorn.invalid/TournamentView?ID=") + kId + "&L=en&T=null");

  room->fraction->group().setSelectedIndex(1);
  EXPECT_EQ(WARWorld::Fraction, UnitMask::Necromants);

  // Ready works as a switch for the spinner: the first press shows it waiting, the second hides
  // it. Both presses send 5019, hence the two messages expected below, and neither closes the
  // room.
  room->OnOK();
  EXPECT_TRUE(room->animate->waiting());
  EXPECT_EQ(myOptions::idTournament, kId);
  room->OnOK();
  EXPECT_FALSE(room->animate->visible()) << "a second Ready takes the spinner away";
  ASSERT_TRUE(until([&] { return script.sentOf(5019).size() == 2; }));
  EXPECT_FALSE(room->isDisposed());

  // Exit sends a single 5020 with two zeros, empties the stored id and gives the menu back. The
  // wait comes first because the message reaches the server some time after the call.
  room->OnBack();
  ASSERT_TRUE(until([&] { return script.sentOf(5020).size() == 1; }));
  EXPECT_EQ(script.sentOf(5020), (std::vector<Sent>{{5020, 0, 0}}));
  EXPECT_EQ(myOptions::idTournament, "");
  EXPECT_TRUE(room->isDisposed());
  EXPECT_FALSE(TournamentRoom::isPresent());
  EXPECT_FALSE(menuHidden());
}

TEST_F(TournamentRoomTest, TheServersStartClosesTheRoomAndKeepsTheId) {
  std::shared_ptr<TournamentRoom> room = open<TournamentRoom>(kId);
  room->OnOK();
  // A map number the client does not have starts no world, so only the closing is seen.
  ServerDispatch::Frame(0, 0, 5000, 45, 1, 0, 0, 0);
  EXPECT_TRUE(room->isDisposed());
  EXPECT_FALSE(TournamentRoom::isPresent());
  EXPECT_EQ(myOptions::idTournament, kId);
  // The room is already gone here, so this call must cope with having nothing to remove.
  TournamentRoom::RemoveDialog();
}

// Closing and opening are separate decisions. A channel page or a bad v value still closes the
// room but sends nothing to the browser. For the embed address the browser gets the watch address
// with a_b-c alone, without t=42 and #top. In the last case "youtube" stands only in the query of
// another host, so the room stays.
TEST_F(TournamentRoomTest, AVideoPageGoesToTheSystemBrowserAndClosesTheRoom) {
  const std::string watch = "https://www.youtube.com/watch?v=";
  const struct {
    const char* url;
    bool closes;
    const char* opened;
  } cases[] = {
      {"https://www.youtube.com/watch?v=dQw4w9WgXcQ", true, "dQw4w9WgXcQ"},
      {"https://m.youtube.com/embed?v=a_b-c&t=42#top", true, "a_b-c"},
      {"https://www.youtube.com/channel/brevorn", true, nullptr},
      {"https://www.youtube.com/watch?v=x;rm%20-rf", true, nullptr},
      {"https://www.youtube.com/watch?v=", true, nullptr},
      {"https://stats.brevorn.invalid/TournamentView?ID=1&ref=youtube?v=abc", false, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    browsed.clear();
    std::shared_ptr<TournamentRoom> room = open<TournamentRoom>(kId);
    room->page()->loadURL(c.url);
    // The room reacts to a page some time after it loads, so the clock has to run before the
    // result is read.
    seconds(1);
    EXPECT_EQ(room->isDisposed(), c.closes);
    EXPECT_EQ(browsed,
              c.opened ? std::vector<std::string>{watch + c.opened} : std::vector<std::string>{});
    // Needed for the case that leaves the room open, so that the next case starts without one.
    room->Dispose();
  }
}

TEST_F(TournamentRoomTest, TheRoomFollowsNoConfigurationPage) {
  CustomSocket::tokenId = "web-token-7";
  std::shared_ptr<TournamentRoom> room = open<TournamentRoom>(kId);
  room->page()->loadURL(ServicePages::TournamentConfig(kId));
  // Time for the room to look at the page; it must neither close nor bring up the list.
  seconds(2);
  EXPECT_FALSE(room->isDisposed());
  EXPECT_EQ(Tournaments::getInstance(), nullptr);
}

}  // namespace

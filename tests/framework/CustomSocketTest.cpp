/*
 * Runs the one CustomSocket against a game server on the loopback address and checks the bytes
 * that leave, the commands that arrive and when a lost connection comes back. The fixture aims the
 * options at the server's port and cuts the reconnect delay to zero, so tests wait by polling for
 * a condition. Incoming commands go through `heard` into a list shared by the tests, unless a test
 * clears `heard` to let the game's dispatch answer. Calling networkGame() decides the outcome of a
 * loss: with it the socket reconnects, without it the socket stays down.
 */
#include "framework/CustomSocket.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/MissionRecord.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Menu/myOptions.h"
#include "framework/ClientFrames.h"
#include "framework/GooglePlay/Social.h"
#include "platform/Log.h"
#include "platform/Timer.h"
#include "support/FreshStatics.h"
#include "support/LoopbackGameServer.h"
#include "support/PollUntil.h"

namespace {

using Server = LoopbackGameServer;
using Command = ServerFrameReader::Command;

// A function-local static outlives each fixture, so commands of an earlier test would still be
// here if the fixture's constructor did not clear it.
std::vector<Command>& received() {
  static std::vector<Command> commands;
  return commands;
}

void record(const Command& command) {
  received().push_back(command);
}

class CustomSocketTest : public FreshStatics {
 protected:
  // Members are built before this body runs, so the server already has its port here. The address,
  // port and delay must be set before the first socket() call starts a connection.
  CustomSocketTest() {
    received().clear();
    myOptions::MultipleerURL = "127.0.0.1";
    myOptions::multiplayerPort = server.port();
    CustomSocket::reconnectDelay = std::chrono::milliseconds(0);
  }

  // The socket hands its commands to `heard`; none: to the game's own dispatch.
  CustomSocket& socket() {
    // The handler is installed again on every call, so a test that changes `heard` sees it take
    // effect with its next socket() or connect().
    CustomSocket& made = CustomSocket::getInstance();
    made.listen(heard);
    return made;
  }
  // Waits for both ends, because the client may count itself connected before the server has taken
  // the connection, and the tests go on to read the server's side.
  bool connect() {
    return pollUntil([&] { return socket().connected() && server.clientConnected(); });
  }
  static void networkGame() {
    auto record = std::make_shared<MissionRecord>();
    record->set("GameType", myGameType::GAME_MULTIPLEER);
    WARWorld::setOptionsMap(record);
  }

  Server server;
  CustomSocket::CommandHandler heard = record;
};

// The lobby's dispatch answers the login with options, options and the token request.
TEST_F(CustomSocketTest, AFirstLoginFromTheLobbySendsItsExactBytes) {
  // With no handler the server's replies reach the game's dispatch, which sends the last three
  // orders expected below.
  heard = nullptr;
  platform::Log::startCapture();
  ASSERT_TRUE(connect());
  socket().Hello();
  socket().SendOrder(Order(nullptr, Order::SERV_ROOM_GETROOM), nullptr);
  ASSERT_TRUE(pollUntil([&] { return !CustomSocket::tokenId.empty(); }));
  // The login takes 10 + 28 + 2 = 40 bytes and each of the four orders 38, so 40 + 4 * 38 = 192.
  ASSERT_TRUE(pollUntil([&] { return server.bytes().size() >= 192; }));
  const std::string log = platform::Log::stopCapture();

  const auto order = [](int32_t code, int32_t x, int32_t y) {
    return Server::order(0, 0, code, x, y, 0, 0, -1);
  };
  const std::string login = "non?100000000000000000001?74";
  std::string expected{0, 2, 0, 0, 0, 4, 0, 0, 0, static_cast<char>(login.size())};
  expected += login + std::string(2, '\0');
  // 5509 is the room request sent above. It precedes the dispatch's orders because it leaves
  // before the login's answer has been handled.
  expected += order(5509, 0, 0) + order(5018, 3, 1) + order(5018, 4, 10) + order(5017, 0, 0);
  EXPECT_EQ(server.bytes().size(), 192u);
  EXPECT_EQ(server.bytes(), expected);
  EXPECT_EQ(WARWorld::UserRaiting, 1500);
  EXPECT_FALSE(Social::serverNeedName);
  EXPECT_EQ(CustomSocket::tokenId, "web-token-7");
  EXPECT_EQ(log.find("web-token-7"), std::string::npos);
  EXPECT_EQ(log.find(Social::NoUserId), std::string::npos);
  // A second Hello on the same connection only confirms.
  socket().Hello();
  // One login, four orders and this confirmation make six frames; a repeated login would put a
  // text frame last.
  ASSERT_TRUE(pollUntil([&] { return server.frames().size() == 6; }));
  EXPECT_EQ(server.frames().back().fields.at(2), Order::SERV_SUCCESS);
}

TEST_F(CustomSocketTest, TheAliasLosesSeparatorsAndControlCharacters) {
  // The literal is split after \x7F because a following d would be read as part of the hex escape.
  // The bar is removed from the id as well, and the two bytes of the accented letter pass
  // unchanged.
  EXPECT_EQ(CustomSocket::LoginText("a?b|c\n\x7F"
                                    "d\xC3\xA9",
                                    "12|3", 74),
            "abcd\xC3\xA9?123?74");
}

TEST_F(CustomSocketTest, FramesDeliveredInPiecesAllArriveInOrder) {
  ASSERT_TRUE(connect());
  std::string stream;
  for (int32_t i = 1; i <= 5; ++i) stream += Server::move(i, i * 10, i * 20);
  // The two text frames add nothing to the received list, but they must be consumed to their last
  // byte or the sixth move would be misread.
  stream += Server::text(0, "abc", true) + Server::text(99, "de") + Server::move(6, 0, 0);
  server.send(stream, 3);
  ASSERT_TRUE(pollUntil([] { return received().size() == 6; }));
  for (int32_t i = 1; i <= 6; ++i) {
    EXPECT_EQ(received()[i - 1].index, i);
    EXPECT_EQ(received()[i - 1].code, Order::MOVE);
  }
  EXPECT_TRUE(socket().connected());
}

TEST_F(CustomSocketTest, AMalformedFrameClosesTheConnectionCleanly) {
  ASSERT_TRUE(connect());
  platform::Log::startCapture();
  // The move before the bad kind must still be delivered, and the one after it must not, since the
  // stream can't be trusted to be in step any more.
  server.send(Server::move(1, 2, 3) + std::string{0, 77} + Server::move(2, 2, 3));
  ASSERT_TRUE(pollUntil([&] { return !server.clientConnected() && !socket().connected(); }));
  const std::string log = platform::Log::stopCapture();
  ASSERT_EQ(received().size(), 1u);
  EXPECT_EQ(received()[0].index, 1);
  EXPECT_NE(log.find("unknown frame kind 77"), std::string::npos);
  // Outside a network game the connection stays down until a window asks again.
  pollRounds(5);
  EXPECT_EQ(server.connections(), 1);
  socket().Connect();
  ASSERT_TRUE(connect());
  EXPECT_EQ(server.connections(), 2);
  server.send(Server::move(3, 0, 0));
  ASSERT_TRUE(pollUntil([] { return received().size() == 2; }));
}

TEST_F(CustomSocketTest, ALostNetworkGameReconnectsOnceAndLogsInAgain) {
  networkGame();
  ASSERT_TRUE(connect());
  Social::serverNeedName = false;
  server.drop();
  ASSERT_TRUE(pollUntil([&] { return server.connections() == 2 && !server.frames().empty(); }));
  const LoopbackGameServer::Frame& login = server.frames().front();
  EXPECT_EQ(login.kind, 2);
  EXPECT_EQ(login.fields.at(0), 4);
  EXPECT_EQ(login.text, "non?100000000000000000001?74");
  EXPECT_FALSE(CustomSocket::disconnectFlag);
  // The single command is the answer to the new login. Checking the count again after it shows
  // that one loss led to one reconnection.
  ASSERT_TRUE(pollUntil([&] { return received().size() == 1; }));
  EXPECT_EQ(server.connections(), 2);
}

TEST_F(CustomSocketTest, OrdersSentWhileDownAreDroppedAndStartOneReconnection) {
  ASSERT_TRUE(connect());
  server.drop();
  // The client must have noticed the loss first, or the next order would go out on a connection it
  // still believes in.
  ASSERT_TRUE(pollUntil([&] { return !socket().connected(); }));
  // In the lobby nothing reconnects.
  socket().SendOrder(Order(nullptr, Order::SERV_ROOM_GETROOM), nullptr);
  pollRounds(5);
  EXPECT_EQ(server.connections(), 1);

  networkGame();
  // Three failed sends share one reconnection: the count goes from 1 to 2, not to 4.
  for (int i = 0; i < 3; ++i)
    socket().SendOrder(Order(nullptr, Order::MOVE, myPoint(1, 1)), nullptr);
  ASSERT_TRUE(connect());
  pollRounds(5);
  EXPECT_EQ(server.connections(), 2);
  // A reconnection after a failed send does not log in by itself; the dropped orders stay lost.
  EXPECT_TRUE(server.frames().empty());
  EXPECT_TRUE(Social::serverNeedName);
}

// A server that stops in the middle of a frame: once no byte has come for the stall time the
// connection closes, and a network game reconnects as after any loss. Bytes that keep coming,
// however slowly, keep the connection.
TEST_F(CustomSocketTest, AFrameThatStopsHalfwayClosesTheConnectionAfterTheStallTime) {
  networkGame();
  ASSERT_TRUE(connect());
  const std::string text = Server::text(1000, std::string(100, 'r'));
  const double stall = CustomSocket::kStalledFrameMs;
  server.send(Server::move(1, 0, 0) + text.substr(0, 30));
  // The complete move in front is not counted. The bytes must have been read before the clock
  // moves, or their arrival could not restart the wait.
  ASSERT_TRUE(pollUntil([&] { return socket().partialBytes() == 30; }));
  platform::Timer::advance(stall - 1);
  server.send(text.substr(30, 30));
  ASSERT_TRUE(pollUntil([&] { return socket().partialBytes() == 60; }));
  // The two steps add up to 2 * stall - 2, beyond the limit in total, yet neither gap reaches it.
  platform::Timer::advance(stall - 1);
  pollRounds(5);
  EXPECT_TRUE(socket().connected()) << "each arrival starts the wait again";
  EXPECT_EQ(server.connections(), 1);

  platform::Log::startCapture();
  // This last millisecond brings the gap since the second piece to exactly the stall time.
  platform::Timer::advance(1);
  ASSERT_TRUE(pollUntil([&] { return server.connections() == 2 && !server.frames().empty(); }));
  const std::string log = platform::Log::stopCapture();
  EXPECT_NE(log.find("stopped in the middle of a frame"), std::string::npos) << log;
  EXPECT_EQ(server.frames().front().text, "non?100000000000000000001?74") << "logs in again";
  // Whole frames leave nothing to wait for.
  server.send(Server::move(2, 0, 0));
  // The three are the first move, the answer to the second login and this move.
  ASSERT_TRUE(pollUntil([] { return received().size() == 3; }));
  platform::Timer::advance(10 * stall);
  pollRounds(5);
  EXPECT_EQ(server.connections(), 2);
  EXPECT_TRUE(socket().connected());
}

}  // namespace

namespace {

// A value is masked only where T= follows ? or &, up to the next & or the end, even when it is
// empty. The plain "T=kept" therefore stays readable.
TEST(WebTokenLogTest, LoggedAddressesHideTheToken) {
  platform::Log::startCapture();
  platform::Log::warning("Download of http://h/top?T=abc&b=2 failed");
  platform::Log::info("http://h/p?a=1&T=xyz");
  platform::Log::info("TOKEN T=kept and ?T=");
  EXPECT_EQ(platform::Log::stopCapture(),
            "Download of http://h/top?T=***&b=2 failed\nhttp://h/p?a=1&T=***\n"
            "TOKEN T=kept and ?T=***\n");
}

}  // namespace

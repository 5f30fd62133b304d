// A network game whose server cannot be reached: the units' orders keep failing to leave, and the
// debug log gets one line for each attempt to reconnect, not one for each order.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Engine/MissionRecord.h"
#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Menu/myOptions.h"
#include "framework/CustomSocket.h"
#include "framework/Files/FileManager.h"
#include "platform/FileStore.h"
#include "support/PollUntil.h"
#include "support/RunningGame.h"

namespace {

int countOf(const std::string& text, const std::string& part) {
  int n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

class CustomSocketQuietTest : public RunningGame {};

TEST_F(CustomSocketQuietTest, OrdersWhileTheServerIsUnreachableLogOneLinePerAttempt) {
  WARWorld::optionsMap()->set("GameType", myGameType::GAME_MULTIPLEER);
  myOptions::showStats = true;
  myOptions::DeleteLog();
  // The first attempt comes at once; the next one lies beyond the test.
  CustomSocket::reconnectDelay = std::chrono::hours(1);
  CustomSocket& socket = CustomSocket::getInstance();
  for (int i = 0; i < 40; ++i) {
    socket.SendOrder(Order(nullptr, Order::MOVE, myPoint(i, i)), nullptr);
    pollRounds(1);
  }
  const std::string log =
      platform::FileStore::read(FileManager::GetKalmora2Dir() / "info.log").value_or("");
  EXPECT_EQ(countOf(log, "TryConnect()"), 1) << log;
  EXPECT_EQ(countOf(log, "возможен разрыв соединения"), 1) << log;
  EXPECT_EQ(socket.sentOrders().size(), 40u) << "every order was given to the connection";
}

}  // namespace

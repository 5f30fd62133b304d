/*
 * Ends a mission once, as won or lost: both endings share CompleteFailedFlag, so whichever is
 * called first shuts out the other and any repeat. Each ending settles the points, adds a banner
 * that carries the order to leave the game, reports through events() and finally drops queued
 * production through EndGame. In demo mode the flag is still set, but nothing else happens.
 */
#include <memory>
#include <string>

#include "Engine/Ledger.h"
#include "Engine/Numbers.h"
#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Menu/myOptions.h"
#include "Units/Other/myMessage.h"

namespace {

constexpr int32_t kLocalSide = 1;
constexpr double kWinExitTicks = 45;
constexpr double kLossExitTicks = 90;
constexpr double kLeaderBoardPoints = 1000;
constexpr double kLossScorePoints = 100;

// Nobody's own result is played out while watching a network game or a replay.
bool watching(int32_t type) {
  return type == myGameType::GAME_MULTIPLEERVIEW || type == myGameType::GAME_REPLAY;
}

bool defenceGame(int32_t type) {
  return type == myGameType::GAME_DEFENCE || type == myGameType::GAME_DEFENCE1 ||
         type == myGameType::GAME_AIRDEFENCE;
}

// A loss is submitted only above a limit that depends on the game type: 500 points pass in an
// ordinary game, where the limit is 100, but not in a defence game, where it is 1000. The test is
// strict, so exactly 1000 in a defence game is not sent.
bool submitsLoss(int32_t type, double points) {
  if (watching(type) || type == myGameType::GAME_ALLSURPRIZE) return false;
  return points > (defenceGame(type) ? kLeaderBoardPoints : kLossScorePoints);
}

int64_t scoreOf(double points) {
  return saturatingInt(points);
}

}  // namespace

void WARWorld::MissionComplete() {
  if (CompleteFailedFlag) return;
  CompleteFailedFlag = true;
  if (demoMode) return;
  const int32_t type = GameType();
  // A campaign win raises the level by one and a campaign loss lowers it by one; other games leave
  // it alone.
  if (campaingGame) myOptions::setUserLevel(myOptions::userLevel() + 1);
  const double points = ledger_.GetResource(kLocalSide, Ledger::PPoints);
  const std::optional<std::string> priz =
      optionsMap() ? optionsMap()->getText("priz") : std::nullopt;
  if (priz && !priz->empty() && !watching(type)) events().UnlockAchievement(*priz);
  // Signed in or not, the banner leaves the game: the end dialog is never opened here.
  auto banner = std::make_shared<myMessage>(0, 0, -1, myMessage::kComplete);
  banner->AddOrder(UnitHandle(), Order::APP_EXIT, myPoint(kWinExitTicks, 0));
  AddObject(banner);
  const std::string board = MapNameGID();
  if (!board.empty() && !watching(type))
    events().SubmitScore(board, static_cast<double>(scoreOf(points)));
  if (campaingGame) {
    myOptions::IncremetnCurrentMission();
    myOptions::SaveOptions();
  }
  events().TutorialEnded();
  EndGame();
}

void WARWorld::MissionFailed() {
  if (CompleteFailedFlag) return;
  CompleteFailedFlag = true;
  if (demoMode) return;
  const int32_t type = GameType();
  const bool network = type == myGameType::GAME_MULTIPLEER;
  if (network) sink_->SendOrder(Order(UnitHandle(), Order::SERV_ENDGAME), nullptr);
  // A network loss is scored by UserRaiting, other losses by the local side's points. The same
  // value later decides whether the leader board opens, so 500 points in an ordinary game are
  // submitted but open no board.
  const double points = network ? UserRaiting : ledger_.GetResource(kLocalSide, Ledger::PPoints);
  const std::string board = MapNameGID();
  if (!board.empty() && submitsLoss(type, points))
    events().SubmitScore(board, static_cast<double>(scoreOf(points)));
  const myPoint centre = GetCenterPoint();
  auto banner = std::make_shared<myMessage>(saturatingInt(centre.x), saturatingInt(centre.y), -1,
                                            myMessage::kFailed);
  banner->AddOrder(UnitHandle(), Order::APP_EXIT, myPoint(kLossExitTicks, 1));
  AddObject(banner);
  if (!watching(type) && points > kLeaderBoardPoints && !board.empty())
    events().ShowLeaderBoard(board);
  events().TutorialEnded();
  if (campaingGame) myOptions::setUserLevel(myOptions::userLevel() - 1);
  EndGame();
}

// Queued production is dropped without refund; the world goes on until the banner leaves it.
void WARWorld::EndGame() {
  productionQueues_.Clear();
}

void WARWorld::Exit(int32_t code) {
  events().Exit(code);
}

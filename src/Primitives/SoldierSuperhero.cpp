/*
 * Keeps track of whether the local side's hero is in the scene and switches a hero in and out of
 * sight, either by hiding it whole or by dimming its ring.
 */
#include "Primitives/SoldierSuperhero.h"

#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/myGameType.h"

namespace {

constexpr int32_t kLocalSide = 1;
constexpr int32_t kBodyOffset = 10;
constexpr int32_t kBodySize = 20;
constexpr double kDimmedRing = 0.5;

}  // namespace

SoldierSuperhero::SoldierSuperhero(int32_t x, int32_t y, int32_t side, std::string guid)
    : Soldier(x, y, kBodyOffset, kBodyOffset, kBodySize, kBodySize, side, std::move(guid)) {}

void SoldierSuperhero::InsertIntoScene() {
  Soldier::InsertIntoScene();
  // This is a flag rather than a sum: a second local hero would leave it at 1, and the first
  // removal sets it to 0.
  if (IdCommand == kLocalSide) countOfSuperHero = 1;
}

void SoldierSuperhero::RemoveFromScene() {
  Soldier::RemoveFromScene();
  if (IdCommand == kLocalSide) countOfSuperHero = 0;
}

void SoldierSuperhero::SetVisible(bool enabled) {
  VisibleForRadar = enabled;
  if (isEnemyCMD(kLocalSide)) {
    const int32_t type = WARWorld::GameType();
    if (type != myGameType::GAME_REPLAY && type != myGameType::GAME_MULTIPLEERVIEW) {
      setVisible(enabled);
    }
    return;
  }
  if (!circle) return;
  if (enabled) {
    circle->setAlpha(1);
    // The timer order is queued only when the ring returns to full strength.
    AddOrder(this, Order::TIMER_HIDELIFE);
  } else {
    circle->setAlpha(kDimmedRing);
  }
}

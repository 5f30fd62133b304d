/*
 * Keeps the machine's three sprites in step with its driving and firing, while the Vehicle base
 * does the rest behind these overrides. TryFire and FireDistance bring up the attack sprite, each
 * Fire call moves indexFire one step on, and the last step launches. FireDone, Reset and
 * FireDistance(false) go back to the track. The track's current frame serves as the heading, so
 * the attack frames and the second wheel phase are picked from it.
 */
#include "Units/SiegeEngine.h"

#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/mySeparateImage.h"
#include "Units/MemoryManager.h"
#include "Units/UnitSettings.h"

namespace {

constexpr int32_t kProjectileSide = -1;

void showOnly(mySeparateImage* sprite, bool shown) {
  if (sprite) sprite->setVisible(shown);
}

}  // namespace

SiegeEngine::SiegeEngine(const SiegeEngineData& data, int32_t x, int32_t y, int32_t side,
                         std::string guid)
    : Vehicle(x, y, data.dx, data.dy, data.width, data.height, side, std::move(guid),
              UnitSettings::GetHealth(side, data.code)),
      data_(data) {
  Speed = data.speed;
  SpeedStep = data.speedStep;
  AttackDistance = data.attackDistance;
  AttackSpeed = data.attackSpeed;
  Weight = data.weight;
  ObjectCache = true;
  MoveGaus = false;
  mySortDown = data.sortDown;
  // The row must supply all three makers, as they are called without a null check; the sprites
  // they return may be null.
  trackBitmap = data.track();
  trackBitmap2 = data.track2();
  imageAttack = data.attack();
}

int32_t SiegeEngine::heading() const {
  return trackBitmap ? trackBitmap->currentFrame() : 0;
}

void SiegeEngine::OnCreate() {
  Vehicle::OnCreate();
  for (mySeparateImage* sprite : {trackBitmap2.get(), imageAttack.get()}) {
    if (!sprite) continue;
    sprite->ShowIndex(0);
    sprite->setVisible(false);
    addChild(sprite->shared_from_this());
  }
  // The shift is added to the ring's present place: with the catapult's -3 and 20, a ring at 10,
  // 10 goes to 7, 30.
  if (circle) circle->setPosition(circle->x() + data_.ringDx, circle->y() + data_.ringDy);
  if (data_.pivotAtMiddle) {
    setPivotX(width() / 2);
    setPivotY(height() / 2);
  }
}

void SiegeEngine::Reset() {
  Vehicle::Reset();
  showTrack();
}

void SiegeEngine::showAttack() {
  // An attack sprite already on show is left alone, so repeated calls do not throw the wind-up
  // back to its first frame.
  if (!imageAttack || imageAttack->visible()) return;
  imageAttack->ShowIndex(data_.fireFrames * heading());
  imageAttack->setVisible(true);
  showOnly(trackBitmap.get(), false);
  showOnly(trackBitmap2.get(), false);
}

void SiegeEngine::showTrack() {
  showOnly(trackBitmap.get(), true);
  showOnly(trackBitmap2.get(), false);
  showOnly(imageAttack.get(), false);
}

void SiegeEngine::FireDistance(bool firing) {
  if (firing) {
    showAttack();
  } else {
    showTrack();
  }
  Vehicle::FireDistance(firing);
}

void SiegeEngine::TryFire(const myPoint& source, const myPoint& target, myUnit* targetUnit,
                          double angle, double distance) {
  Vehicle::TryFire(source, target, targetUnit, angle, distance);
  showAttack();
}

// One wind-up step per pass of the reload gate; the last step of the cycle shoots.
void SiegeEngine::Fire(const myPoint& source, const myPoint& target, myUnit* targetUnit,
                       double angle, double distance) {
  // With three frames a new machine counts 1, 2, 0, so it first launches on the second call and
  // then on every third. At heading 5 these steps show frames 16, 17 and 15.
  indexFire = indexFire + 1 >= data_.fireFrames ? 0 : indexFire + 1;
  if (imageAttack) imageAttack->ShowIndex(data_.fireFrames * heading() + indexFire);
  if (indexFire == data_.fireFrames - 1) launch(target, targetUnit);
  Vehicle::Fire(source, target, targetUnit, angle, distance);
}

void SiegeEngine::launch(const myPoint& target, myUnit* targetUnit) {
  const myPoint centre = GetCenterPoint();
  auto projectile = MemoryManager::CreateUnit(world(), data_.projectile, saturatingInt(centre.x),
                                              saturatingInt(centre.y), kProjectileSide);
  WARWorld* world = this->world();
  if (projectile && world) {
    projectile->AddOrder(projectile.get(), Order::FIRE,
                         targetUnit ? targetUnit->GetCenterPoint() : target);
    world->AddObject(projectile, this);
  }
  // Outside the block above, so the hit lands even when no projectile could be made.
  if (data_.directHit && targetUnit) targetUnit->DamageDistance(data_.code, 0);
}

void SiegeEngine::FireDone(myUnit* target) {
  Vehicle::FireDone(target);
  showTrack();
}

// Every fourth step the wheels change phase.
void SiegeEngine::MoveUnit(double dx, double dy, myPoint& centre) {
  if (++indexMove % kWheelPeriod == 0) {
    if (trackBitmap && trackBitmap->visible()) {
      if (trackBitmap2) {
        // Copying the frame keeps the machine's heading while the wheels change phase.
        trackBitmap2->ShowIndex(trackBitmap->currentFrame());
        trackBitmap2->setVisible(true);
        trackBitmap->setVisible(false);
      }
    } else {
      showOnly(trackBitmap.get(), true);
      showOnly(trackBitmap2.get(), false);
    }
  }
  Vehicle::MoveUnit(dx, dy, centre);
}

void SiegeEngine::TurnTrack() {
  if (trackBitmap && trackBitmap->visible()) showOnly(trackBitmap2.get(), false);
  Vehicle::TurnTrack();
}

void SiegeEngine::Dispose() {
  // Only the constructor makes these two sprites; after this the drawing code meets null pointers
  // and skips them.
  trackBitmap2.reset();
  imageAttack.reset();
  Vehicle::Dispose();
}

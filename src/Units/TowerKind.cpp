/*
 * Builds a tower's working sprites once it is finished and steps its FIRE orders. Turret kinds go
 * through turretStep and the shell kind through gunStep; both look at the target's reach on the
 * Speed clock and shoot on the AttackSpeed clock. The other kinds leave the order to the Defence
 * base. Fire advances a counter that carries over from one target to the next, picks the picture
 * and launches on step 2. In a turret the work and fire sprites take turns being visible, and
 * FireDone puts the work sprite back.
 */
#include "Units/TowerKind.h"

#include <cmath>

#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Engine/mySeparateImage.h"
#include "Units/MemoryManager.h"
#include "Units/UnitSettings.h"
#include "img/atlas/code/myAtlases.h"
#include "pathfinding/Cell.h"
#include "platform/Image.h"

namespace {

constexpr int32_t kProjectileSide = -1;
// The shot counter runs 0, 1, 2; the projectile leaves on the last step.
constexpr int32_t kShotSteps = 3;
// The counter starts at 0, so the first projectile leaves on the second shot and later ones on
// every third.
constexpr int32_t kLaunchStep = 2;
// The fire sequence holds this many frames for each pair of turret frames.
constexpr int32_t kTurretFramesPerShot = 2;

}  // namespace

TowerKind::TowerKind(const TowerData& data, int32_t x, int32_t y, int32_t side, std::string guid)
    : Defence(x, y, data.dx, data.dy, data.width, data.height, side, std::move(guid),
              UnitSettings::GetHealth(side, data.code)),
      data_(data) {
  Speed = data.speed;
  AttackSpeed = data.attackSpeed;
  AttackDistance = data.attackDistance;
  if (data.construction) buildImage = data.construction(true);
  damageImage = std::make_shared<platform::Image>(myAtlases::getTexture(data.damage));
}

int32_t TowerKind::GetLayer() const {
  return WARWorld::LAYER3;
}

std::shared_ptr<platform::Image> TowerKind::GetBuildingColor(int32_t colorId) {
  // The ids must run without a gap from cBlue to cYellow, since the difference is the index into
  // the four colours.
  if (colorId < cBlue || colorId > cYellow) return nullptr;
  const char* key = data_.colours[static_cast<std::size_t>(colorId - cBlue)];
  if (!key) return nullptr;
  return std::make_shared<platform::Image>(myAtlases::getTexture(key));
}

// Leaves the caller's pointer null, so a second call does nothing.
void TowerKind::drop(std::shared_ptr<mySeparateImage>& sprite) {
  if (!sprite) return;
  sprite->stop();
  sprite->removeFromParent();
  sprite.reset();
}

void TowerKind::Dispose() {
  drop(work_);
  drop(fire_);
  Defence::Dispose();
}

// --- Orders ---

void TowerKind::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point, bool net) {
  if (code == Order::FIRE && data_.turret() && work_) work_->pause();
  Defence::AddOrder(target, code, point, net);
}

void TowerKind::OrderRemove(int32_t code) {
  if (code == Order::FIRE) {
    if (data_.turret()) {
      // FireDone ignores its argument, so null will do; it also restarts the turret that AddOrder
      // paused.
      FireDone(nullptr);
    } else if (fire_) {
      fire_->stop();
      fire_->setVisible(false);
    }
  }
  Defence::OrderRemove(code);
}

void TowerKind::FireDone(myUnit*) {
  if (!fire_) return;
  fire_->setVisible(false);
  if (work_) {
    work_->setVisible(true);
    work_->play();
  }
}

bool TowerKind::Do(Order& order) {
  // The base still gets this order afterwards through Defence::Do.
  if (order._type == Order::BUILDDONE) finish();
  if (order._type == Order::FIRE) {
    if (data_.turret()) return turretStep(order);
    if (data_.shot == TowerData::Shot::Shell) return gunStep(order);
  }
  return Defence::Do(order);
}

// --- Completion ---

void TowerKind::finish() {
  // Raised now, the overlay ends up below the sprites added next; raised at the end of the method,
  // it covers them.
  if (!data_.overlayOverWork) raiseOverlay();
  // The null checks let finish run again without making a second set of sprites.
  if (!work_ && data_.work) {
    work_ = data_.work(false);
    work_->setFps(Speed);
    work_->setLoop(true);
    addChild(work_);
    work_->play();
  }
  if (data_.turret() && !fire_ && data_.fire) {
    fire_ = data_.fire(false);
    fire_->setVisible(false);
    addChild(fire_);
  }
  if (data_.overlayOverWork) raiseOverlay();
}

void TowerKind::raiseOverlay() {
  if (colorImage && colorImage->parent() == this)
    setChildIndex(colorImage.get(), numChildren() - 1);
}

// --- Firing ---

bool TowerKind::outOfKeepingReach(const myUnit& target) const {
  // A reach of 350 keeps a target up to 420, that distance included.
  return LengtTo(target) > kKeepReach * AttackDistance;
}

// The ready flag outlives a change of target: only a dead one clears it.
bool TowerKind::turretStep(const Order& order) {
  if (everyNTicks(EventTime, Speed)) {
    if (const myUnit* target = livingTarget(order)) {
      const bool dropped = outOfKeepingReach(*target);
      if (dropped) OrderRemove(Order::FIRE);
      turnTo(*target);
      // Leaving here keeps the reload gate below from shooting at a target just dropped.
      if (dropped) return true;
    } else {
      ready_ = false;
    }
  }
  if (!everyNTicks(EventTime, AttackSpeed)) return true;
  myUnit* target = livingTarget(order);
  if (!target) {
    OrderRemove(Order::FIRE);
    ready_ = false;
  } else if (ready_) {
    // The hidden turret goes on turning, because showTurretShot reads its frame.
    if (work_ && work_->visible() && fire_) {
      work_->setVisible(false);
      fire_->setVisible(true);
    }
    Fire(GetCenterPoint(), target->GetCenterPoint(), *target);
  }
  return true;
}

void TowerKind::turnTo(const myUnit& target) {
  if (!work_) return;
  const myPoint centre = GetCenterPoint();
  const myPoint aim = target.GetCenterPoint();
  // The angle runs from the target back to the tower: a target straight to the right gives
  // atan2(0, negative), which is pi. A false from Turn marks the turret as ready to shoot.
  if (!work_->Turn(std::atan2(centre.y - aim.y, centre.x - aim.x))) ready_ = true;
}

bool TowerKind::gunStep(const Order& order) {
  if (everyNTicks(EventTime, Speed)) {
    const myUnit* target = livingTarget(order);
    if (target && outOfKeepingReach(*target)) {
      OrderRemove(Order::FIRE);
      return true;
    }
  }
  if (!everyNTicks(EventTime, AttackSpeed)) return true;
  myUnit* target = livingTarget(order);
  if (!target) {
    OrderRemove(Order::FIRE);
  } else if (order._point) {
    // The order's point only has to be present; the shot aims at the target's centre.
    Fire(GetCenterPoint(), target->GetCenterPoint(), *target);
  }
  return true;
}

void TowerKind::Fire(const myPoint& source, const myPoint& point, myUnit& target) {
  if (data_.shot == TowerData::Shot::None) return;
  fireCounter_ = (fireCounter_ + 1) % kShotSteps;
  if (data_.turret()) showTurretShot();
  if (data_.shot == TowerData::Shot::Shell) showGunShot();
  if (fireCounter_ == kLaunchStep) launch(source, point, target);
}

void TowerKind::showTurretShot() {
  if (!work_ || !fire_) return;
  // Turret frames 4 and 5 share a block: 5 / 2 gives 2, times 3 is 6, and counter 2 shows frame 8.
  fire_->ShowIndex(work_->currentFrame() / kTurretFramesPerShot * kShotSteps + fireCounter_);
}

void TowerKind::showGunShot() {
  // The gun's sequence is made at its first shot, since finish makes one only for turrets.
  if (!fire_ && data_.fire) {
    fire_ = data_.fire(false);
    fire_->setFps(data_.fireFps);
    fire_->setVisible(false);
    addChild(fire_);
  }
  // A sequence already on show is not started again by the next shot; OrderRemove hides it.
  if (fire_ && !fire_->visible()) {
    fire_->setVisible(true);
    fire_->play();
  }
}

void TowerKind::launch(const myPoint& source, const myPoint& point, myUnit& target) {
  // A null tile or one of another type fails the cast and is skipped.
  if (auto* cell = dynamic_cast<Cell*>(currentTile())) cell->fire(*this);
  auto projectile = MemoryManager::CreateUnit(world(), data_.projectile, saturatingInt(source.x),
                                              saturatingInt(source.y), kProjectileSide);
  if (WARWorld* world = this->world(); projectile && world) {
    projectile->AddOrder(projectile.get(), Order::FIRE, point);
    world->AddObject(projectile, this);
  }
  if (data_.directHit()) target.DamageDistance(data_.code, 0);
}

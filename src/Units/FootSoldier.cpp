/*
 * Builds a soldier from its data row and carries out its attack. The constructor copies the row's
 * numbers and sounds into the base fields and makes the sprites; the row itself stays referenced
 * for the ring offset and the blow. Fire is called with a step index, and step 1 does the damage,
 * by direct strike, with a drawn missile, or with a freezing bolt.
 */
#include "Units/FootSoldier.h"

#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Engine/myCircle.h"
#include "Engine/mySeparateImage.h"
#include "Units/MemoryManager.h"
#include "Units/UnitSettings.h"

namespace {

constexpr int32_t kBodyOffset = 10;
// Projectiles belong to this side, not to the soldier's.
constexpr int32_t kProjectileSide = -1;

}  // namespace

// Health comes from UnitSettings by side and code, not from the row. The row must outlive the
// soldier, which keeps a reference to it.
FootSoldier::FootSoldier(const FootSoldierData& data, int32_t x, int32_t y, int32_t side,
                         std::string guid)
    : Soldier(x, y, kBodyOffset, kBodyOffset, data.width, data.height, side, std::move(guid),
              UnitSettings::GetHealth(side, data.code)),
      data_(data) {
  Speed = data.speed;
  SpeedStep = data.speedStep;
  AttackSpeed = data.attackSpeed;
  AttackDistance = data.attackDistance;
  attackMultStop = data.attackMultStop;
  attackMult = data.attackMult;
  frozenProof = data.frozenProof;
  ObjectCache = data.pooled;
  sYes_sir = data.soundYesSir;
  soundMoveOut = data.soundMoveOut;
  soundAttack = data.soundAttack;
  sReady = data.soundReady;
  if (data.soundDeath >= 0) sDeath = data.soundDeath;
  imageFire = data.fire();
  imageStop = data.stop();
  imageRun = data.run();
  imageDead = data.death();
}

void FootSoldier::OnCreate() {
  Soldier::OnCreate();
  // Shifts the ring from where the base placed it, so it must follow the base call.
  if (circle) circle->setPosition(circle->x() + data_.ringX, circle->y() + data_.ringY);
}

void FootSoldier::Fire(myUnit& target, int32_t indexFire) {
  switch (data_.blow) {
    case FootSoldierData::Blow::Melee:
      // Melee passes every step on to the base; the other two blows ignore all steps but this one.
      if (indexFire == kBlowStep) {
        strike(target);
        weaponSound();
      }
      Soldier::Fire(target, indexFire);
      break;
    case FootSoldierData::Blow::Missile:
      if (indexFire != kBlowStep) return;
      // The flight is aimed before the strike damages the target.
      launch(target);
      strike(target);
      weaponSound();
      Soldier::Fire(target, indexFire);
      break;
    case FootSoldierData::Blow::Bolt:
      if (indexFire != kBlowStep) return;
      Soldier::Fire(target, indexFire);
      cast(target);
      break;
  }
}

void FootSoldier::strike(myUnit& target) {
  target.DamageDistance(data_.code, 0);
}

void FootSoldier::weaponSound() {
  if (data_.weaponSound >= 0 && (data_.weaponSoundAlways || OnScreen())) {
    PlaySound(data_.weaponSound);
  }
}

// The missile only draws the flight; the blow itself is direct.
void FootSoldier::launch(myUnit& target) {
  const myPoint centre = GetCenterPoint();
  auto missile = MemoryManager::CreateUnit(world(), data_.projectile, saturatingInt(centre.x),
                                           saturatingInt(centre.y), kProjectileSide);
  // This local hides the world() method, so the unit is created above it.
  WARWorld* world = this->world();
  // Without a missile only the drawing is lost; Fire still strikes.
  if (!missile || !world) return;
  missile->AddOrder(missile.get(), Order::FIRE, target.GetCenterPoint());
  world->AddObject(missile, this);
}

// The bolt draws itself from the caster towards the target, so its point is the offset from the
// target's corner to the caster's centre.
void FootSoldier::cast(myUnit& target) {
  const myPoint centre = GetCenterPoint();
  auto bolt = MemoryManager::CreateUnit(world(), data_.projectile, saturatingInt(centre.x),
                                        saturatingInt(centre.y), kProjectileSide);
  WARWorld* world = this->world();
  if (bolt && world) {
    // A caster centre of (300, 200) and a target corner of (340, 180) give (-40, 20).
    bolt->AddOrder(bolt.get(), Order::FIRE, myPoint(centre.x - target.x(), centre.y - target.y()));
    world->AddObject(bolt, this);
  }
  weaponSound();
  // The freeze and the damage apply even when no bolt could be made.
  target.AddOrder(nullptr, Order::FROZEN);
  strike(target);
}

/*
 * Describes the towers as data that TowerKind reads for its body box, timing, reach, art and shot.
 * The fields of a row have to agree: a turret shot needs both a work and a fire sequence, because
 * the turret is the work sprite and its shots are frames of the other. At attackSpeed 18 a turret
 * or gun tower that keeps its target takes a shot step every 18 ticks and launches on every third,
 * so 54 ticks lie between projectiles. The colours are listed by colour id and not by the number
 * in the art's name, so 13 stands before 12.
 */
#include "Units/TowerKinds.h"
#include "Units/KindTable.h"

#include <stdexcept>
#include <string>

#include "Units/Humans/Tower.h"
#include "Units/Humans/Tower2.h"
#include "Units/Humans/Tower3.h"
#include "Units/MemoryManager.h"
#include "Units/Necr/Ntower.h"
#include "Units/Necr/Ntower2.h"
#include "Units/Necr/Ntower3.h"
#include "img/atlas/code/buildingsHumTower2Anim.h"
#include "img/atlas/code/buildingsHumTower2Fire.h"
#include "img/atlas/code/buildingsHumTower2Make.h"
#include "img/atlas/code/buildingsHumTower3Anim.h"
#include "img/atlas/code/buildingsHumTower3Fire.h"
#include "img/atlas/code/buildingsHumTower3Make.h"
#include "img/atlas/code/buildingsHumTowerAnim.h"
#include "img/atlas/code/buildingsHumTowerMake.h"
#include "img/atlas/code/buildingsNecrNtower2Fire.h"
#include "img/atlas/code/buildingsNecrNtower2Make.h"
#include "img/atlas/code/buildingsNecrNtower3Anim.h"
#include "img/atlas/code/buildingsNecrNtower3Make.h"
#include "img/atlas/code/buildingsNecrNtowerAnim.h"
#include "img/atlas/code/buildingsNecrNtowerMake.h"
#include "img/atlas/code/myTranslator.h"

namespace {

using M = MemoryManager;
using T = myTranslator;
using Shot = TowerData::Shot;

// Turns a sprite class into a plain function, so a row can name its art without making it. Each
// call builds a new sprite, which keeps frame, visibility and parent separate for each tower. The
// signature has to match MakeSprite, so an art class used here needs a constructor that takes the
// reverse flag. TowerKind passes true for the construction sequence and false for work and fire.
template <class Art>
std::shared_ptr<mySeparateImage> art(bool reverse) {
  return std::make_shared<Art>(reverse);
}

// Goes with Shot::None, for which TowerKind::Fire returns before it counts a step or reaches
// launch, so launch does not see this value. A row with a real shot must name a projectile code,
// because launch passes the field on to the factory unchecked.
constexpr int32_t kNoProjectile = -1;

// Each Human tower followed by its Necromant twin. The guard towers hold a FIRE order without a
// shot of their own: the Human one fights through its garrison.
const std::vector<TowerData> kKinds = {
    {
        .name = "Tower",
        .code = M::cTower,
        .facts = {.isTower = true, .takesGarrison = true},
        .make = KindMaker<Tower>,
        .dx = 15,
        .dy = 29,
        .width = 98,
        .height = 116,
        .speed = 3,
        .attackSpeed = 90,
        .attackDistance = 350,
        .shot = Shot::None,
        .projectile = kNoProjectile,
        .construction = art<buildingsHumTowerMake>,
        .work = art<buildingsHumTowerAnim>,
        .fire = nullptr,
        .fireFps = 0,
        .overlayOverWork = false,
        .damage = T::buildingsHumTowerDamage,
        .colours = {T::buildingsHumTowerColorTow_11, T::buildingsHumTowerColorTow_13,
                    T::buildingsHumTowerColorTow_12, T::buildingsHumTowerColorTow_14},
    },
    {
        .name = "Ntower",
        .code = M::cNtower,
        .facts = {.isTower = true},
        .make = KindMaker<Ntower>,
        .dx = 10,
        .dy = 10,
        .width = 104,
        .height = 92,
        .speed = 3,
        .attackSpeed = 90,
        .attackDistance = 150,
        .shot = Shot::None,
        .projectile = kNoProjectile,
        .construction = art<buildingsNecrNtowerMake>,
        .work = art<buildingsNecrNtowerAnim>,
        .fire = nullptr,
        .fireFps = 0,
        .overlayOverWork = false,
        .damage = T::buildingsNecrNtowerDamage,
        .colours = {T::buildingsNecrNtowerColorNtowr_11, T::buildingsNecrNtowerColorNtowr_13,
                    T::buildingsNecrNtowerColorNtowr_12, T::buildingsNecrNtowerColorNtowr_14},
    },
    {
        .name = "Tower2",
        .code = M::cTower2,
        .facts = {.isTower = true},
        .make = KindMaker<Tower2>,
        .dx = 20,
        .dy = 30,
        .width = 110,
        .height = 110,
        .speed = 2,
        .attackSpeed = 18,
        .attackDistance = 350,
        .shot = Shot::TurretBolt,
        .projectile = M::cBalistaLineBullet,
        .construction = art<buildingsHumTower2Make>,
        .work = art<buildingsHumTower2Anim>,
        .fire = art<buildingsHumTower2Fire>,
        .fireFps = 0,
        .overlayOverWork = false,
        .damage = T::buildingsHumTower2Damage,
        .colours = {T::buildingsHumTower2ColorTowr_40, T::buildingsHumTower2ColorTowr_42,
                    T::buildingsHumTower2ColorTowr_41, T::buildingsHumTower2ColorTowr_43},
    },
    {
        .name = "Ntower2",
        .code = M::cNtower2,
        .facts = {.isTower = true},
        .make = KindMaker<Ntower2>,
        .dx = 10,
        .dy = 10,
        .width = 105,
        .height = 107,
        .speed = 2,
        .attackSpeed = 18,
        .attackDistance = 350,
        .shot = Shot::Shell,
        .projectile = M::cBullet80mm,
        .construction = art<buildingsNecrNtower2Make>,
        .work = nullptr,
        .fire = art<buildingsNecrNtower2Fire>,
        .fireFps = 0.2,
        .overlayOverWork = false,
        .damage = T::buildingsNecrNtower2Damage,
        .colours = {T::buildingsNecrNtower2ColorNtowrr_3, T::buildingsNecrNtower2ColorNtowrr_5,
                    T::buildingsNecrNtower2ColorNtowrr_4, T::buildingsNecrNtower2ColorNtowrr_6},
    },
    {
        .name = "Tower3",
        .code = M::cTower3,
        .facts = {.isTower = true},
        .make = KindMaker<Tower3>,
        .dx = 20,
        .dy = 30,
        .width = 110,
        .height = 110,
        .speed = 2,
        .attackSpeed = 18,
        .attackDistance = 350,
        .shot = Shot::TurretCore,
        .projectile = M::cCatapultCore,
        .construction = art<buildingsHumTower3Make>,
        .work = art<buildingsHumTower3Anim>,
        .fire = art<buildingsHumTower3Fire>,
        .fireFps = 0,
        .overlayOverWork = false,
        .damage = T::buildingsHumTower3Damage,
        .colours = {T::buildingsHumTower3ColorTowrr_40, T::buildingsHumTower3ColorTowrr_42,
                    T::buildingsHumTower3ColorTowrr_41, T::buildingsHumTower3ColorTowrr_43},
    },
    {
        .name = "Ntower3",
        .code = M::cNtower3,
        .facts = {.isTower = true},
        .make = KindMaker<Ntower3>,
        .dx = 10,
        .dy = 10,
        .width = 105,
        .height = 120,
        .speed = 2,
        .attackSpeed = 18,
        .attackDistance = 350,
        .shot = Shot::FireBall,
        .projectile = M::cFireBall,
        .construction = art<buildingsNecrNtower3Make>,
        .work = art<buildingsNecrNtower3Anim>,
        .fire = nullptr,
        .fireFps = 0,
        .overlayOverWork = true,
        .damage = T::buildingsNecrNtower3Damage,
        .colours = {T::buildingsNecrNtower3ColorNtowrrr_8, T::buildingsNecrNtower3ColorNtowrrr_10,
                    T::buildingsNecrNtower3ColorNtowrrr_9, T::buildingsNecrNtower3ColorNtowrrr_11},
    },
};

}  // namespace

// Gives the table itself and not a copy. It is const, so a reference to a row holds until the
// program shuts down. It is filled during static initialization, so a static initializer in
// another source file could run too early to read it.
const std::vector<TowerData>& TowerKinds::All() {
  return kKinds;
}

// The row is looked up by type code and not by position, so the codes have to stay distinct while
// the order of the rows is free. TowerKind holds its row by reference and reads it throughout its
// life, so the result must point into the table.
const TowerData& TowerKinds::Row(int32_t code) {
  return KindRow(kKinds, code, "tower");
}

// Works over the whole table, so a further tower needs a row and a leaf class for its maker but no
// change here. The towers are registered by this call and not by the mere presence of the table,
// so it has to run before one is made through the factory.
void TowerKinds::RegisterKinds() {
  RegisterKindRows(kKinds);
}

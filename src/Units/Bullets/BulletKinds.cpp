/*
 * Defines the rows of the flying projectiles and registers the projectile and effect classes with
 * the factory. The two parts meet only through the type codes: a class chooses its row in its own
 * constructor, so the code registered for it must equal the code in that row.
 */
#include "Units/Bullets/BulletKinds.h"

#include <memory>

#include "Units/Bullets/ArcherLineBullet.h"
#include "Units/Bullets/BalistaLineBullet.h"
#include "Units/Bullets/BerserkDisk.h"
#include "Units/Bullets/Bullet80mm.h"
#include "Units/Bullets/CatapultCore.h"
#include "Units/Bullets/Electro.h"
#include "Units/Bullets/Fire.h"
#include "Units/Bullets/ParticleFireBall.h"
#include "Units/Bullets/ParticleSmoke.h"
#include "Units/Bullets/RocketFog.h"
#include "Units/Bullets/myEffect.h"
#include "Units/Bullets/myFrag.h"
#include "Units/MemoryManager.h"
#include "img/atlas/code/myTranslator.h"

namespace {

using K = BulletKind;
using M = MemoryManager;
using T = myTranslator;

// Layer bits 1 and 2; the fireball adds 4 (the top layer) and 16.
constexpr int32_t kGround = 3;
constexpr int32_t kFireBallLayers = 23;

// For classes built from a position alone; the side and the id that the factory passes are
// dropped.
template <class Kind>
void registerAt(int32_t code) {
  M::RegisterKind(code, [](int32_t x, int32_t y, int32_t, const std::optional<std::string>&) {
    return std::make_shared<Kind>(x, y);
  });
}

}  // namespace

// clang-format off
//                                code                     body box        picture               anchor             scale       turned shape             step ticks start               arrival            layers
const BulletKind BulletKinds::Arrow    {M::cArcherLineBullet,  10, 10, 20, 20, T::explosionbul00,  K::Anchor::LeftMiddle, 0.1, 0.03, true,  K::Shape::Arc,      15, 5, K::Start::FifthWhenLong, K::Arrival::Vanish, kGround};
const BulletKind BulletKinds::Bolt     {M::cBalistaLineBullet, 10, 10, 20, 20, T::bullettwrarrow,  K::Anchor::LeftMiddle, 1,   1,    true,  K::Shape::Arc,      15, 5, K::Start::FifthWhenLong, K::Arrival::Vanish, kGround};
// Pace is step divided by ticks: 15 / 3 gives 5 pixels a tick, against 15 / 5 = 3 for the arrow
// and the bolt.
const BulletKind BulletKinds::Disk     {M::cBerserkDsk,        10, 10, 20, 20, T::bulletdsk,       K::Anchor::TopLeft,    1,   1,    true,  K::Shape::Arc,      15, 3, K::Start::FifthWhenLong, K::Arrival::Vanish, kGround};
const BulletKind BulletKinds::Core     {M::cCatapultCore,       0,  0, 10, 10, T::bulletcore2,     K::Anchor::Centre,     1,   1,    false, K::Shape::Arc,      20, 5, K::Start::FifthWhenLong, K::Arrival::Blast,  kGround};
// Shares its picture with Disk but keeps it unturned, and starts at the fifth point whatever the
// length of the path.
const BulletKind BulletKinds::Shell    {M::cBullet80mm,        10, 10, 20, 20, T::bulletdsk,       K::Anchor::TopLeft,    1,   1,    false, K::Shape::Straight, 12, 5, K::Start::Fifth,         K::Arrival::Vanish, kGround};
// With no texture key, the class must draw itself. At 10 / 2 = 5 pixels a tick it is as fast as
// the disk.
const BulletKind BulletKinds::FireBall {M::cFireBall,           0,  0, 10, 10, nullptr,            K::Anchor::TopLeft,    1,   1,    false, K::Shape::Straight, 10, 2, K::Start::Fifth,         K::Arrival::Blast,  kFireBallLayers};
// clang-format on

void BulletKinds::RegisterKinds() {
  registerAt<ArcherLineBullet>(M::cArcherLineBullet);
  registerAt<BalistaLineBullet>(M::cBalistaLineBullet);
  registerAt<BerserkDisk>(M::cBerserkDsk);
  registerAt<CatapultCore>(M::cCatapultCore);
  registerAt<Bullet80mm>(M::cBullet80mm);
  registerAt<ParticleFireBall>(M::cFireBall);
  // From here on the classes have no row in the table above.
  registerAt<Electro>(M::cElectro);
  registerAt<RocketFog>(M::cRocketFog);
  registerAt<Fire>(M::cFire);
  registerAt<ParticleSmoke>(M::cParticleSmoke);
  registerAt<myEffect>(M::cEffect);
  // The side argument of an explosion is its kind.
  M::RegisterWorldKind(M::cmyFrag, [](WARWorld* world, int32_t x, int32_t y, int32_t kind,
                                      const std::optional<std::string>&) {
    // The constructor needs the world as well, which registerAt does not supply, so this kind is
    // registered separately.
    return std::make_shared<myFrag>(x, y, kind, world);
  });
}

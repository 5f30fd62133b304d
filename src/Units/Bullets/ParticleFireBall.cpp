/*
 * Ties a particle emitter to the orders of the flight. FIRE builds it if there is none and
 * restarts it, EXPLOSION halts it and takes it off its clock, and both then go on to LineBullet.
 * Dispose drops the emitter, so a later launch builds another.
 */
#include "Units/Bullets/ParticleFireBall.h"

#include "Units/Bullets/BulletKinds.h"
#include "Units/Bullets/EffectSupport.h"
#include "Units/Bullets/myParticles.h"

ParticleFireBall::ParticleFireBall(int32_t x, int32_t y)
    : LineBullet(x, y, BulletKinds::FireBall) {}

void ParticleFireBall::AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point,
                                bool net) {
  if (code == Order::FIRE) {
    if (!particle_) {
      particle_ =
          std::make_shared<myParticles>(myParticles::fireball2, EffectSupport::juggler(world()));
      addChild(particle_);
    }
    // Clears what an earlier flight left before new flames start.
    particle_->clear();
    particle_->start();
  } else if (code == Order::EXPLOSION && particle_) {
    // The flames already out stay still until the blast takes the ball away.
    particle_->stop();
    particle_->leaveClock();
  }
  LineBullet::AddOrder(target, code, point, net);
}

void ParticleFireBall::Dispose() {
  if (particle_) {
    particle_->stop();
    particle_->leaveClock();
    particle_->removeFromParent(true);
    particle_.reset();
  }
  LineBullet::Dispose();
}

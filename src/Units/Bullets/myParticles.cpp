/*
 * Emits, ages and retires the images of one particle effect. Once start has put the emitter on its
 * juggler, advanceTime does all the work: it turns elapsed time into new particles, then ages the
 * whole list and drops the expired ones. stop ends only the emission, so particles already out go
 * on fading while the emitter stays on the clock.
 */
#include "Units/Bullets/myParticles.h"

#include <algorithm>
#include <cmath>

#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Image.h"
#include "platform/Juggler.h"

namespace {

// Successive particles leave at the golden angle from each other, which spreads them evenly
// without a random source.
constexpr double kGoldenAngle = 2.399963229728653;

// Does not limit t; age() caps it at 1 before calling.
double mix(double from, double to, double t) {
  return from + (to - from) * t;
}

// Blends each 8-bit channel separately so none carries into its neighbour, dropping fractions.
// Halfway from 0xFFC040 to 0xFF3000 gives 0xFF7820.
uint32_t mixColor(uint32_t from, uint32_t to, double t) {
  uint32_t result = 0;
  for (int shift : {16, 8, 0}) {
    const double a = (from >> shift) & 0xFF;
    const double b = (to >> shift) & 0xFF;
    result |= static_cast<uint32_t>(mix(a, b, t)) << shift;
  }
  return result;
}

}  // namespace

using platform::BlendMode;

// clang-format off
const myParticles::Config myParticles::smallFire{myTranslator::particlesparticle,      40, 0.6, -40, 15, 0.6, 0.1, 1.0, 0, 0xFFC040, 0xFF3000, BlendMode::Add,    40};
// At 12 a second for 1.6 seconds about 19 are alive, below the cap of 30.
const myParticles::Config myParticles::smoke    {myTranslator::particlessmokeparticle, 12, 1.6,  25, 10, 0.5, 1.5, 0.6, 0, 0x909090, 0x404040, BlendMode::Normal, 30};
const myParticles::Config myParticles::fireball2{myTranslator::particlesparticle,      60, 0.3, -10, 20, 1.0, 0.2, 1.0, 0, 0xFFB030, 0xFF2000, BlendMode::Add,    30};
// clang-format on

myParticles::myParticles(const Config& config, platform::Juggler& juggler)
    : config_(config), juggler_(juggler) {
  // Only a reference to config is kept, so it must outlive the emitter.
  setBlendMode(config.blend);
}

void myParticles::start() {
  emitting_ = true;
  juggler_.add(this);
}

void myParticles::stop() {
  emitting_ = false;
}

void myParticles::leaveClock() {
  juggler_.remove(this);
}

bool myParticles::onClock() const {
  return juggler_.contains(this);
}

// emitted_ is not reset, so later particles continue the angle pattern.
void myParticles::clear() {
  for (Particle& particle : particles_) particle.image->removeFromParent(true);
  particles_.clear();
  pending_ = 0;
}

void myParticles::advanceTime(double seconds) {
  if (emitting_) {
    // Fractions carry over: 40 a second over 0.06 s gives 2.4, so two leave and 0.4 waits.
    pending_ += config_.rate * seconds;
    while (pending_ >= 1 && particles_.size() < config_.maxParticles) {
      emit();
      pending_ -= 1;
    }
    // While the cap blocks emission the backlog stays at one particle, which prevents a burst when
    // room appears.
    pending_ = std::min(pending_, 1.0);
  }
  for (Particle& particle : particles_) age(particle, seconds);
  // The image must leave the display tree too; erasing the record alone would not detach it.
  std::erase_if(particles_, [this](const Particle& particle) {
    if (particle.age < config_.lifespan) return false;
    particle.image->removeFromParent(true);
    return true;
  });
}

void myParticles::emit() {
  auto image = std::make_shared<platform::Image>(myAtlases::getTexture(config_.texture));
  // A central pivot makes the particle scale about its middle.
  image->setPivotX(image->texture().width() / 2);
  image->setPivotY(image->texture().height() / 2);
  image->setScale(config_.startScale);
  image->setAlpha(config_.startAlpha);
  image->setColor(config_.startColor);
  addChild(image);
  // The first particle has sine 0 and goes straight; with a spread of 15 the second drifts
  // sideways at about 10.
  const double sideways = std::sin(kGoldenAngle * emitted_++) * config_.spread;
  particles_.push_back({image, 0, sideways, config_.speed});
}

void myParticles::age(Particle& particle, double seconds) const {
  particle.age += seconds;
  const double t = std::min(particle.age / config_.lifespan, 1.0);
  platform::Image& image = *particle.image;
  image.setPosition(image.x() + particle.vx * seconds, image.y() + particle.vy * seconds);
  image.setScale(mix(config_.startScale, config_.endScale, t));
  image.setAlpha(mix(config_.startAlpha, config_.endAlpha, t));
  image.setColor(mixColor(config_.startColor, config_.endColor, t));
}

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Animatable.h"
#include "platform/Painter.h"
#include "platform/Sprite.h"

namespace platform {
class Image;
class Juggler;
}  // namespace platform

// A small continuous emitter drawn with images of one particle texture, standing in for a
// particle system: each particle drifts from the emitter's origin, grows or shrinks and fades
// over its life. Particles are spread on a fixed pattern, so no random source is drawn on.
class myParticles : public platform::Sprite, public platform::Animatable {
 public:
  struct Config {
    std::string texture;
    // Particles per second, and the seconds each lives.
    double rate;
    double lifespan;
    // Start speed in pixels per second along the emitter's own y axis (negative: up), and the
    // sideways spread of that speed.
    double speed;
    double spread;
    double startScale, endScale;
    double startAlpha, endAlpha;
    uint32_t startColor, endColor;
    platform::BlendMode blend;
    std::size_t maxParticles;
  };
  // The embedded emitters.
  static const Config smallFire;
  static const Config smoke;
  static const Config fireball2;

  myParticles(const Config& config, platform::Juggler& juggler);

  // Starts emitting and puts the emitter on its clock.
  void start();
  // Stops emitting; the particles already out stay as they are while the emitter is off the
  // clock.
  void stop();
  // Takes the emitter off its clock.
  void leaveClock();
  // Removes every particle.
  void clear();
  bool emitting() const { return emitting_; }
  bool onClock() const;
  std::size_t numParticles() const { return particles_.size(); }

  void advanceTime(double seconds) override;
  const char* typeName() const override { return "myParticles"; }

 private:
  struct Particle {
    std::shared_ptr<platform::Image> image;
    double age;
    double vx, vy;
  };

  void emit();
  void age(Particle& particle, double seconds) const;

  const Config& config_;
  platform::Juggler& juggler_;
  std::vector<Particle> particles_;
  double pending_ = 0;
  uint32_t emitted_ = 0;
  bool emitting_ = false;
};

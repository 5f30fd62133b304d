#include "Units/Bullets/ParticleSmoke.h"

#include <numbers>

#include "Units/MemoryManager.h"

// Turned by half a turn, so the smoke rises.
const BurningEffect::Look ParticleSmoke::look{MemoryManager::cParticleSmoke, myParticles::smoke,
                                              0.4, 0.4, std::numbers::pi};

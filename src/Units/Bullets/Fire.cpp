/*
 * Sets the look of Fire: small flames, unturned, scaled narrower than high.
 */
#include "Units/Bullets/Fire.h"

#include "Units/MemoryManager.h"

const BurningEffect::Look Fire::look{MemoryManager::cFire, myParticles::smallFire, 0.27, 0.4, 0};

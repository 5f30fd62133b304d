#pragma once

class WARWorld;

// A uniform number in [0, 1) from the world's generator; 0 without a world, so that an object
// made outside a game takes the first choice of every draw.
double worldRandomUnit(WARWorld* world);

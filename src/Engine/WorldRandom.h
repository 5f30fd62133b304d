#pragma once

// A uniform number in [0, 1) from the current world's generator; 0 without a world, so that an
// object made outside a game takes the first choice of every draw.
double worldRandomUnit();

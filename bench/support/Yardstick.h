#pragma once

// The machine's yardstick: how long one load takes that depends on the load before it, over
// 64 MB, far past every cache. Memory speed differs by several times between machines, so every
// benchmark binary prints it first, and a figure divided by it reads the same on any machine.
namespace yardstick {

// Nanoseconds per dependent load; measured once per process.
double nanoseconds();
// How many dependent loads a duration in milliseconds is worth.
double loads(double milliseconds);

}  // namespace yardstick

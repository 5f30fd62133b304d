/*
 * Builds the red marker, shifted left by a third of its width and not vertically.
 */
#include "Units/Other/CommandSignalRed.h"

#include "Units/MemoryManager.h"
#include "img/atlas/code/otherCommandRedAnim.h"

CommandSignalRed::CommandSignalRed(int32_t x, int32_t y)
    : CommandSignal(x, y, {MemoryManager::cCommandSignalRed, 1.0 / 3, 0},
                    std::make_shared<otherCommandRedAnim>()) {}

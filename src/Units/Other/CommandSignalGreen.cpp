/*
 * Builds the green marker, with half shares on both axes to centre it on its point.
 */
#include "Units/Other/CommandSignalGreen.h"

#include "Units/MemoryManager.h"
#include "img/atlas/code/otherCommandGreenAnim.h"

CommandSignalGreen::CommandSignalGreen(int32_t x, int32_t y)
    : CommandSignal(x, y, {MemoryManager::cCommandSignalGreen, 0.5, 0.5},
                    std::make_shared<otherCommandGreenAnim>()) {}

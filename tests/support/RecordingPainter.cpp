/*
 * Turns quads and clears into list entries, each list in call order.
 */
#include "support/RecordingPainter.h"

#include <algorithm>

void RecordingPainter::drawQuad(const platform::QuadVertex (&corners)[4],
                                const platform::Bitmap* bitmap) {
  Draw draw{{}, bitmap, state()};
  // Built-in arrays cannot be assigned, hence the copy.
  std::copy(std::begin(corners), std::end(corners), draw.corners);
  draws.push_back(draw);
  countDraw();
}

void RecordingPainter::clear(std::uint32_t rgb, double alpha) {
  clears.push_back({rgb, alpha});
}

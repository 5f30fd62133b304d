/*
 * Builds a jagged line out of short quads, each one a child of the sprite. An update throws the
 * old quads away and draws the main line from (0, 0) to the end point, so setEnd shows only after
 * the next update. Branches are drawn by the same method calling itself with a shorter, thinner
 * and fainter line.
 */
#include "Units/Bullets/myLightning.h"

#include <cmath>
#include <memory>

#include "platform/Quad.h"

namespace {

// How far the bolt strays from its line, as a share of its length, and how much of that each
// point keeps from the one before, so the line wanders instead of buzzing.
constexpr double kStray = 0.08;
constexpr double kKeep = 0.6;
constexpr double kTipAlpha = 1;
constexpr double kEndAlpha = 0.3;
constexpr int kMinSegments = 2;

double uniform(std::mt19937& random, double from, double to) {
  return std::uniform_real_distribution<double>(from, to)(random);
}

}  // namespace

myLightning::myLightning(const Settings& settings) : settings_(settings) {}

void myLightning::setEnd(double x, double y) {
  endX_ = x;
  endY_ = y;
}

void myLightning::update(std::mt19937& random) {
  removeChildren(0, -1, true);
  // One count serves the main line and its branches, so maxChildren limits the whole strip.
  branches_ = 0;
  drawBolt(0, 0, endX_, endY_, settings_.segments, settings_.thickness, kTipAlpha, random);
}

void myLightning::drawBolt(double x0, double y0, double x1, double y1, int segments,
                           double thickness, double alpha, std::mt19937& random) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  const double length = std::sqrt(dx * dx + dy * dy);
  // A zero length would divide by zero below. The segment limit also ends the branching: with a
  // decay of 0.5, 150 segments shrink to 75, 37, 18, 9, 4, 2 and then 1, which draws nothing.
  if (length == 0 || segments < kMinSegments) return;
  const double nx = -dy / length;
  const double ny = dx / length;
  double offset = 0;
  double px = x0;
  double py = y0;
  for (int i = 1; i <= segments; ++i) {
    const double t = static_cast<double>(i) / segments;
    // Both ends stay on their points.
    const double room = std::sin(std::acos(-1.0) * t) * length * kStray;
    offset = offset * kKeep + uniform(random, -1, 1) * room * (1 - kKeep);
    const double x = x0 + dx * t + nx * offset;
    const double y = y0 + dy * t + ny * offset;
    // Fading runs from the full alpha at the start to 0.3 of it at the end, with 0.65 halfway.
    const double shade =
        settings_.fadeToEnd ? alpha * (kTipAlpha - (kTipAlpha - kEndAlpha) * t) : alpha;
    addSegment(px, py, x, y, thickness, shade);
    // Dividing by the segments makes the probability count for the whole line: 0.3 over 150
    // segments is 0.002 at each point. The last point never forks, as no length is left there.
    const bool fork = branches_ < settings_.maxChildren && i < segments &&
                      uniform(random, 0, 1) < settings_.childrenProbability / segments;
    if (fork) {
      ++branches_;
      const double decay = settings_.childrenDecay;
      const double turn = uniform(random, -0.8, 0.8);
      // A fork halfway along a line of 100 with a decay of 0.5 is 25 long.
      const double rest = length * (1 - t) * decay;
      const double angle = std::atan2(dy, dx) + turn;
      // Detached branches end in the air instead of meeting the main line again.
      drawBolt(x, y, x + std::cos(angle) * rest, y + std::sin(angle) * rest,
               static_cast<int>(segments * decay), thickness * decay, shade * decay, random);
    }
    px = x;
    py = y;
  }
}

void myLightning::addSegment(double x0, double y0, double x1, double y1, double thickness,
                             double alpha) {
  const double dx = x1 - x0;
  const double dy = y1 - y0;
  auto quad =
      std::make_shared<platform::Quad>(std::sqrt(dx * dx + dy * dy), thickness, settings_.color);
  // Centres the quad's thickness on the line, so it turns about the middle of its starting edge.
  quad->setPivotY(thickness / 2);
  quad->setPosition(x0, y0);
  quad->setRotation(std::atan2(dy, dx));
  quad->setAlpha(alpha);
  addChild(quad);
}

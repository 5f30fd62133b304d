#include "Harbour.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

constexpr double kCell = 32;

// What the game's shipyard table and pictures say of the two shipyards: the picture's height
// (the loader lifts an object by it from the top of its tile's cell), the body box, and whether
// the shipyard looks for water.
struct Yard {
  std::string_view name;
  double pictureHeight;
  double bodyX, bodyY, bodyWidth, bodyHeight;
  bool seeksWater;
};
constexpr std::array<Yard, 2> kYards{{
    {"shipyard", 145, 10, 10, 171, 121, true},
    {"nshipyard", 174, 40, 40, 120, 120, false},
}};

// The water search: 16 rays of 150 pixels from the body's centre.
constexpr int kRays = 16;
constexpr double kRayLength = 150;
constexpr double kTurn = 2 * std::numbers::pi;
constexpr double kRayStep = kTurn / kRays;
// The exit: a ship starts 30 pixels below the shipyard's corner and takes 16 steps, of 10 pixels
// along the water or (3, 3) without it; its body is 32 pixels square.
constexpr double kExitStartY = 30;
constexpr int kExitSteps = 16;
constexpr double kExitStride = kRayLength / 15;
constexpr double kStartStep = 3;
constexpr double kShipHalf = 16;

struct Point {
  double x, y;
};

Sea::Cell cellOf(Point p) {
  return {static_cast<int>(p.x) / static_cast<int>(kCell),
          static_cast<int>(p.y) / static_cast<int>(kCell)};
}

Point rayEnd(Point centre, double angle) {
  return {centre.x + kRayLength * std::cos(angle), centre.y + kRayLength * std::sin(angle)};
}

// The rays are added up angle by angle exactly as the game does, so both meet the same cells.
struct Rays {
  const Sea& sea;
  Point centre;

  bool land(double angle) const { return sea.body(cellOf(rayEnd(centre, angle))) == 0; }

  // The middle of the first run of water rays after a land ray, or none.
  std::optional<double> direction(std::vector<Sea::Cell>& water) const {
    double angle = 0;
    double end = kTurn;
    bool anyWater = false;
    for (double a = 0; a < kTurn; a += kRayStep) anyWater = anyWater || !land(a);
    if (!anyWater) return std::nullopt;
    for (; angle < kTurn; angle += kRayStep) {
      if (land(angle)) {
        end = angle + kTurn;
        break;
      }
    }
    double runStart = -1;
    double runEnd = -1;
    std::vector<Sea::Cell> run;
    for (; angle < end; angle += kRayStep) {
      if (!land(angle)) {
        if (runStart == -1) runStart = angle;
        run.push_back(cellOf(rayEnd(centre, angle)));
      } else if (runStart != -1) {
        runEnd = angle;
        break;
      }
    }
    if (runEnd == -1) runEnd = angle;
    if (runEnd - runStart <= kRayStep) return std::nullopt;
    water.insert(water.end(), run.begin(), run.end());
    return runStart + (runEnd - runStart) / 2;
  }
};

}  // namespace

bool Harbour::IsShipyard(std::string_view name) {
  for (const Yard& yard : kYards)
    if (yard.name == name) return true;
  return false;
}

Harbour::Launch Harbour::Of(std::string_view name, int tileCol, int tileRow, const Sea& sea) {
  const Yard* yard = nullptr;
  for (const Yard& row : kYards)
    if (row.name == name) yard = &row;
  if (!yard) return {{}, "is no shipyard"};
  const Point corner{tileCol * kCell, tileRow * kCell - yard->pictureHeight};
  Point step{kStartStep, kStartStep};
  Launch launch;
  if (yard->seeksWater) {
    const Rays rays{sea,
                    {corner.x + yard->bodyX + yard->bodyWidth / 2,
                     corner.y + yard->bodyY + yard->bodyHeight / 2}};
    const std::optional<double> water = rays.direction(launch.water);
    if (!water) return {{}, "finds no run of water wider than one of its rays"};
    step = {kExitStride * std::cos(*water), kExitStride * std::sin(*water)};
    // Its rally flag, where the new ships sail first.
    const Sea::Cell flag = cellOf(rayEnd(rays.centre, *water));
    if (const auto flagWater = sea.nearestWater(flag.first, flag.second))
      launch.water.push_back(*flagWater);
  }
  const Point ship{corner.x + kExitSteps * step.x + kShipHalf,
                   corner.y + kExitStartY + kExitSteps * step.y + kShipHalf};
  const Sea::Cell stands = cellOf(ship);
  const std::optional<Sea::Cell> sails = sea.nearestWater(stands.first, stands.second);
  if (!sails) return {{}, "finds no water near where its ships come out"};
  launch.water.push_back(*sails);
  return launch;
}

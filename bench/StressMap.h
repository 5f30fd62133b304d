#pragma once

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "Engine/AI/EnemyAI.h"
#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "Primitives/Building.h"
#include "Units/MemoryManager.h"

// The stress world's map: a 256 x 256 map of two bases in opposite corners, their armies facing
// each other across the middle and trees, as the real map loader reads it; the start of play on it;
// and the process's peak resident size, which the benchmarks report.

constexpr int32_t kCells = 256;
constexpr int kTrees = 3000;
constexpr int kBuildingsPerSide = 75;

// One kind of map object a map places, by its picture's folder and name.
struct Piece {
  const char* picture;
  int32_t gid;
};

// Side 1 pictures in "units/", side 2 in "units1/", neutral ones in "units3/".
constexpr Piece kTree{"units3/tiberium", 1};
constexpr Piece kHumanCastle{"units/castl", 2};
constexpr Piece kHumanFarm{"units/farm", 3};
constexpr Piece kHumanBarrack{"units/barrack", 4};
constexpr Piece kWarrior{"units/warrior", 5};
constexpr Piece kArcher{"units/arch", 6};
constexpr Piece kPeasant{"units/peas", 7};
constexpr Piece kBallista{"units/bal", 8};
constexpr Piece kNecroCastle{"units1/ncastle", 9};
constexpr Piece kNecroFarm{"units1/nfarm", 10};
constexpr Piece kNecroBarrack{"units1/nbarracks", 11};
constexpr Piece kSkeleton{"units1/nskeleton", 12};
constexpr Piece kBrute{"units1/nbrute", 13};
constexpr Piece kWorker{"units1/nworker", 14};
constexpr Piece kCatapult{"units1/ncatapult", 15};
constexpr Piece kPieces[] = {kTree,         kHumanCastle, kHumanFarm, kHumanBarrack, kWarrior,
                             kArcher,       kPeasant,     kBallista,  kNecroCastle,  kNecroFarm,
                             kNecroBarrack, kSkeleton,    kBrute,     kWorker,       kCatapult};

struct Side {
  Piece castle, farm, barrack;
  Piece fighters[3];
  Piece worker;
};
constexpr Side kHumans{
    kHumanCastle, kHumanFarm, kHumanBarrack, {kWarrior, kArcher, kBallista}, kPeasant};
constexpr Side kNecromants{
    kNecroCastle, kNecroFarm, kNecroBarrack, {kSkeleton, kBrute, kCatapult}, kWorker};

// The object layer of a generated map: a grid of gids, 0 for nothing.
class Layout {
 public:
  Layout() : gids_(kCells * kCells, 0) {}

  bool free(int32_t column, int32_t row, int32_t size) const {
    if (column < 1 || row < 1 || column + size >= kCells || row + size >= kCells) return false;
    for (int32_t r = row - 1; r <= row + size; ++r)
      for (int32_t c = column - 1; c <= column + size; ++c)
        if (taken_(c, r)) return false;
    return true;
  }
  void put(const Piece& piece, int32_t column, int32_t row, int32_t size) {
    gids_[row * kCells + column] = piece.gid;
    for (int32_t r = row; r < row + size; ++r)
      for (int32_t c = column; c < column + size; ++c) taken_.set(c, r);
  }
  std::string csv() const {
    std::string data;
    for (std::size_t i = 0; i < gids_.size(); ++i) {
      if (i) data += ',';
      data += std::to_string(gids_[i]);
    }
    return data;
  }

 private:
  struct Taken {
    std::vector<bool> cells = std::vector<bool>(kCells * kCells, false);
    bool operator()(int32_t c, int32_t r) const { return cells[r * kCells + c]; }
    void set(int32_t c, int32_t r) { cells[r * kCells + c] = true; }
  } taken_;
  std::vector<int32_t> gids_;
};

// The corner squares of the two bases, and the battle band between them down the map's middle,
// where the armies stand a gap apart and no tree grows.
constexpr int32_t kBaseSpan = 84;
constexpr int32_t kMiddle = kCells / 2;
constexpr int32_t kGap = 6;
constexpr int32_t kBandHalf = 32;
constexpr int32_t kArmyTop = 16, kArmyBottom = kCells - 16;

// A base in the square of `kBaseSpan` cells from `corner`: castle, barracks and farms in rows,
// then its `workers` in the open cells below them.
inline void layBase(Layout& layout, const Side& side, int32_t corner, int workers) {
  int buildings = 0;
  for (int32_t row = corner; row + 4 < corner + kBaseSpan / 2 && buildings < kBuildingsPerSide;
       row += 5) {
    for (int32_t column = corner; column + 4 < corner + kBaseSpan && buildings < kBuildingsPerSide;
         column += 5) {
      const Piece& piece = buildings == 0       ? side.castle
                           : buildings % 8 == 1 ? side.barrack
                                                : side.farm;
      const int32_t size = buildings == 0 ? 4 : 3;
      if (!layout.free(column, row, size)) continue;
      layout.put(piece, column, row, size);
      ++buildings;
    }
  }
  int placed = 0;
  for (int32_t row = corner + kBaseSpan / 2; placed < workers && row < corner + kBaseSpan; row += 2)
    for (int32_t column = corner; column < corner + kBaseSpan && placed < workers; column += 2)
      if (layout.free(column, row, 1)) {
        layout.put(side.worker, column, row, 1);
        ++placed;
      }
}

// An army in columns of every other cell from `front` away from the middle (`away` -1 to the
// left, +1 to the right), the front column filled first, so that both fronts face each other
// across the gap at every count.
inline void layArmy(Layout& layout, const Side& side, int32_t front, int32_t away,
                    const std::vector<int>& kinds) {
  std::size_t placed = 0;
  for (int32_t column = front; placed < kinds.size() && column > 0 && column < kCells - 1;
       column += 2 * away)
    for (int32_t row = kArmyTop; row < kArmyBottom && placed < kinds.size(); row += 2)
      if (layout.free(column, row, 1)) layout.put(side.fighters[kinds[placed++]], column, row, 1);
}

// Of `units` per side, one in ten a worker at home and the others fighters of the three kinds in
// turn, in the battle band.
inline void laySide(Layout& layout, const Side& side, int32_t corner, int32_t front, int32_t away,
                    int units) {
  std::vector<int> kinds;
  int workers = 0;
  for (int i = 0; i < units; ++i)
    if (i % 10 == 0)
      ++workers;
    else
      kinds.push_back(i % 3);
  layBase(layout, side, corner, workers);
  layArmy(layout, side, front, away, kinds);
}

inline bool inBattleBand(int32_t column) {
  return column >= kMiddle - kBandHalf && column < kMiddle + kBandHalf;
}

// The ground tiles a map with terrain lays in turn, as gids after the pieces'.
constexpr const char* kGrass[] = {"grass1", "grass2", "grass3", "grass4"};
constexpr int32_t kFirstGrassGid = 16;

// A terrain layer of the grass tiles over every cell, as the shipped maps cover their ground.
inline std::string grassLayer() {
  std::string data;
  for (int32_t cell = 0; cell < kCells * kCells; ++cell) {
    if (cell) data += ',';
    data += std::to_string(kFirstGrassGid + (cell * 7 + cell / kCells) % 4);
  }
  const std::string side = std::to_string(kCells);
  return "<layer name=\"terrain\" width=\"" + side + "\" height=\"" + side +
         "\"><data encoding=\"csv\">" + data + "</data></layer>";
}

// With `terrain`, grass covers the ground under the objects.
inline std::string stressMap(int unitsPerSide, bool terrain = false) {
  Layout layout;
  laySide(layout, kHumans, 10, kMiddle - kGap / 2 - 1, -1, unitsPerSide);
  laySide(layout, kNecromants, kCells - 10 - kBaseSpan, kMiddle + kGap / 2, 1, unitsPerSide);
  std::mt19937 random(11);
  std::uniform_int_distribution<int32_t> cell(2, kCells - 3);
  for (int trees = 0; trees < kTrees;) {
    const int32_t column = cell(random), row = cell(random);
    if (inBattleBand(column) || !layout.free(column, row, 1)) continue;
    layout.put(kTree, column, row, 1);
    ++trees;
  }
  std::string tiles;
  for (const Piece& piece : kPieces)
    tiles += "<tile id=\"" + std::to_string(piece.gid - 1) + "\"><image source=\"" + piece.picture +
             ".png\" width=\"32\" height=\"32\"/></tile>";
  if (terrain)
    for (int32_t i = 0; i < 4; ++i)
      tiles += "<tile id=\"" + std::to_string(kFirstGrassGid - 1 + i) + "\"><image source=\"" +
               kGrass[i] + ".png\" width=\"32\" height=\"32\"/></tile>";
  const std::string side = std::to_string(kCells);
  return "<map version=\"1.0\" orientation=\"orthogonal\" width=\"" + side + "\" height=\"" + side +
         "\" tilewidth=\"32\" tileheight=\"32\"><tileset firstgid=\"1\" name=\"objects\" "
         "tilewidth=\"32\" tileheight=\"32\" tilecount=\"" +
         std::to_string(terrain ? 19 : 15) + "\">" + tiles + "</tileset>" +
         (terrain ? grassLayer() : std::string()) + "<layer name=\"units\" width=\"" + side +
         "\" height=\"" + side + "\"><data encoding=\"csv\">" + layout.csv() +
         "</data></layer></map>";
}

// Play starts on a loaded stress map: every building finished, workers gathering, two computer
// opponents. Answers the fighters, for the mass order.
inline std::vector<myUnit*> readyStressWorld(WARWorld& world) {
  for (int32_t side : {1, 2}) world.AddEnemy(std::make_shared<EnemyAI>(side));
  std::vector<myUnit*> fighters;
  for (myUnit* unit : world.unitList) {
    if (auto* building = dynamic_cast<Building*>(unit)) building->OnBuild();
    if (unit->toString() == MemoryManager::cPeasant || unit->toString() == MemoryManager::cWorker)
      unit->AddOrder(unit, Order::FINDTIBERIUM);
    else if (unit->isWarUnit())
      fighters.push_back(unit);
  }
  return fighters;
}

// The peak resident size since the last reset, in megabytes.
inline double peakMegabytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024.0;
  return 0;
}

inline void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

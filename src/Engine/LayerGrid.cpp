/*
 * Files each object under the map square its centre lies in and the side it had at that moment,
 * and keeps counts that let a search skip empty blocks. An object's layerSlot mirrors its entry in
 * buckets_, so both must change together. The counts per block and per side cover only the area
 * itself, and erase takes back exactly what add counted.
 */
#include "Engine/LayerGrid.h"

#include "Engine/myLayer.h"
#include "Engine/myUnit.h"

namespace {

constexpr double kReach = LayerGrid::kSquare * LayerGrid::kSide;

}  // namespace

int32_t LayerGrid::squareOf(const myPoint& point) {
  // Written so that a coordinate that is not a number counts as off the area. The point (300, 130)
  // lies in column 2, row 1, which gives square 1 * 128 + 2 = 130.
  if (!(point.x >= 0 && point.x < kReach && point.y >= 0 && point.y < kReach)) return kOff;
  return static_cast<int32_t>(point.y / kSquare) * kSide + static_cast<int32_t>(point.x / kSquare);
}

int32_t LayerGrid::clampIndex(double coordinate) {
  if (!(coordinate >= 0)) return 0;
  if (!(coordinate < kReach)) return kSide - 1;
  return static_cast<int32_t>(coordinate / kSquare);
}

LayerGrid::Span LayerGrid::span(double from, double to) {
  if (std::isnan(from) || std::isnan(to)) return {0, kSide - 1};
  return {clampIndex(std::min(from, to)), clampIndex(std::max(from, to))};
}

void LayerGrid::add(myUnit& unit) {
  remove(unit);
  if (buckets_.empty()) {
    buckets_.resize(kOff + 1);
    blocks_.assign(kBlocks * kBlocks, 0);
  }
  const int32_t square = squareOf(unit.GetCenterPoint(false));
  std::vector<Entry>& list = buckets_[static_cast<std::size_t>(square)];
  unit.layerSlot.grid = this;
  unit.layerSlot.square = square;
  unit.layerSlot.entry = static_cast<int32_t>(list.size());
  list.push_back({&unit, unit.IdCommand});
  if (square == kOff) return;
  const int32_t block = blockOf(square);
  ++blocks_[block];
  SideCount& count = countOf(unit.IdCommand);
  ++count.blocks[block];
  ++count.inArea;
}

void LayerGrid::remove(myUnit& unit) {
  LayerSlot& slot = unit.layerSlot;
  if (slot.grid != this) return;
  slot.grid = nullptr;
  // After clear an object's slot can still name a square and entry here, so both are checked
  // against the lists before anything is erased.
  if (slot.square < 0 || static_cast<std::size_t>(slot.square) >= buckets_.size()) return;
  std::vector<Entry>& list = buckets_[static_cast<std::size_t>(slot.square)];
  const auto entry = static_cast<std::size_t>(slot.entry);
  if (entry < list.size() && list[entry].unit == &unit) erase(slot.square, entry);
}

void LayerGrid::moved(myUnit& unit) {
  const int32_t square = squareOf(unit.GetCenterPoint(false));
  const LayerSlot& slot = unit.layerSlot;
  if (slot.grid == this && slot.square == square) {
    const std::vector<Entry>& list = buckets_[static_cast<std::size_t>(square)];
    const auto entry = static_cast<std::size_t>(slot.entry);
    if (entry < list.size() && list[entry].unit == &unit && list[entry].side == unit.IdCommand)
      return;
  }
  add(unit);
}

void LayerGrid::clear() {
  buckets_.clear();
  blocks_.clear();
  sides_.clear();
}

bool LayerGrid::current(int32_t square, std::size_t entry) {
  myUnit* unit = buckets_[static_cast<std::size_t>(square)][entry].unit;
  const LayerSlot& slot = unit->layerSlot;
  const bool own =
      slot.grid == this && slot.square == square && slot.entry == static_cast<int32_t>(entry);
  if (own && unit->parent() == &layer_) return true;
  // A slot that names another place may belong to a newer entry, so it is left as it is and only
  // this stale entry goes.
  if (own) unit->layerSlot.grid = nullptr;
  // The last entry now sits at this index, so the caller must read the same index again.
  erase(square, entry);
  return false;
}

// The last entry fills the gap, and its object learns its new place.
void LayerGrid::erase(int32_t square, std::size_t entry) {
  std::vector<Entry>& list = buckets_[static_cast<std::size_t>(square)];
  // The filed side is used, since the object's IdCommand may have changed after add counted it.
  const int32_t side = list[entry].side;
  const Entry last = list.back();
  list[entry] = last;
  list.pop_back();
  if (square != kOff) {
    const int32_t block = blockOf(square);
    --blocks_[block];
    SideCount& count = countOf(side);
    --count.blocks[block];
    --count.inArea;
  }
  if (entry == list.size()) return;
  LayerSlot& slot = last.unit->layerSlot;
  if (slot.grid == this && slot.square == square && slot.entry == static_cast<int32_t>(list.size()))
    slot.entry = static_cast<int32_t>(entry);
}

LayerGrid::SideCount& LayerGrid::countOf(int32_t side) {
  for (SideCount& count : sides_)
    if (count.side == side) return count;
  // Growing sides_ can move its elements, so a returned reference holds only until the next new
  // side.
  sides_.push_back({side, 0, std::vector<int32_t>(kBlocks * kBlocks, 0)});
  return sides_.back();
}

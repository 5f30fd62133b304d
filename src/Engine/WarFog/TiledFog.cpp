/*
 * Keeps the fog over the map, from the units that open it to the pictures that show it. Update
 * opens cells around a unit and only marks the fog as changed; DrawIfChanged later redraws once,
 * however many units moved in between. FogRestore instead loads the saved text given to the
 * constructor and redraws at once. The minimap reads the same cells but paints plain rectangles
 * into a batch of its caller.
 */
#include "Engine/WarFog/TiledFog.h"

#include <utility>

#include "Engine/Numbers.h"
#include "Engine/QuadBatch.h"
#include "Engine/WarFog/FogText.h"
#include "Engine/myUnit.h"
#include "Units/UnitMask.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Log.h"

namespace {

// The local player's side, whose units the minimap always shows.
constexpr int32_t kLocalSide = 1;

// The position is the picture number that FogCells::pictureOf returns, so the order must not
// change; 0 is the full fog.
const std::array<const char*, TiledFog::EdgePictures> kEdgeKeys = {
    myTranslator::fog1fog_0,  myTranslator::fog1fog_1,  myTranslator::fog1fog_2,
    myTranslator::fog1fog_3,  myTranslator::fog1fog_4,  myTranslator::fog1fog_5,
    myTranslator::fog1fog_6,  myTranslator::fog1fog_7,  myTranslator::fog1fog_8,
    myTranslator::fog1fog_9,  myTranslator::fog1fog_10, myTranslator::fog1fog_11,
    myTranslator::fog1fog_12, myTranslator::fog1fog_13, myTranslator::fog1fog_14,
    myTranslator::fog1fog_15};

}  // namespace

TiledFog::TiledFog(double width, double height, std::string savedState)
    : cells_(saturatingInt(width), saturatingInt(height)), savedState_(std::move(savedState)) {
  setTouchable(false);
  for (std::size_t i = 0; i < edges_.size(); ++i) edges_[i] = myAtlases::getTexture(kEdgeKeys[i]);
}

// Only units of the given side open the fog, each from its centre point.
void TiledFog::Update(const myUnit* unit, int32_t side) {
  if (!unit || unit->IdCommand != side) return;
  const bool building = (unit->UnitCode() & UnitMask::BUILDING) != 0;
  const myPoint centre = unit->GetCenterPoint();
  reveal(centre.x, centre.y, building ? FogCells::BuildingPattern() : FogCells::UnitPattern());
}

void TiledFog::reveal(double x, double y, const FogCells::Pattern& pattern) {
  const int32_t column = FogCells::CellOf(x), row = FogCells::CellOf(y);
  // The unit's own cell is opened separately because the first-reveal pattern lacks it.
  bool changed = cells_.set(column, row, FogCells::Revealed);
  if (first_) {
    first_ = false;
    // The first reveal asks for a redraw even if its cells were open already.
    changed = true;
    cells_.reveal(column, row, FogCells::FirstRevealPattern());
  }
  changed |= cells_.reveal(column, row, pattern);
  // A reveal that changes nothing must not cancel a redraw still waiting from an earlier one.
  dirty_ = dirty_ || changed;
}

// True means that fog covers the point. Off the grid the answer is false, although
// FogCells::fogged says true there, so a unit on an uncovered strip at the map's end is not
// hidden.
bool TiledFog::IsVisible(double x, double y) const {
  const auto index = cells_.indexAt(x, y);
  return index && cells_.cells()[*index] == FogCells::Fogged;
}

bool TiledFog::HidesUnit(const myUnit& unit) const {
  if (unit.IdCommand == kLocalSide) return false;
  const myPoint centre = unit.GetCenterPoint();
  return IsVisible(centre.x, centre.y);
}

void TiledFog::DrawFogOnRadar(QuadBatch* batch) const {
  if (!batch || cells_.columns() == 0 || cells_.rows() == 0) return;
  const platform::Rectangle area = batch->localBounds();
  // The cells are stretched over the batch: 200 units of width and 40 columns make each cell 5
  // wide. The check above keeps the divisors from being zero.
  const double w = area.width / cells_.columns(), h = area.height / cells_.rows();
  for (int32_t row = 0; row < cells_.rows(); ++row)
    for (int32_t column = 0; column < cells_.columns(); ++column)
      if (cells_.fogged(column, row)) batch->addRect(column * w, row * h, w, h, 0x000000);
}

std::string TiledFog::GetXmlState() const {
  return FogText::Write(cells_.cells());
}

void TiledFog::FogRestore() {
  if (savedState_.empty()) return;
  const FogText::Read read = FogText::Inflate(savedState_, cells_.size());
  // Cleared before the result is checked, so the saved text is tried once and a second call does
  // nothing.
  savedState_.clear();
  if (!read.characters) {
    platform::Log::warning("TiledFog: the saved fog does not inflate (" + read.error +
                           "); the game goes on with a fresh fog");
    UpdateBath();
    return;
  }
  const std::string& characters = *read.characters;
  for (int32_t row = 0; row < cells_.rows(); ++row)
    for (int32_t column = 0; column < cells_.columns(); ++column) {
      const std::size_t i = static_cast<std::size_t>(row) * cells_.columns() + column;
      // Cells past the end of a short text become revealed: with 10 characters for 12 cells, the
      // last two are open.
      const bool fogged = i < characters.size() && characters[i] == '0';
      cells_.set(column, row, fogged ? FogCells::Fogged : FogCells::Revealed);
    }
  UpdateBath();
}

void TiledFog::DrawIfChanged() {
  if (dirty_) UpdateBath();
}

// Rebuilds all cells, since opening one can change the pictures of its eight neighbours.
void TiledFog::UpdateBath() {
  dirty_ = false;
  // One batch for the fog's life: a redraw refills it without giving back its memory.
  if (!batch_) {
    batch_ = std::make_shared<QuadBatch>();
    addChild(batch_);
  }
  batch_->clear();
  for (int32_t row = 0; row < cells_.rows(); ++row)
    for (int32_t column = 0; column < cells_.columns(); ++column) {
      const auto picture = cells_.pictureOf(column, row);
      // An open cell with no fog around it adds nothing to the batch.
      if (!picture) continue;
      batch_->addImage(edges_[static_cast<std::size_t>(*picture)], column * TileDX, row * TileDY,
                       scale64);
    }
}

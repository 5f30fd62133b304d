#include "Primitives/BuildingFoundation.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "Engine/Ground.h"
#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Engine/myImage.h"
#include "Units/BuildingBody.h"
#include "Units/MemoryManager.h"
#include "Units/UnitKinds.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "pathfinding/Cell.h"
#include "platform/Log.h"
#include "platform/Touch.h"

namespace {

constexpr int32_t kLocalSide = 1;
constexpr int32_t kCellSize = Ground::CellSize;
// A shipyard stands on the shore: so many free water cells and free land cells at least.
constexpr int32_t kShoreWater = 2;
constexpr int32_t kShoreLand = 3;
// A code that names no building gets a square of four by four cells.
constexpr BuildingBody kSquareBody{0, 0, 4 * kCellSize, 4 * kCellSize};
// No object's body reaches into the footprint's from farther away than this.
constexpr double kHolderReach = 200;

Ground* ground(const myUnit& unit) {
  WARWorld* world = unit.world();
  return world ? world->ground() : nullptr;
}

// The type code a footprint's identifier text holds; none for a text that is not a number.
std::optional<int32_t> typeCode(const std::string& text) {
  int32_t code = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return code;
}

int32_t firstCell(double pixel) {
  return saturatingInt(std::floor(pixel / kCellSize));
}

// The cell of a box's last pixel, for a box that ends before `end`.
int32_t lastCell(double end) {
  return saturatingInt(std::ceil(end / kCellSize)) - 1;
}

// Objects whose body holds its ground: buildings of every side (the gold mine too, and sites
// still under construction), trees and oil patches.
bool holdsGround(const myUnit& unit) {
  const int32_t code = unit.toString();
  return !unit.Dead() &&
         (unit.isBuilding() || code == MemoryManager::cTiberium || code == MemoryManager::cOil);
}

}  // namespace

void BuildingFoundation::ResetStatics() {
  OnlineOwnerUnit = nullptr;
  onlineRequest = {};
}

// A worker waiting for its own building is not sent to another side's, or to another building
// that the server created meanwhile; it waits on for its own answer.
void BuildingFoundation::MakeThis(myUnit* unit) {
  myUnit* worker = OnlineOwnerUnit.get();
  if (!worker) {
    OnlineOwnerUnit = nullptr;
    return;
  }
  if (!unit || unit->IdCommand != kLocalSide || unit->toString() != onlineRequest.code ||
      saturatingInt(unit->x()) != onlineRequest.x || saturatingInt(unit->y()) != onlineRequest.y) {
    return;
  }
  worker->AddOrder(unit, Order::FIRE, unit->GetCenterPoint());
  OnlineOwnerUnit = nullptr;
}

BuildingFoundation::BuildingFoundation(int32_t x, int32_t y, int32_t side, std::string guid)
    : myUnit(x, y, 0, 0, 1, 1, side, std::move(guid)) {
  needCircle = false;
  mouseEnabled = true;
  needTile = false;
  ObjectCache = false;
  RadarWarning = false;
  setM_ready(false);
  serverNeeded = false;
  sUnit_lost = -1;
  green_ = myAtlases::getTexture(myTranslator::otherbuild_on);
  red_ = myAtlases::getTexture(myTranslator::otherbuild_off);
  waterTexture_ = myAtlases::getTexture(myTranslator::otherbuild_on_2);
  const std::optional<int32_t> code = typeCode(ID);
  const BuildingBody body = code ? BuildingBody::Of(*code).value_or(kSquareBody) : kSquareBody;
  bodyX_ = body.dx;
  bodyY_ = body.dy;
  bodyWidth_ = std::max(body.width, 1);
  bodyHeight_ = std::max(body.height, 1);
  for (int32_t column = bodyX_ / kCellSize; column <= (bodyX_ + bodyWidth_ - 1) / kCellSize;
       ++column) {
    for (int32_t row = bodyY_ / kCellSize; row <= (bodyY_ + bodyHeight_ - 1) / kCellSize; ++row)
      cells_.push_back({column, row});
  }
}

int32_t BuildingFoundation::toString() const {
  return MemoryManager::cBuildingFoundation;
}

int32_t BuildingFoundation::GetLayer() const {
  return WARWorld::LAYER0;
}

myPoint BuildingFoundation::GetCenterPoint(bool) const {
  return {x() + width() / 2, y() + height() / 2};
}

void BuildingFoundation::OnCreate() {
  myUnit::OnCreate();
  const std::optional<int32_t> code = typeCode(ID);
  water_ = code && UnitKinds::Facts(*code).isShipyard;
  Show();
}

// The part of the body under the picture: the body's own cells, however the footprint stands
// on the grid.
BuildingFoundation::CellSpan BuildingFoundation::spanUnder(const CellOffset& offset) const {
  const double left = std::max(x() + offset.column * kCellSize, x() + bodyX_);
  const double top = std::max(y() + offset.row * kCellSize, y() + bodyY_);
  const double right = std::min(x() + (offset.column + 1) * kCellSize, x() + bodyX_ + bodyWidth_);
  const double bottom = std::min(y() + (offset.row + 1) * kCellSize, y() + bodyY_ + bodyHeight_);
  return {firstCell(left), firstCell(top), lastCell(right), lastCell(bottom)};
}

bool BuildingFoundation::freeCells(const CellSpan& span, bool water) const {
  const Ground* map = ground(*this);
  if (!map) return false;
  for (int32_t column = span.left; column <= span.right; ++column) {
    for (int32_t row = span.top; row <= span.bottom; ++row) {
      const Cell* cell = map->getTyle(column, row, water);
      if (!cell || !cell->IsEmptyForBuild() || held(column, row)) return false;
    }
  }
  return true;
}

// Water that no ship holds.
bool BuildingFoundation::openWater(const CellSpan& span) const {
  const Ground* map = ground(*this);
  if (!map) return false;
  for (int32_t column = span.left; column <= span.right; ++column) {
    for (int32_t row = span.top; row <= span.bottom; ++row) {
      const Cell* cell = map->getTyle(column, row, true);
      if (!cell || cell->isWall || cell->unit_count != 0 || held(column, row)) return false;
    }
  }
  return true;
}

bool BuildingFoundation::held(int32_t column, int32_t row) const {
  return std::any_of(heldCells_.begin(), heldCells_.end(), [&](const CellSpan& span) {
    return span.left <= column && column <= span.right && span.top <= row && row <= span.bottom;
  });
}

// Buildings and trees hold the whole ground under their bodies, also where the path grid has
// no wall (a finished building walls in only part of its body, a tree none of it).
void BuildingFoundation::findHolders() {
  heldCells_.clear();
  const WARWorld* world = this->world();
  if (!world) return;
  const myPoint centre(x() + bodyX_ + bodyWidth_ / 2.0, y() + bodyY_ + bodyHeight_ / 2.0);
  const double reach = std::hypot(bodyWidth_, bodyHeight_) / 2 + kHolderReach;
  for (const myUnit* unit : world->GetUnitsArountType(WARWorld::LAYER1 | WARWorld::LAYER2, nullptr,
                                                      centre, reach, MemoryManager::cAnyUnit)) {
    if (!holdsGround(*unit)) continue;
    const double left = unit->x() + unit->_DX;
    const double top = unit->y() + unit->_DY;
    heldCells_.push_back(
        {firstCell(left), firstCell(top), lastCell(left + unit->_DDX), lastCell(top + unit->_DDY)});
  }
}

// The pictures are made once and only change their texture: a touch that began on one of them
// must keep reaching the footprint while it is dragged.
void BuildingFoundation::Show() {
  findHolders();
  std::vector<bool> land(cells_.size());
  int32_t freeLand = 0;
  int32_t freeWater = 0;
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    const CellSpan span = spanUnder(cells_[i]);
    land[i] = freeCells(span, false);
    freeLand += land[i] ? 1 : 0;
    if (water_ && freeCells(span, true)) ++freeWater;
  }
  if (water_) {
    lookShore(land, freeLand, freeWater);
  } else {
    lookLand(land);
  }
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (i == pictures_.size()) {
      auto picture = std::make_shared<myImage>(texture(looks_[i]));
      picture->setPosition(cells_[i].column * kCellSize, cells_[i].row * kCellSize);
      addChild(picture);
      pictures_.push_back(std::move(picture));
    }
    pictures_[i]->setTexture(texture(looks_[i]));
  }
}

void BuildingFoundation::lookLand(const std::vector<bool>& land) {
  canBuild_ = std::all_of(land.begin(), land.end(), [](bool free) { return free; });
  looks_.clear();
  for (bool free : land) looks_.push_back(free ? Look::Green : Look::Red);
}

// Cells free on neither grid still show green once the shore as a whole will do.
void BuildingFoundation::lookShore(const std::vector<bool>& land, int32_t freeLand,
                                   int32_t freeWater) {
  canBuild_ = freeWater >= kShoreWater && freeLand >= kShoreLand;
  looks_.clear();
  for (std::size_t i = 0; i < cells_.size(); ++i) {
    if (!canBuild_) {
      looks_.push_back(Look::Red);
    } else {
      looks_.push_back(!land[i] && openWater(spanUnder(cells_[i])) ? Look::Water : Look::Green);
    }
  }
}

const platform::Texture& BuildingFoundation::texture(Look look) const {
  switch (look) {
    case Look::Green:
      return green_;
    case Look::Water:
      return waterTexture_;
    case Look::Red:
    default:
      return red_;
  }
}

// The pictures follow the finger; the footprint is not snapped to the grid.
void BuildingFoundation::OnMoved(const platform::Touch& touch) {
  const WARWorld* world = this->world();
  const double scaleX = world && world->scaleX() != 0 ? world->scaleX() : 1;
  const double scaleY = world && world->scaleY() != 0 ? world->scaleY() : 1;
  setPosition(x() + (touch.globalX() - touch.previousGlobalX()) / scaleX,
              y() + (touch.globalY() - touch.previousGlobalY()) / scaleY);
  Show();
}

void BuildingFoundation::eMOUSE_DOUBLECLICK() {
  myUnit::eMOUSE_DOUBLECLICK();
  if (!canBuild_) return;
  const std::optional<int32_t> code = typeCode(ID);
  if (!code) {
    platform::Log::warning("building footprint: \"" + ID + "\" names no building type");
    return;
  }
  confirm(*code);
  setDead(true);
}

void BuildingFoundation::confirm(int32_t code) {
  const int32_t px = saturatingInt(x());
  const int32_t py = saturatingInt(y());
  if (PlayOnline) {
    if (WARWorld* world = this->world()) {
      world->AddUnitFromGroundMultiplayer(Order::SERV_NEED2BUILDME, {}, px, py, kLocalSide, code);
    }
    OnlineOwnerUnit = ownerUnit;
    onlineRequest = {code, px, py};
    return;
  }
  std::shared_ptr<myUnit> building = MemoryManager::CreateUnit(world(), code, px, py, kLocalSide);
  if (!building) {
    platform::Log::warning("building footprint: no kind makes type " + std::to_string(code));
    return;
  }
  AddObjectToScene(building, 0, 0);
  if (myUnit* worker = ownerUnit.get()) {
    worker->AddOrder(building.get(), Order::FIRE, GetCenterPoint());
  }
}

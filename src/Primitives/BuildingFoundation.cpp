#include "Primitives/BuildingFoundation.h"

#include <algorithm>
#include <charconv>

#include "Engine/Ground.h"
#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "Engine/myImage.h"
#include "Units/MemoryManager.h"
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

Ground* ground() {
  WARWorld* world = WARWorld::getInstance();
  return world ? world->ground() : nullptr;
}

bool isShipyard(int32_t code) {
  return code == MemoryManager::cShipyard || code == MemoryManager::cNshipyard;
}

// The type code a footprint's identifier text holds; none for a text that is not a number.
std::optional<int32_t> typeCode(const std::string& text) {
  int32_t code = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return code;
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
  water_ = code && isShipyard(*code);
  Show();
}

bool BuildingFoundation::freeCell(const CellOffset& offset, bool water) const {
  const Ground* map = ground();
  if (!map) return false;
  const Cell* cell = map->getTyle(saturatingInt(x() / kCellSize + offset.column),
                                  saturatingInt(y() / kCellSize + offset.row), water);
  return cell && cell->IsEmptyForBuild();
}

// Water that no ship holds.
bool BuildingFoundation::openWater(const CellOffset& offset) const {
  const Ground* map = ground();
  if (!map) return false;
  const Cell* cell = map->getTyle(saturatingInt(x() / kCellSize + offset.column),
                                  saturatingInt(y() / kCellSize + offset.row), true);
  return cell && !cell->isWall && cell->unit_count == 0;
}

// The pictures are made once and only change their texture: a touch that began on one of them
// must keep reaching the footprint while it is dragged.
void BuildingFoundation::Show() {
  std::array<bool, kCells.size()> land{};
  int32_t freeLand = 0;
  int32_t freeWater = 0;
  for (std::size_t i = 0; i < kCells.size(); ++i) {
    land[i] = freeCell(kCells[i], false);
    freeLand += land[i] ? 1 : 0;
    if (water_ && freeCell(kCells[i], true)) ++freeWater;
  }
  if (water_) {
    lookShore(land, freeLand, freeWater);
  } else {
    lookLand(land);
  }
  for (std::size_t i = 0; i < kCells.size(); ++i) {
    if (i == pictures_.size()) {
      auto picture = std::make_shared<myImage>(texture(looks_[i]));
      picture->setPosition(kCells[i].column * kCellSize, kCells[i].row * kCellSize);
      addChild(picture);
      pictures_.push_back(std::move(picture));
    }
    pictures_[i]->setTexture(texture(looks_[i]));
  }
}

void BuildingFoundation::lookLand(const std::array<bool, 12>& land) {
  canBuild_ = std::all_of(land.begin(), land.end(), [](bool free) { return free; });
  for (std::size_t i = 0; i < kCells.size(); ++i) looks_[i] = land[i] ? Look::Green : Look::Red;
}

// Cells free on neither grid still show green once the shore as a whole will do.
void BuildingFoundation::lookShore(const std::array<bool, 12>& land, int32_t freeLand,
                                   int32_t freeWater) {
  canBuild_ = freeWater >= kShoreWater && freeLand >= kShoreLand;
  for (std::size_t i = 0; i < kCells.size(); ++i) {
    if (!canBuild_) {
      looks_[i] = Look::Red;
    } else {
      looks_[i] = !land[i] && openWater(kCells[i]) ? Look::Water : Look::Green;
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
  const WARWorld* world = WARWorld::getInstance();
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
    if (WARWorld* world = WARWorld::getInstance()) {
      world->AddUnitFromGroundMultiplayer(Order::SERV_NEED2BUILDME, {}, px, py, kLocalSide, code);
    }
    OnlineOwnerUnit = ownerUnit;
    onlineRequest = {code, px, py};
    return;
  }
  std::shared_ptr<myUnit> building = MemoryManager::CreateUnit(code, px, py, kLocalSide);
  if (!building) {
    platform::Log::warning("building footprint: no kind makes type " + std::to_string(code));
    return;
  }
  AddObjectToScene(building, 0, 0);
  if (myUnit* worker = ownerUnit.get()) {
    worker->AddOrder(building.get(), Order::FIRE, GetCenterPoint());
  }
}

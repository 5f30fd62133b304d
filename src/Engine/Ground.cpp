/*
 * Turns a mission's TMX map into terrain pictures, walls and placed objects, and then answers
 * questions about cells and paths. Control runs from the ADDED event through one deferred step to
 * the file, the parser and a walk over the visible tile layers, where the layer's name decides
 * what a tile means. Batches gather the pictures, the world creates the objects, and markers
 * change the land and water grids. The grids must exist before the walk and are prepared for
 * searching after it, before the world hears that the map is loaded. A refused name, a saved game
 * without its map and a parse error all end in fail().
 */
#include "Engine/Ground.h"

#include "Engine/AI/EnemyAI.h"

#include <algorithm>
#include <cstdlib>
#include <exception>

#include "Engine/AI/EnemyAI.h"
#include "Engine/AnimatedBackGround.h"
#include "Engine/GroundBatch.h"
#include "Engine/MapName.h"
#include "Engine/Numbers.h"
#include "Engine/Order.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "Engine/myUnit.h"
#include "Primitives/Building.h"
#include "Primitives/WARUnit.h"
#include "Units/MemoryManager.h"
#include "Units/UnitMask.h"
#include "framework/Files/FileManager.h"
#include "framework/Files/myFile.h"
#include "framework/GooglePlay/Research.h"
#include "framework/MissionXML.h"
#include "img/atlas/code/myAtlases.h"
#include "pathfinding/AStarMapVO.h"
#include "pathfinding/Cell.h"
#include "platform/DeferredQueue.h"
#include "platform/Event.h"
#include "platform/Log.h"
#include "tiled/TiledReader.h"

namespace {

// Unit folders in the order they are tested, with the map side each gives.
struct UnitFolder {
  const char* folder;
  int32_t side;
};
constexpr UnitFolder kUnitFolders[] = {
    {"units2/", 5}, {"units3/", 3}, {"units1/", 2}, {"units/", 1}};

constexpr const char* kTexturePrefix = "cliff_kalmora_gr/";
constexpr const char* kSystemPrefix = "system/";
// The side the map's server-placed objects are requested for; the server decides what it means.
constexpr int32_t kServerPlacedSide = 22;

// The first occurrence of `part` removed, wherever it stands.
std::string without(std::string text, std::string_view part) {
  // Only the first match goes: "cliff_kalmora_gr/grass" becomes "grass", and a text without the
  // part comes back unchanged.
  if (auto at = text.find(part); at != std::string::npos) text.erase(at, part.size());
  return text;
}

bool hasPart(const std::string& text, std::string_view part) {
  return text.find(part) != std::string::npos;
}

// Built-in maps may have been cut away from the install; the game then shows an empty map.
std::string readMap(const std::filesystem::path& file) {
  return myFile::ReadXML(file.string()).value_or("");
}

}  // namespace

// What the game type and the record decide for the whole walk.
struct Ground::WalkRules {
  int32_t gameType = 0;
  bool restored = false;
  bool network = false;
  // Makes placeObject give the map's objects other sides than their folders say.
  bool necromantCampaign = false;
};

Ground::Ground(int32_t x, int32_t y, int32_t, int32_t, std::string mapName)
    : mapName_(std::move(mapName)) {
  // The flag is static and outlives a ground: without this reset a marker on an earlier map would
  // still hold on this one.
  myUnit::AllEnemyAlianced = false;
  const auto& record = WARWorld::optionsMap();
  // The presence of the key counts, whatever its value; without a record the map is a built-in
  // one.
  custom_ = record && record->has("custom");
  _instance = this;
  setName("Ground");
  setPosition(x, y);
  addEventListener(platform::Event::ADDED, [this](platform::Event& event) {
    // Only the ground's own arrival on the tree starts the load, not that of a child whose event
    // reaches this listener.
    if (event.target() == this) onAdded();
  });
}

Ground::~Ground() {
  dropGrids();
  // A newer ground may already have taken this place, and then it must stay registered.
  if (_instance == this) _instance = nullptr;
}

std::optional<std::filesystem::path> Ground::MapFile(const std::string& mapName, bool custom) {
  if (!custom) return MapName::PathIn(FileManager::GetMapsDir(), mapName, ".tmx");
  // Custom names are checked before the folder is made, so a refused name makes nothing.
  if (!MapName::IsSafe(mapName)) return MapName::PathIn({}, mapName, "");
  // "duel" becomes "duel_MULT.tmx", while "duel_2" already has an underscore and becomes
  // "duel_2.tmx".
  const char* suffix = hasPart(mapName, "_") ? ".tmx" : "_MULT.tmx";
  return MapName::PathIn(FileManager::GetCustomMapsDir(), mapName, suffix);
}

std::vector<int32_t> Ground::OpponentSides(int32_t gameType) {
  switch (gameType) {
    case myGameType::GAME_MENUAI:
      return {5, 2};
    case myGameType::GAME_SIMPLEAI_IDC5:
      return {5};
    case myGameType::GAME_SIMPLEAI_IDC2:
      return {2};
    default:
      return {};
  }
}

// The world makes its ground while it builds its layers; reading one deferred step later
// leaves the world set up before the map's objects arrive.
void Ground::onAdded() {
  // A ground that is taken off the tree and added again does not post a second load.
  if (loadPosted_) return;
  loadPosted_ = true;
  platform::DeferredQueue::post([alive = lifetime_.watch(), this] {
    // The ground may be gone when the queue runs, so its lifetime is tested before any member is
    // read.
    if (!alive.expired() && !loadTried_) LoadMap();
  });
}

void Ground::LoadMap() {
  std::optional<std::filesystem::path> file = MapFile(mapName_, custom_);
  if (!file) {
    fail("the map name \"" + mapName_ + "\" is refused");
    return;
  }
  // A saved game cannot go on without its map: its units would stand in an empty world.
  if (restoring() && !myFile::FileExists(file->string())) {
    fail("the saved game's map " + file->string() + " does not exist");
    return;
  }
  LoadMapText(readMap(*file), file->string());
}

bool Ground::restoring() {
  return WARWorld::optionsMap() && WARWorld::optionsMap()->getBool("restore");
}

void Ground::LoadMapText(std::string_view text, std::string_view source) {
  // Set before parsing, so that even a failed attempt keeps the posted load from starting another.
  loadTried_ = true;
  // A missing or empty file is an empty map, and the world still starts.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
    TiledMap empty;
    walk(empty);
  } else {
    TiledReader::Result read = TiledReader::loadFromText(text, source);
    if (!read.ok()) {
      fail(read.error);
      return;
    }
    walk(*read.map);
  }
  // Waits for the end of the walk, because markers close and open cells until then.
  for (AStarMapVO* grid : {land_.get(), water_.get()})
    if (grid) grid->PrepareSearch();
  // Comes last, so that the world finds grids, terrain and objects in place; a parse error returns
  // before this.
  if (WARWorld* owner = world()) owner->OnAfterMapLoaded(1);
}

void Ground::fail(const std::string& reason) {
  loadTried_ = true;
  platform::Log::error("Ground: map \"" + mapName_ + "\" not loaded, back to the menu: " + reason);
  // A handler takes over completely: neither the saved-game branch nor the exit below runs after
  // it.
  if (onFailure_) {
    onFailure_(reason);
    return;
  }
  // While a save is pending the world deals with the failure itself, and no exit is posted.
  if (WARWorld* owner = world(); owner && owner->hasPendingSave()) {
    owner->RestoreNotLoaded();
    return;
  }
  // Never inside the walk that holds this ground: the exit destroys the world.
  WARWorld* owner = world();
  if (!owner) return;
  // The queue holds a weak reference, so a world that ends before the step runs is not kept alive
  // by it.
  platform::DeferredQueue::post([owner = owner->weak_from_this()] {
    if (auto alive = std::static_pointer_cast<WARWorld>(owner.lock())) alive->Exit();
  });
}

WARWorld* Ground::world() const {
  // Null while the ground has no parent or a parent of another kind, so every caller tests the
  // result.
  return dynamic_cast<WARWorld*>(parent());
}

// Builds the map in a fixed order: level, unit counters, grids, batches, opponents and then the
// tiles. Objects are created only in that last part, so whatever they rely on has to be set up
// before the loop.
void Ground::walk(const TiledMap& map) {
  WalkRules rules;
  rules.gameType = WARWorld::GameType();
  rules.restored = restoring();
  rules.network = rules.gameType == myGameType::GAME_MULTIPLEER;
  rules.necromantCampaign = MissionXML::ID == 2 && WARWorld::campaingGame;

  startMarkers_ = 0;
  raiseLevel();
  myUnit::ClearCountersForNewGame();
  WARUnit::ClearCountersForNewGame();
  Building::ClearCountersForNewGame();
  buildGrids(static_cast<int32_t>(map.width), static_cast<int32_t>(map.height));
  terrain_ = std::make_shared<GroundBatch>();
  terrain_->setName("terrain");
  drifting_.reset();
  background_.reset();
  registerOpponents();
  // In these games the objects of the two layers are not taken from the map; a restored game, for
  // one, has its units in the save.
  const bool skipBuilt = rules.restored || rules.network ||
                         rules.gameType == myGameType::GAME_MULTIPLEERVIEW ||
                         rules.gameType == myGameType::GAME_REPLAY;
  try {
    for (const auto& layer : map.layers.getAllLayers()) {
      // Layers of other kinds fail the cast and are passed over, as hidden ones are.
      const auto* tiles = dynamic_cast<const TiledTileLayer*>(layer.get());
      if (!tiles || !tiles->visible) continue;
      if (skipBuilt && (tiles->name == "buildings" || tiles->name == "skirmish")) continue;
      walkLayer(*tiles, map, rules);
    }
  } catch (const std::exception& error) {
    // What was placed and drawn so far stays; the game starts with it.
    platform::Log::error("Ground: the walk of map \"" + mapName_ + "\" stopped: " + error.what());
  }
  // The batches hold their own copies of the textures, so their pictures survive this.
  textures_.clear();
  attachBatches();
}

void Ground::buildGrids(int32_t columns, int32_t rows) {
  // A second map may be read into the same ground, so the old grids go before new ones are made.
  dropGrids();
  land_ = std::make_unique<AStarMapVO>(columns, rows, CellSize);
  water_ = std::make_unique<AStarMapVO>(columns, rows, CellSize, true);
  // In pixels: 64 columns give 64 * 32 = 2048. GetPath clamps to these values and the background
  // is made with them.
  right = columns * CellSize;
  down = rows * CellSize;
  UnitGrid::setLand(land_.get());
}

void Ground::dropGrids() {
  // UnitGrid holds a bare pointer. It is cleared only while it still points at this grid, since
  // another ground may have set its own.
  if (land_ && UnitGrid::land() == land_.get()) UnitGrid::setLand(nullptr);
  // These lists point at cells of the land grid and must not outlive it.
  walled_.clear();
  land_.reset();
  water_.reset();
}

// First of all, so that the opponents and the placement see a level the mission raises.
void Ground::raiseLevel() const {
  const auto& record = WARWorld::optionsMap();
  if (!record || !record->has("level")) return;
  const int32_t level = record->getInt("level");
  // The level only goes up: a record with level 3 leaves a level 5 in use as it is.
  if (level > Research::levelInUse()) Research::setLevelInUse(level);
}

// Before any object exists, so that the opponents hear of every object the walk creates.
void Ground::registerOpponents() const {
  WARWorld* owner = world();
  if (!owner) return;
  // For a game type without computer opponents the list is empty and nothing is registered.
  for (int32_t side : OpponentSides(WARWorld::GameType())) {
    const auto& record = WARWorld::optionsMap();
    owner->AddEnemy(
        std::make_shared<EnemyAI>(side, nullptr, record ? record->getInt("aistart") : 0, record));
  }
}

void Ground::walkLayer(const TiledTileLayer& layer, const TiledMap& map, const WalkRules& rules) {
  // Rows run from the top and columns from the left. This order also numbers the start markers, so
  // changing it would give network players other start places.
  for (std::size_t row = 0; row < layer.data.size(); ++row) {
    const auto& cells = layer.data[row];
    for (std::size_t column = 0; column < cells.size(); ++column) {
      const auto gid = static_cast<uint32_t>(cells[column]);
      // In TMX data 0 stands for an empty cell.
      if (gid == 0) continue;
      const TiledImage* image = map.tilesets.imageForGid(gid);
      // A number that no tileset image answers to leaves a gap, and the walk goes on.
      if (!image) continue;
      walkCell(layer.name, without(image->source, ".png"), static_cast<int32_t>(column),
               static_cast<int32_t>(row), rules);
    }
  }
}

void Ground::walkCell(const std::string& layer, std::string tile, int32_t column, int32_t row,
                      const WalkRules& rules) {
  const int32_t x = column * CellSize, y = row * CellSize;
  if (layer == "anim") {
    const platform::Texture& picture = texture(without(tile, kTexturePrefix));
    if (picture.isEmpty()) return;
    // Made with the first picture, so on a map without drifting tiles it stays null and
    // UpdateWorld skips it.
    if (!drifting_) {
      drifting_ = std::make_shared<GroundBatch>();
      drifting_->setName("anim");
    }
    // Pictures stand on the bottom edge of their cell: in row 3 a picture 64 high is drawn from 96
    // + 32 - 64 = 64 and reaches up into row 2.
    drifting_->add(picture, x, y + CellSize - picture.height());
    return;
  }
  // The scrolling background is drawn by a kind of its own; its tiles are no terrain.
  if (layer == "anim1") {
    makeBackground(tile);
    return;
  }
  // Every player's copy of these comes from the server, under the server's indexes; outside a
  // network game no server answers, so nothing is asked.
  if (layer == "multiplayer") {
    if (WARWorld* owner = world(); owner && rules.network)
      owner->AddUnitFromGroundMultiplayer(Order::SERV_NEED2BUILDME, without(tile, "units/"), x, y,
                                          kServerPlacedSide);
    return;
  }
  if (layer == "wood" || layer == "veh_dam") return;
  if (layer == "skirmish") {
    // Other tiles of this layer are ignored. The place is handed over in cells, not in pixels.
    if (without(tile, kSystemPrefix) != SkirmishInfoItem::T_BUILDING) return;
    if (WARWorld* owner = world()) owner->AddFreePlace(-1, column, row);
    return;
  }
  if (layer == "surprise" && !rules.restored) return;
  if (layer == "box") {
    applyMarker(without(tile, kSystemPrefix), column, row, rules);
    return;
  }
  // A restored game places nothing from the unit folders; such a tile goes on to the picture
  // lookup, and an empty picture adds nothing to the terrain.
  if (!rules.restored) {
    for (const UnitFolder& folder : kUnitFolders) {
      if (!hasPart(tile, folder.folder)) continue;
      // On the terrain layer a tile from a unit folder is neither placed nor drawn.
      if (layer != "terrain")
        placeObject(without(tile, folder.folder), x, y, folder.side, std::nullopt, rules);
      return;
    }
  }
  const platform::Texture& picture = texture(without(tile, kTexturePrefix));
  terrain_->add(picture, x, y + CellSize - picture.height());
}

void Ground::applyMarker(const std::string& marker, int32_t column, int32_t row,
                         const WalkRules& rules) {
  if (marker == "buildings_rect" || marker == "empty_rect") {
    land_->Occupied(column, row);
  } else if (marker == "water_rect") {
    // A water cell is closed in the land grid and opened in the water grid.
    land_->Occupied(column, row);
    water_->Occupied(column, row, false);
  } else if (marker == "zone1") {
    placeObject("zone1", column * CellSize, row * CellSize, 3, std::string("zone1"), rules);
  } else if (marker == "start" && rules.network) {
    requestOwnCastle(column, row);
  } else if (marker == "allenemyaliaced") {
    myUnit::AllEnemyAlianced = true;
  }
}

// The server gave the local player one of the map's start places, counted in walk order.
void Ground::requestOwnCastle(int32_t column, int32_t row) {
  WARWorld* owner = world();
  // The count must go up at every marker, so it stands first in the test. With networkSide 2 the
  // first two markers return here and the third asks for the castle.
  if (startMarkers_++ != WARWorld::networkSide || !owner) return;
  const int32_t castle =
      WARWorld::Fraction == UnitMask::Humans ? MemoryManager::cCastl : MemoryManager::cNcastle;
  owner->AddUnitFromGroundMultiplayer(Order::SERV_NEED2BUILDME, {}, column * CellSize,
                                      row * CellSize, 1, castle);
}

void Ground::placeObject(const std::string& name, int32_t x, int32_t y, int32_t side,
                         const std::optional<std::string>& id, const WalkRules& rules) {
  WARWorld* owner = world();
  const int32_t code = MemoryManager::GetUnitTypeCode(name);
  // A name without a type code is no object and is passed over without a log line.
  if (!owner || code == -1) return;
  // Side 5 becomes 1 and every other side becomes 2, so a tile from "units/" (side 1) is placed
  // for side 2.
  if (rules.necromantCampaign) side = side == 5 ? 1 : 2;
  // Caught here, an exception costs this one object; in walk() it would end the whole walk.
  try {
    std::shared_ptr<myUnit> unit = owner->AddUnitFromGround(name, x, y, side, id);
    if (!unit) {
      // One line per kind is enough, however many tiles of it the map holds.
      if (missingKinds_.insert(code).second)
        platform::Log::warning("Ground: no kind makes \"" + name + "\" yet; the map goes on");
      return;
    }
    // In this game type fighting units of every side but 1 start with an order to seek and attack.
    if (rules.gameType == myGameType::GAME_TANK && unit->IdCommand != 1 &&
        Cell::IsFightingUnit(*unit))
      unit->AddOrder(nullptr, Order::FINDANDATTACK);
  } catch (const std::exception& error) {
    platform::Log::warning("Ground: \"" + name + "\" could not be placed: " + error.what());
  }
}

const platform::Texture& Ground::texture(const std::string& key) {
  // A reference into a std::map stays valid while other keys are added, so callers may hold it
  // until textures_ is cleared. Empty pictures are remembered too and not looked up again.
  auto found = textures_.find(key);
  if (found == textures_.end()) found = textures_.emplace(key, myAtlases::getTexture(key)).first;
  return found->second;
}

// The first tile whose picture exists makes the background; the others are only its place.
void Ground::makeBackground(const std::string& tile) {
  if (background_) return;
  const platform::Texture& picture = texture(without(tile, kTexturePrefix));
  // background_ stays unset here, so the next tile of the layer gets its try.
  if (picture.isEmpty()) return;
  background_ = std::make_shared<AnimatedBackGround>(right, down, picture);
  background_->setName("anim1");
}

void Ground::attachBatches() {
  // The terrain exists after every walk; the other two exist only if a tile brought a picture for
  // them.
  if (background_) addChild(background_);
  if (drifting_) addChild(drifting_);
  addChild(terrain_);
}

void Ground::UpdateWorld() {
  if (drifting_) {
    // Sideways the pictures move 31 ticks at 0.5, which is 15.5 pixels, and then 31 ticks back.
    // Vertically they move 11 ticks at 0.1, after which the sign changes on each of the next 20
    // ticks and those steps cancel out. Both directions are back at their start after 62 ticks.
    if (driftCounter_ > 10) driftY_ = -driftY_;
    if (driftCounter_ > 30) {
      driftCounter_ = 0;
      driftX_ = -driftX_;
    }
    ++driftCounter_;
    drifting_->setPosition(drifting_->x() + driftX_, drifting_->y() + driftY_);
  }
  if (background_) background_->Update();
}

void Ground::Dispose() {
  // The children go before the batches are released. Afterwards the grid questions answer as they
  // do before a map is read.
  removeChildren();
  terrain_.reset();
  drifting_.reset();
  background_.reset();
  textures_.clear();
  dropGrids();
}

Cell* Ground::getTyle(int32_t column, int32_t row, bool water) const {
  AStarMapVO* grid = water ? water_.get() : land_.get();
  return grid ? grid->getCell(column, row) : nullptr;
}

std::optional<std::vector<Cell*>> Ground::getTylesIndex(const myPoint& center, double R,
                                                        bool water) const {
  AStarMapVO* grid = water ? water_.get() : land_.get();
  if (!grid) return std::nullopt;
  // An R of 64 gives r = 2 and so up to 5 by 5 = 25 cells. The 64-bit sums below cannot overflow
  // even with a saturated radius.
  const int64_t r = saturatingInt(R / CellSize);
  const int64_t cx = center.tX(), cy = center.tY();
  const int64_t left = std::max<int64_t>(cx - r, 0);
  // A column index, which hides the member of the same name that holds the map's width in pixels.
  const int64_t right = std::min<int64_t>(cx + r, grid->mapDX - 1);
  const int64_t top = std::max<int64_t>(cy - r, 0);
  const int64_t bottom = std::min<int64_t>(cy + r, grid->mapDY - 1);
  // A square wholly off the map leaves this empty, which differs from the nullopt of an unread
  // map.
  std::vector<Cell*> cells;
  for (int64_t row = top; row <= bottom; ++row)
    for (int64_t column = left; column <= right; ++column)
      cells.push_back(grid->getCell(static_cast<int32_t>(column), static_cast<int32_t>(row)));
  return cells;
}

std::optional<myPoint> Ground::FirstEmptyBox(int32_t x, int32_t y, bool water) const {
  AStarMapVO* grid = water ? water_.get() : land_.get();
  if (!grid) return std::nullopt;
  const int32_t column = x / CellSize, row = y / CellSize;
  // A free land cell returns the point unsnapped: (70, 40) lies in cell (2, 1) and comes back as
  // (70, 40). If that cell is walled and (3, 1) is found instead, the result is (96, 32).
  if (!water && !grid->IsOccupied(column, row)) return myPoint(x, y);
  std::optional<myPoint> cell = grid->FirstEmptyBox(column, row);
  if (!cell) return std::nullopt;
  return myPoint(cell->x * CellSize, cell->y * CellSize);
}

bool Ground::IsEmptyBox(int32_t column, int32_t row, bool water) const {
  AStarMapVO* grid = water ? water_.get() : land_.get();
  // Before the map is read no cell counts as empty, whereas UnitPlace then allows everything.
  return grid && !grid->IsOccupied(column, row);
}

std::optional<std::vector<Node>> Ground::GetPath(myPoint& start, myPoint& end, bool water) {
  AStarMapVO* grid = water ? water_.get() : land_.get();
  // The caller's points are changed even when no path comes back; an x of -12 becomes 0. This also
  // happens before a map is read, then with the limit of 4000.
  for (myPoint* point : {&start, &end}) {
    point->x = std::clamp<double>(point->x, 0, right);
    point->y = std::clamp<double>(point->y, 0, down);
  }
  if (!grid) return std::nullopt;
  return grid->GetPath(start, end);
}

bool Ground::UnitPlace(const myUnit& unit) const {
  return !land_ || land_->UnitPlace(unit);
}

void Ground::AddUnit(const myUnit& unit) {
  // A building already on record is left alone, so its list stays that of its first call.
  if (!land_ || walled_.count(&unit)) return;
  // The grid walls a staircase around the centre; reading a margin around the body finds every
  // cell it may reach.
  const myPoint centre = unit.GetCenterPoint();
  // Widened to 64 bits before abs and doubling, so extreme sizes cannot overflow. With _DDX 96 and
  // _DX 0 the span is 96 / 32 + 3 = 6, which reads 13 columns.
  const int64_t spanX = (std::abs(int64_t{unit._DDX}) + 2 * std::abs(int64_t{unit._DX})) / 32 + 3;
  const int64_t spanY = (std::abs(int64_t{unit._DDY}) + 2 * std::abs(int64_t{unit._DY})) / 32 + 3;
  // The open cells have to be noted before the grid walls the body; afterwards the map's own walls
  // could not be told from the building's.
  std::vector<Cell*> before;
  for (int64_t column = centre.tX() - spanX; column <= centre.tX() + spanX; ++column)
    for (int64_t row = centre.tY() - spanY; row <= centre.tY() + spanY; ++row)
      if (Cell* cell = land_->getCell(saturatingInt(column), saturatingInt(row)))
        if (!cell->isWall) before.push_back(cell);
  land_->AddUnit(unit);
  // The entry is made even if no cell was walled, so that a repeated call is still recognised.
  std::vector<Cell*>& walled = walled_[&unit];
  for (Cell* cell : before)
    if (cell->isWall) walled.push_back(cell);
}

void Ground::RemoveUnit(const myUnit& unit) {
  if (!land_) return;
  // The building's address is the key, so this has to run before another unit can come to live at
  // the same address.
  auto found = walled_.find(&unit);
  if (found == walled_.end()) return;
  for (Cell* cell : found->second) land_->Occupied(cell->column(), cell->row(), false);
  walled_.erase(found);
}

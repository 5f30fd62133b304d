#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/myPoint.h"
#include "pathfinding/Node.h"
#include "platform/Lifetime.h"
#include "platform/Sprite.h"
#include "platform/Texture.h"

class AStarMapVO;
class AnimatedBackGround;
class Cell;
class GroundBatch;
class TiledMap;
class TiledTileLayer;
class WARWorld;
class myUnit;

// The map of the running game. Once on the display tree it reads the mission's TMX file (a
// frame later, when the world has set itself up), draws the terrain, builds the land and water
// grids, places the map's objects through the world and calls the world back. Afterwards it
// answers the grid questions of the units and, once per tick, sways its drifting pictures and
// scrolls its background.
class Ground : public platform::Sprite {
 public:
  // Receives the reason when the map cannot be read; by default the game goes back to the menu.
  using FailureHandler = std::function<void(const std::string& reason)>;

  static constexpr int32_t CellSize = 32;
  // The map size in pixels until a map is read.
  static constexpr int32_t UnreadSize = 4000;

  // (x, y) is the ground's position; dx and dy are not used. The file comes from `mapName` and
  // the `custom` flag of the world's mission record.
  Ground(int32_t x, int32_t y, int32_t dx, int32_t dy, std::string mapName);
  explicit Ground(std::string mapName) : Ground(0, 0, 0, 0, std::move(mapName)) {}
  ~Ground() override;
  Ground(const Ground&) = delete;
  Ground& operator=(const Ground&) = delete;

  // The ground constructed last; it stays after its Dispose until the next one (or until it is
  // destroyed).
  static Ground* getInstance() { return _instance; }
  // The file of a map name: the built-in maps folder, or the custom maps folder ("_MULT.tmx"
  // for a name without "_"). None, with a log line, for a name that breaks the map-name rule.
  static std::optional<std::filesystem::path> MapFile(const std::string& mapName, bool custom);
  // The sides of the computer opponents of a game type, in order of registration.
  static std::vector<int32_t> OpponentSides(int32_t gameType);

  const std::string& mapName() const { return mapName_; }
  void WARWorldReady() { worldReady_ = true; }
  bool worldReady() const { return worldReady_; }
  void setFailureHandler(FailureHandler handler) { onFailure_ = std::move(handler); }

  // Reads the map file and walks it; runs by itself one frame after the ground is on the tree.
  void LoadMap();
  // Walks a map given as TMX text; `source` names it in the log.
  void LoadMapText(std::string_view text, std::string_view source);
  bool mapRead() const { return land_ != nullptr; }

  // Once per tick: the drifting pictures and the background.
  void UpdateWorld();
  // At the end of the game: pictures, grids and children go.
  void Dispose();
  void dispose() override { Dispose(); }

  // --- Grid questions; cells are columns and rows, points map pixels ---

  // Null before the map is read or outside the grid.
  Cell* getTyle(int32_t column, int32_t row, bool water = false) const;
  // The cells of the square of R / 32 cells around the point's cell, clipped to the map, row by
  // row; none before the map is read.
  std::optional<std::vector<Cell*>> getTylesIndex(const myPoint& center, double R,
                                                  bool water = false) const;
  // On land (x, y) itself when its cell is free, else the top-left corner of the nearest free
  // cell; on water always the nearest free cell. None when no cell is found.
  std::optional<myPoint> FirstEmptyBox(int32_t x, int32_t y, bool water = false) const;
  // The cell lies on the map and is no wall.
  bool IsEmptyBox(int32_t column, int32_t row, bool water = false) const;
  // Clamps both points onto the map in place, then asks the grid for waypoints; none without a
  // path.
  std::optional<std::vector<Node>> GetPath(myPoint& start, myPoint& end, bool water = false);
  // Whether the building may stand where it is; true before the map is read.
  bool UnitPlace(const myUnit& unit) const;
  // Walls the building's cells and remembers which of them it walled.
  void AddUnit(const myUnit& unit);
  // Frees exactly the cells the building walled, never the map's own walls.
  void RemoveUnit(const myUnit& unit);

  AStarMapVO* landGrid() const { return land_.get(); }
  AStarMapVO* waterGrid() const { return water_.get(); }
  GroundBatch* terrain() const { return terrain_.get(); }
  GroundBatch* drifting() const { return drifting_.get(); }
  AnimatedBackGround* background() const { return background_.get(); }

  const char* typeName() const override { return "Ground"; }

  // The map size in pixels.
  int32_t right = UnreadSize;
  int32_t down = UnreadSize;

 private:
  struct WalkRules;

  static inline Ground* _instance = nullptr;

  // The mission record is a save's restore.
  static bool restoring();
  void onAdded();
  void fail(const std::string& reason);
  void walk(const TiledMap& map);
  void buildGrids(int32_t columns, int32_t rows);
  void dropGrids();
  void raiseLevel() const;
  void registerOpponents() const;
  void walkLayer(const TiledTileLayer& layer, const TiledMap& map, const WalkRules& rules);
  void walkCell(const std::string& layer, std::string tile, int32_t column, int32_t row,
                const WalkRules& rules);
  void applyMarker(const std::string& marker, int32_t column, int32_t row, const WalkRules& rules);
  void requestOwnCastle(int32_t column, int32_t row);
  void placeObject(const std::string& name, int32_t x, int32_t y, int32_t side,
                   const std::optional<std::string>& id, const WalkRules& rules);
  // The atlas picture of a key, asked once per key and walk.
  const platform::Texture& texture(const std::string& key);
  void attachBatches();
  void makeBackground(const std::string& tile);
  WARWorld* world() const;

  std::string mapName_;
  bool custom_ = false;
  bool worldReady_ = false;
  bool loadPosted_ = false;
  // A map given by hand (tests, tools) is not read again by the posted load.
  bool loadTried_ = false;
  FailureHandler onFailure_;
  std::unique_ptr<AStarMapVO> land_;
  std::unique_ptr<AStarMapVO> water_;
  std::shared_ptr<GroundBatch> terrain_;
  std::shared_ptr<GroundBatch> drifting_;
  std::shared_ptr<AnimatedBackGround> background_;
  double driftX_ = 0.5;
  double driftY_ = 0.1;
  int32_t driftCounter_ = 0;
  // The network start places met so far in the walk.
  int32_t startMarkers_ = 0;
  // The cells each building walled, so that its removal frees those and no others.
  std::map<const myUnit*, std::vector<Cell*>> walled_;
  std::map<std::string, platform::Texture, std::less<>> textures_;
  std::set<int32_t> missingKinds_;
  platform::Lifetime lifetime_;
};

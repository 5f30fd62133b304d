#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/myUnit.h"
#include "framework/Sound/SoundIds.h"

class myRank;
class mySeparateImage;

namespace platform {
class Image;
}

// The base of every building of both factions, towers and the gold mine among them. A building
// is raised either by its workers, one paid construction step per work stroke, or by playing its
// construction sequence once on the animation clock (placed from the map, a save or the server).
// Once ready it walls its footprint, changes its side's army limit once, grants its technology
// bit and, when it has a rally offset, shows a rally flag while selected. It reacts to hits, can
// be captured, sold and frozen, and can be dragged about in placement mode before it is built.
class Building : public myUnit {
 public:
  // The colour ids the world gives the sides (`GetColorForCommandId`).
  static constexpr int32_t cBlue = 1;
  static constexpr int32_t cRed = 2;
  static constexpr int32_t cGreen = 3;
  static constexpr int32_t cYellow = 4;
  static constexpr int32_t LayerForBuildings = 2;

  // The body box is (dx, dy) from the position, ddx x ddy in size.
  Building(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy, int32_t side,
           std::string guid = {}, Health health = Health());
  ~Building() override;
  Building(const Building&) = delete;
  Building& operator=(const Building&) = delete;

  // At every map load: the registry is emptied.
  static void ClearCountersForNewGame();
  // Every building constructed since the last map load and not yet taken off the map, in order
  // of construction.
  static const std::vector<Building*>& GetAllBuildings() { return all_buildings; }

  bool isBuilding() const override { return true; }
  // A building without orders has no idle work.
  int32_t RestingTicks() const override { return PassedTicks::kUntilWoken; }
  // 2 once ready or when not the local side's; 4 for the local side's construction site.
  int32_t GetLayer() const override;
  void Dispose() override;
  void Select(int32_t group) override;
  void Deselect() override;
  std::string SaveAdditionalData() override;
  // The base reading, then the construction progress of an unfinished building.
  void RestoreAdditionalData(const pugi::xml_node& element) override;
  void Reset() override;
  void OnCreate() override;
  void RemoveFromScene() override;
  // A worker's stroke pays a construction step instead of damaging; true when destroyed.
  bool DamageDistance(int32_t code, double distance) override;
  // The work stroke of a worker on this building: a construction or repair payment, nothing for
  // a worker of an enemy side. Always false (a stroke never destroys).
  bool WorkerStroke(const myUnit& worker);
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  bool OnRestore() override;
  bool Do(Order& order) override;
  // Placement mode: the building follows a dragging touch.
  void OnMoved(const platform::Touch& touch) override;
  void OnMoveEnd(const platform::Touch& touch) override;
  bool UpgradeOrder(const Order& order) override { return true; }
  bool Sell(bool fromServer) override;
  void eMOUSE_DOUBLECLICK() override;
  void ChangeCmd(int32_t side, myUnit* unit) override;
  bool Crush(myUnit& mover) override { return true; }

  // The end of construction; later calls do nothing.
  virtual void OnBuild();
  // One rank up on the badge.
  virtual void AddRank();
  // The local side's last ready building of this type is gone.
  virtual void OnLastBuilding();
  // The side-colour overlay of a colour id; none in the base.
  virtual std::shared_ptr<platform::Image> GetBuildingColor(int32_t colorId);
  // A production or upgrade started, was cancelled, or is fully paid. The first two tell the
  // computer opponents; all three answer false in the base.
  virtual bool StartPanelMessage(int32_t id, int32_t message, int32_t cmd = 0);
  virtual bool CancelPanelMessage(int32_t id, int32_t message, int32_t cmd = 0);
  virtual bool PanelMessage(int32_t id, int32_t message, int32_t cmd = 0);
  // Shows the energy-on or energy-off picture; off also starts the timer that ends freezing.
  virtual void Energy(bool on);
  virtual void IncreaseTechnology() {}
  virtual void DecreaseTechnology() {}
  // Pictures a sale hides besides the building itself.
  virtual void ShowOtherImages() {}
  virtual void HideOtherImages() {}
  // What a kind's completion starts beyond the base's steps: working animations, the way out to
  // the water. A finished building read back from a save skips its completion and starts it here.
  virtual void resumeWork() {}
  // Whether the building may not be built where it stands now.
  virtual bool IsWrongPlace();
  // Tints the building red while its place is wrong.
  virtual void ShowBuildRect();

  // The construction sequence: frame 0 the bare site, the last frame the finished look.
  std::shared_ptr<mySeparateImage> buildImage;
  // Frames per second of the sequence when it plays by itself.
  double BuildSpeed = 10;
  // Health points of progress per construction step.
  double weapon_AC = 10;
  // Construction progress so far, in health points.
  double buildIndex = 0;
  // The gold and wood paid per worker stroke; -1 until first worked out.
  double gold = -1;
  double wood = -1;
  // The frame of the finished look.
  int32_t indexReady = -1;
  // The rally flag's offset from the building's position, for buildings that produce.
  std::optional<myPoint> pointCollection;
  UnitHandle flagPoint;
  std::shared_ptr<platform::Image> colorImage;
  // Shown on a finished building below half health.
  std::shared_ptr<platform::Image> damageImage;
  std::shared_ptr<platform::Image> energyOnImage;
  std::shared_ptr<platform::Image> energyOffImage;
  std::shared_ptr<myRank> Rank;
  int32_t selectSound = -1;
  int32_t sboom = SoundIds::S_boom_crash1;
  bool buildMode = false;
  // In placement mode, enemy units near by make the place wrong.
  bool wrongIfUnit = false;
  // The construction dust over the local side's site.
  UnitHandle dust;
  bool saleStarted = false;

 protected:
  // Frames of the construction sequence (F); at least 1.
  int32_t buildFrames() const;
  myUnit* flag() const { return flagPoint.get(); }

 private:
  static inline std::vector<Building*> all_buildings;

  void leaveRegistry();
  bool workerStroke();
  bool constructionStep();
  void showProgress();
  void placeFlag();
  bool playConstruction();
  void onBuildDoneQueued();
  void clearTreesAround();
  bool buildDone();
  bool hitReaction(int32_t code, double distance);
  void callDefenders();
  bool destruction();
  void leaveDebris();
  void killFlag();
  bool capture(const Order& order);
  bool moveFlag(const Order& order);
  bool frozen();
  bool hidePower();
  bool sale(const Order& order);
  bool placeMode();
  bool placeTimer();
  bool wrongNeighbour(const myUnit& other) const;
  void confirmPlace();
  void showTitle();
  void removePicture(std::shared_ptr<platform::Image>& picture);
  void revealFog();
  bool sideStillFights(int32_t newSide) const;
  void showFinished();
  void restoreFinished(const pugi::xml_node& element);

  // The construction sequence played by itself completes between two ticks.
  bool sequencePlaying_ = false;
};

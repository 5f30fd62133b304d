#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "Engine/UnitHandle.h"
#include "Primitives/Soldier.h"
#include "Units/WorkerData.h"

class Miner;
class Tiberium;

// The one implementation of the workers of both factions: foot soldiers that cut wood from trees
// and carry gold from gold mines to a castle of their side, and that build and repair the
// buildings of their side by striking them. The whole cycle runs through the order queue; the
// row of the faction's data holds every difference between the twins, which are one-line leaves.
class WorkerUnit : public Soldier {
 public:
  // Set once and never changed.
  static constexpr int32_t woodPerFire = 5;
  static constexpr int32_t goldPerFire = 10;
  // A wood load above this is carried home.
  static constexpr int32_t woodMax = woodPerFire * 5;
  // Work kinds.
  static constexpr int32_t cNOTHING = 0;
  static constexpr int32_t cWOOD = 1;
  static constexpr int32_t cGOLD = 2;
  // The worker's stroke lands on this step of its working sequence.
  static constexpr int32_t kStrokeStep = 5;
  static constexpr int32_t kAttackSpeed = 8;
  // Other sides' workers set themselves to work after standing idle longer than this.
  static constexpr int32_t kIdleTicks = 200;

  WorkerUnit(const WorkerData& data, int32_t x, int32_t y, int32_t side, std::string guid = {});

  const WorkerData& data() const { return data_; }
  double MinDistanceToLoad() const { return data_.minDistanceToLoad; }

  int32_t toString() const override { return data_.code; }
  void OnCreate() override;
  void Reset() override;
  void Dispose() override;
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  void AddOrderUser(UnitHandle target, int32_t code,
                    std::optional<myPoint> point = std::nullopt) override;
  bool Do(Order& order) override;
  void Fire(myUnit& target, int32_t indexFire) override;
  void Idle() override;
  // Its idle ticks count towards going back to work.
  int32_t RestingTicks() const override { return 0; }
  void ClickOn(myUnit* tapped) override;
  // Clears the queue, the load, the work kind, the mine and the home.
  void RemoveAllOrders() override;
  std::string SaveAdditionalData() override;
  void RestoreAdditionalData(const pugi::xml_node& element) override;

  // The load carried.
  int32_t wood = 0;
  int32_t gold = 0;
  // The work kind; the computer opponent switches it between wood and gold.
  int32_t workTarget = cNOTHING;
  // The castle the worker unloads at.
  UnitHandle home;
  // The gold mine the worker works.
  BasicUnitHandle<Miner> miner;
  // The walking sequences: plain, carrying gold, carrying wood. `imageRun` is one of them.
  std::shared_ptr<mySeparateImage> run;
  std::shared_ptr<mySeparateImage> rung;
  std::shared_ptr<mySeparateImage> runw;
  // Ticks with an empty queue since an order was last added.
  int32_t idleFlag = 0;
  // Set while an order of the player is being queued.
  bool userOrder = false;

 private:
  // False when the FIRE order is replaced by a search.
  bool aimAt(myUnit* target);
  void moveVoice();
  void setOffHome();
  myUnit* nearestCastle() const;
  bool carryHome();
  void unload();
  bool findWork();
  myUnit* nearestMine() const;
  // The nearest full, unreserved tree closer than 90 pixels.
  Tiberium* FindTiberium() const;
  bool searchMap();
  bool reservedByOther(const Tiberium& tree) const;
  // The clearing of a search: a load kept after a felled tree survives it.
  void clearForSearch();
  void woodStroke(myUnit& target);
  void goldStroke(myUnit& target);
  void buildStroke(myUnit& target);
  void release(myUnit& target);
  void repairStep(myUnit& target);
  void tapOn(myUnit& tapped);
  void swapRun(const std::shared_ptr<mySeparateImage>& sprite);
  void restoreCycle(const pugi::xml_node& element);
  // A worker of another side in a network game: this client does not steer its cycle.
  bool remote() const;

  const WorkerData& data_;
  // The tree it struck was felled: the search that follows keeps the load.
  bool keepLoad_ = false;
  // Restored with a load: the first search sends it home instead.
  bool homeFirst_ = false;
  // Restored with gold: after unloading it looks for the nearest mine.
  bool resumeGold_ = false;
};

#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Primitives/SoldierCarrier.h"
#include "Primitives/WARUnit.h"
#include "Units/AirshipData.h"

class Shadow;
class Soldier;
class myLife;
class mySeparateImage;

// The one implementation of the two airships. An airship flies straight to its point at a
// height above the ground (its centre is the ship in the air, the ground below lies `altitude`
// pixels lower) with its shadow on the ground, carries up to eight soldiers, lands low on a
// double tap to let them out (the last aboard leaves first) and climbs again on the next. It has
// no weapon: over a target it sends fire notices to the watchers of its cell, which draws their
// fire. Destroyed, it falls spinning and its passengers die with it.
class AirshipKind : public WARUnit, public SoldierCarrier {
 public:
  static constexpr int32_t kPlaces = 8;
  static constexpr double minAltitude = 20;
  static constexpr double maxAltitude = 100;
  static constexpr double dx_altitude = 5;
  static constexpr double kTakeOffStep = 2;

  AirshipKind(const AirshipData& data, int32_t x, int32_t y, int32_t side, std::string guid = {});

  const AirshipData& data() const { return data_; }
  // The soldiers aboard in boarding order; the airship owns them while they fly.
  const std::vector<std::shared_ptr<Soldier>>& Passengers() const { return array; }
  const std::shared_ptr<Shadow>& shadowObject() const { return shadow; }
  const std::shared_ptr<mySeparateImage>& body() const { return mImage; }
  const std::shared_ptr<myLife>& passengerStrip() const { return insbunker; }

  int32_t toString() const override { return data_.code; }
  int32_t GetLayer() const override { return 1; }
  void Select(int32_t group) override;
  bool AddSoldier(Soldier& soldier) override;
  int32_t GetFreePlaces() const override;
  void eMOUSE_DOUBLECLICK() override;
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  bool Do(Order& order) override;
  void OnCreate() override;
  void Reset() override;
  void Appeared() override;
  void RunFromFactory(int32_t index) override;
  void Dispose() override;
  std::string SaveAdditionalData() override;
  void RestoreAdditionalData(const pugi::xml_node& element) override;

  double altitude = 0;
  // Radians; never folded back into one turn.
  double angle = 0;
  bool canAttack = false;
  // Landed to unload; the airship refuses moves until it climbs again.
  bool deploy = false;
  int32_t lastFire = 0;

 private:
  static constexpr double kArrival = 4;
  static constexpr int32_t kFireNoticeGap = 80;
  static constexpr double kAimReach = 10;
  static constexpr double kCrashDrop = 4;

  bool timer();
  bool fly(const Order& order);
  bool hover(const Order& order);
  bool descend();
  bool climb();
  bool unload();
  bool crash();
  void turnTowards(const myPoint& point);
  void showHeading();
  void placeShadow();
  void rise(double pixels);
  void board(Soldier& soldier);
  void release(Soldier& soldier);
  std::shared_ptr<Soldier> takeLast();
  void showPassengers();
  void sendFireNotice();

  const AirshipData& data_;
  std::shared_ptr<mySeparateImage> mImage;
  std::shared_ptr<Shadow> shadow;
  std::vector<std::shared_ptr<Soldier>> array;
  std::shared_ptr<myLife> insbunker;
};

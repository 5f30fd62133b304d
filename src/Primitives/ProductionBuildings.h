#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Primitives/Building.h"
#include "Primitives/ConveerItem.h"

// The base of the buildings that produce units: castles, barracks, magic buildings, shipyards.
// A production message makes the unit at once offline; in a network game the building first asks
// the server for the unit's index. The unit then walks out of the building by the factory exit
// (made, slid out in 16 steps, let into the world and sent to the rally flag). Requests that meet
// a busy building wait on a stack, newest served first.
class ProductionBuildings : public Building {
 public:
  // Steps of the factory exit; the unit comes out at 16 times `exitStep` plus (0, 30).
  static constexpr int32_t ExitSteps = 16;
  static constexpr double ExitStartY = 30;

  // `exitStep` is the move of the product per exit step.
  ProductionBuildings(int32_t x, int32_t y, int32_t dx, int32_t dy, int32_t ddx, int32_t ddy,
                      int32_t side, std::string guid = {}, Health health = Health(),
                      myPoint exitStep = myPoint(-2, 3));

  bool Busy() const { return _busy; }
  // Whether a product is being made or let out, so that a new request has to wait.
  bool ExitBusy() const;

  // Produces a unit of type `message`; `cmd` below 0 is the index it takes. Always false.
  bool PanelMessage(int32_t id, int32_t message, int32_t cmd = 0) override;
  void AddOrder(UnitHandle target, int32_t code, std::optional<myPoint> point = std::nullopt,
                bool net = false) override;
  bool Do(Order& order) override;
  // A product still inside dies with the building.
  void RemoveFromScene() override;

  bool _busy = false;
  // The unit being made or let out.
  UnitHandle product;
  std::vector<ConveerItem> conveer;
  // The step of the factory exit, 0 to 16.
  int32_t indexMake = 0;

 protected:
  // The kinds whose exit depends on where they stand set it once they know.
  void setExitStep(const myPoint& step) { exitStep_ = step; }

 private:
  void make(int32_t code, int32_t index);
  bool serveRequest();
  bool acceptAnswer(const myPoint& point);
  bool createUnit(const Order& order);
  bool exitOrder(int32_t code);
  bool slideOut(myUnit& unit);
  bool closeDoor(myUnit& unit);
  void sendToFlag(myUnit& unit);
  // Exit steps wait for a tick after the last one, whatever slots their orders hold.
  bool exitTick() const;
  void dropProduct();

  myPoint exitStep_;
  // Type codes this building asked the server an index for and has no answer of yet.
  std::vector<int32_t> asked_;
  int32_t lastExitTick_ = -1;
};

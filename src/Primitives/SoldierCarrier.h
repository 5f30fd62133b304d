#pragma once

#include <cstdint>

class Soldier;

// What a soldier boards besides the first Human tower: a holder with places that takes it in
// when it comes near.
class SoldierCarrier {
 public:
  // True when the soldier was taken in; false when every place is taken.
  virtual bool AddSoldier(Soldier& soldier) = 0;
  virtual int32_t GetFreePlaces() const = 0;

 protected:
  ~SoldierCarrier() = default;
};

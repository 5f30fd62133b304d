#pragma once

#include <cstdint>

class myUnit;

// One square of the land grid as a map object sees it: the units registered in it. The path
// grid's cell implements it; units register in the cell under their centre as they move.
class UnitCell {
 public:
  virtual ~UnitCell() = default;

  // A unit entering the cell; the cell tells its occupants and watchers.
  virtual void add(myUnit& unit) = 0;
  // A unit put back where a saved game had it: registered like an entering one, without telling
  // anyone, since nobody entered.
  virtual void place(myUnit& unit) { add(unit); }
  virtual void remove(myUnit& unit) = 0;

  // The number of fighting units standing in the cell.
  virtual int32_t fightingUnitCount() const = 0;
  virtual bool holds(const myUnit& unit) const = 0;
  // The first fighting unit registered here that is not `unit`, or null.
  virtual myUnit* firstFighterOtherThan(const myUnit& unit) const = 0;
};

#pragma once

#include <cstddef>

class myUnit;

// A reference to a map object that can outlive the object's current life. The pool hands dead
// objects out again, and each reuse raises the object's life counter; a handle remembers the
// counter it saw, so once the object has been reused the handle is empty and never mistakes the
// new unit for the old one. The memory itself stays valid until the world's teardown.
//
// A template only so that this header needs nothing but the declaration of `myUnit`: the parts
// that read the counter are compiled where the unit's class is complete. `Unit` provides
// `int lifeCounter() const`.
template <class Unit>
class BasicUnitHandle {
 public:
  BasicUnitHandle() = default;
  BasicUnitHandle(std::nullptr_t) {}
  // Implicit, so that a unit pointer can be given wherever a handle is taken.
  BasicUnitHandle(Unit* unit) : BasicUnitHandle(unit, unit ? unit->lifeCounter() : 0) {}
  // A handle that saw life `seenLife` of `unit`; reads nothing of the unit.
  BasicUnitHandle(Unit* unit, int seenLife) : unit_(unit), seenLife_(seenLife) {}

  bool expired() const { return unit_ == nullptr || unit_->lifeCounter() != seenLife_; }
  // The unit while it lives the life the handle saw, else null.
  Unit* get() const { return expired() ? nullptr : unit_; }

  // Same object and same life; no unit is read.
  bool operator==(const BasicUnitHandle&) const = default;

 private:
  Unit* unit_ = nullptr;
  int seenLife_ = 0;
};

using UnitHandle = BasicUnitHandle<myUnit>;

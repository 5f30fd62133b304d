#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "Engine/Resources.h"
#include "Engine/Types/CryptInt.h"

namespace pugi {
class xml_node;
}

// The resource ledger of every side of one game, held by its world, so each game starts with an
// empty one: the local side's amounts as the top bar counts them, and a record per side. It is
// untouched until its first change or restore, and the save element "p" says so.
class Ledger {
 public:
  // Ledger kinds.
  static constexpr int32_t PPoints = 1;
  static constexpr int32_t PGold = 2;
  static constexpr int32_t PWood = 3;
  static constexpr int32_t PArmy = 4;
  static constexpr int32_t POil = 5;
  static constexpr int32_t PUnits = 6;
  static constexpr int32_t PTech = 7;
  // Warnings only; they carry no amount.
  static constexpr int32_t PUnitUnderAttack = 10;
  static constexpr int32_t PTownUnderAttack = 11;

  static constexpr int32_t LocalSide = 1;

  // Whatever shows the ledger hears of it here; a ledger nobody shows tells nobody.
  class View {
   public:
    virtual ~View() = default;
    // After every change that is a number, whatever the side, kind or amount (0 too).
    virtual void changed(double amount, int32_t kind, int32_t side) {}
    // The local side has less of a kind than it was asked for.
    virtual void needed(int32_t kind) {}
    // The local side has no room for one more war unit.
    virtual void armyFull() {}
    // The picture the view keeps in "p" beside the amounts; empty: none.
    virtual std::string picture() const { return {}; }
    virtual void restorePicture(const char* path) {}
    // The game that kept the ledger is over: what showed it goes.
    virtual void closed() {}
  };

  void setView(View* view) { view_ = view; }
  // The game is over: the view hears of it and the ledger starts again empty, watched by nobody.
  void Close();

  // Adds a signed amount to one kind of one side; for `PTech` the amount's magnitude is a bit to
  // set (positive) or clear (negative). Not a number: logged, nothing changes.
  void Increase(double amount, int32_t kind, int32_t side);
  // The local side reads 0 of every kind before the first change, every other side 100 while it
  // has no record. `needed` only decides whether the local side is warned.
  double GetResource(int32_t side, int32_t kind, double needed = 0) const;
  // As GetResource, without a warning.
  double read(int32_t side, int32_t kind) const;
  // Room for one more war unit.
  bool CanCreateUnits(int32_t side) const;
  // The local side's counter of gold, wood, points, army or oil; 0 for any other kind.
  int32_t localAmount(int32_t kind) const;

  // The save element "p": "<p/>" while untouched, else the local amounts and the view's picture.
  std::string GetStateXML() const;
  void SetStateXML(const pugi::xml_node& element);

 private:
  void changeCounter(int32_t amount, int32_t kind);
  void changeRecord(double amount, int32_t kind, int32_t side);
  double readLocal(int32_t kind) const;
  double readOther(int32_t kind, int32_t side) const;
  const Resources* findRecord(int32_t side) const;

  View* view_ = nullptr;
  bool touched_ = false;
  // The local side's amounts; `army` is only shown.
  CryptInt gold;
  CryptInt wood;
  CryptInt points;
  CryptInt army;
  CryptInt oil;
  std::map<int32_t, Resources> records;
};

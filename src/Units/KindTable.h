#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "Units/MemoryManager.h"

class myUnit;
class mySeparateImage;

// What every kind table (soldiers, workers, buildings, towers) answers over its rows: the row of
// a type code, and a factory row for each from the maker the row carries.
template <class Data>
const Data& KindRow(const std::vector<Data>& rows, int32_t code, const char* family) {
  for (const Data& row : rows) {
    if (row.code == code) return row;
  }
  throw std::out_of_range(std::string("no ") + family + " of type " + std::to_string(code));
}

template <class Data>
void RegisterKindRows(const std::vector<Data>& rows) {
  for (const Data& row : rows) MemoryManager::RegisterKind(row.code, row.make);
}

// The maker a row carries for a kind made from a position, a side and an optional identifier.
template <class Kind>
std::shared_ptr<myUnit> KindMaker(int32_t x, int32_t y, int32_t side,
                                  const std::optional<std::string>& id) {
  return std::make_shared<Kind>(x, y, side, id.value_or(std::string()));
}

// A row's picture, made when a unit of the kind is made.
template <class Art>
std::shared_ptr<mySeparateImage> KindArt() {
  return std::make_shared<Art>();
}

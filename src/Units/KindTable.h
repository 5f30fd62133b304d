#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "Units/MemoryManager.h"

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

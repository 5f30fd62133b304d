#pragma once

#include <cstdint>

#include "Units/Nature/GrowingStock.h"

// An oil patch on the water: its oil is the stock, and one tanker at a time reserves it.
class Oil : public GrowingStock {
 public:
  // The stage of a full patch: the frame count of the picture of the patch made last; 0 before
  // any.
  static inline int32_t MaxHealthOil = 0;
  static void ResetStatics() { MaxHealthOil = 0; }

  // Oil patches belong to this side whatever side they are made for.
  static constexpr int32_t kSide = 10;

  Oil(int32_t x, int32_t y);

  int32_t toString() const override;
  int32_t GetLayer() const override { return 2; }
  // A stroke or a blast; true only when the patch had no oil left.
  bool DamageDistance(int32_t code, double distance) override;
  bool Do(Order& order) override;
  const char* typeName() const override { return "Oil"; }
};

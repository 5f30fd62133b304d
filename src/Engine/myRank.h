#pragma once

#include <cstdint>
#include <memory>

#include "platform/Sprite.h"

class mySeparateImage;

// The rank badge of an object, one frame per rank. It draws only for an owner that is not a
// building and stands in the markers' or the land units' layer.
class myRank : public platform::Sprite {
 public:
  static constexpr int32_t RANK_COUNT = 7;

  explicit myRank(int32_t side);

  // Ranks above RANK_COUNT count as RANK_COUNT.
  void SetRank(int32_t rank);
  // One rank up while the rank is below 10.
  void AddRank();
  // Rank -1, badge picture freed.
  void Reset();
  void Dispose();

  int32_t Rank() const { return _Rank; }
  int32_t side() const { return side_; }
  const mySeparateImage* picture() const { return image_.get(); }
  const char* typeName() const override { return "myRank"; }

 private:
  void freePicture();

  int32_t _Rank = -1;
  int32_t side_;
  std::shared_ptr<mySeparateImage> image_;
};

/*
 * Finds the stored rectangles that touch an area, testing them one by one in small batches and
 * through a bucket grid in larger ones. Adding and clearing only change the areas, their union and
 * the built_ flag; touching builds the grid when that flag is down. Stored and asked areas go
 * through the same span, so both are mapped to buckets alike. The const methods write to shared
 * buffers, so questions must not overlap.
 */
#include "Engine/BatchIndex.h"

#include <algorithm>
#include <cmath>

#include "platform/Painter.h"

namespace {

// Buckets per axis at most, so that a batch spread over a huge area stays a small grid.
constexpr double kMaxBuckets = 1024;

}  // namespace

void BatchIndex::add(const platform::Rectangle& area) {
  if (areas_.empty()) {
    // The first rectangle replaces the bounds outright; a union would mix in what bounds_ held
    // while empty.
    bounds_ = area;
  } else {
    const double left = std::min(bounds_.x, area.x), top = std::min(bounds_.y, area.y);
    bounds_ = {left, top, std::max(bounds_.right(), area.right()) - left,
               std::max(bounds_.bottom(), area.bottom()) - top};
  }
  areas_.push_back(area);
  built_ = false;
}

void BatchIndex::clear() {
  // The buckets keep their memory for the next fill, as the fog refills its batch often.
  areas_.clear();
  bounds_ = {};
  built_ = false;
}

bool BatchIndex::span(const platform::Rectangle& area, int& left, int& top, int& right,
                      int& bottom) const {
  if (!platform::Painter::touches(area, bounds_)) return false;
  // An offset of 600 lands in bucket 2, one of -40 in bucket 0. Rectangles beyond the bucket limit
  // crowd into the last one, which costs time but no accuracy, as touching tests each candidate
  // exactly.
  const auto cell = [](double offset, int count) {
    return static_cast<int>(std::clamp(std::floor(offset / kBucket), 0.0, double(count - 1)));
  };
  left = cell(area.x - bounds_.x, columns_);
  right = cell(area.right() - bounds_.x, columns_);
  top = cell(area.y - bounds_.y, rows_);
  bottom = cell(area.bottom() - bounds_.y, rows_);
  return true;
}

void BatchIndex::build() const {
  built_ = true;
  // The added one gives the far edge a bucket: bounds 512 wide make 3 columns, and offset 512
  // falls in column 2.
  columns_ =
      static_cast<int>(std::clamp(std::floor(bounds_.width / kBucket) + 1, 1.0, kMaxBuckets));
  rows_ = static_cast<int>(std::clamp(std::floor(bounds_.height / kBucket) + 1, 1.0, kMaxBuckets));
  buckets_.resize(std::size_t(columns_) * std::size_t(rows_));
  for (auto& bucket : buckets_) bucket.clear();
  for (std::uint32_t i = 0; i < areas_.size(); ++i) {
    int left, top, right, bottom;
    if (!span(areas_[i], left, top, right, bottom)) continue;
    for (int row = top; row <= bottom; ++row)
      for (int column = left; column <= right; ++column)
        buckets_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)].push_back(i);
  }
}

const std::vector<std::uint32_t>& BatchIndex::touching(const platform::Rectangle& area) const {
  found_.clear();
  if (areas_.size() < kGridFrom) {
    for (std::uint32_t i = 0; i < areas_.size(); ++i)
      if (platform::Painter::touches(areas_[i], area)) found_.push_back(i);
    return found_;
  }
  if (!built_) build();
  int left, top, right, bottom;
  if (!span(area, left, top, right, bottom)) return found_;
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      for (std::uint32_t i :
           buckets_[std::size_t(row) * std::size_t(columns_) + std::size_t(column)])
        if (platform::Painter::touches(areas_[i], area)) found_.push_back(i);
  // A rectangle over several buckets is found in each of them.
  if (left != right || top != bottom) {
    std::sort(found_.begin(), found_.end());
    found_.erase(std::unique(found_.begin(), found_.end()), found_.end());
  }
  return found_;
}

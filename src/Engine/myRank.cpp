/*
 * Keeps a rank and shows it as one frame of a badge picture. The picture is made by the first
 * `SetRank` that finds a suitable parent, so a rank set earlier is stored but stays undrawn until
 * the next `SetRank`.
 */
#include "Engine/myRank.h"

#include <algorithm>

#include "Engine/WARWorld.h"
#include "Engine/myUnit.h"
#include "img/atlas/code/otherRankAnim.h"

namespace {

constexpr int32_t kRankLimit = 10;

bool showsBadge(const myUnit* owner) {
  if (!owner || owner->isBuilding()) return false;
  const int32_t layer = owner->GetLayer();
  return layer == WARWorld::LAYER0 || layer == WARWorld::LAYER1;
}

}  // namespace

myRank::myRank(int32_t side) : side_(side) {
  setTouchable(false);
}

void myRank::SetRank(int32_t rank) {
  _Rank = std::min(rank, RANK_COUNT);
  if (!image_ && showsBadge(dynamic_cast<const myUnit*>(parent()))) {
    image_ = std::make_shared<otherRankAnim>();
    addChild(image_);
  }
  // A rank without a frame of its own leaves the badge on the frame it had.
  if (image_ && _Rank < image_->numFrames()) image_->ShowIndex(_Rank);
}

void myRank::AddRank() {
  if (_Rank < kRankLimit) SetRank(_Rank + 1);
}

void myRank::Reset() {
  _Rank = -1;
  freePicture();
}

void myRank::Dispose() {
  freePicture();
}

void myRank::freePicture() {
  if (!image_) return;
  image_->removeFromParent(true);
  image_.reset();
}

#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "Engine/MissionRecord.h"
#include "platform/Geometry.h"
#include "platform/ImageLoader.h"
#include "platform/PressTracker.h"
#include "platform/Quad.h"
#include "platform/ScrollContainer.h"
#include "platform/Sprite.h"

namespace platform {
class TouchEvent;
}  // namespace platform

// One tile of a map list: a 200 x 210 grey square that shows its map picture once the picture
// has loaded, and from then on sends a bubbling Event::TRIGGERED when it is tapped. The list
// reads `optionsMap` of the tapped tile.
class MinimapItem : public platform::Sprite {
 public:
  enum class State { Up, Down, Over };

  static constexpr double Width = 200;
  static constexpr double Height = 210;
  static constexpr double ScaleWhenDown = 0.9;
  static constexpr double MaxDragDistance = 50;

  // The scrolling column of the enabled maps of the multiplayer table, named "maps"; a tile's
  // touch hands its row number to `pick`.
  static std::shared_ptr<platform::ScrollContainer> NetworkMapList(
      double height, bool completed, const std::function<void(std::size_t)>& pick);

  // The picture is "minimap_<Name>.png" without `imageName`, else `imageName` + ".png"; it is
  // read from the offline folder of the game's cache folder when `offlineFolder` is set, else
  // from the application's maps. `completed` and `enabled` change nothing: no tile is locked.
  explicit MinimapItem(std::shared_ptr<MissionRecord> record, bool completed = false,
                       bool enabled = true, const std::string& imageName = "",
                       bool offlineFolder = false);

  // The picture is in and the tile takes touches.
  bool isReady() const { return enableButton && contents_ != nullptr; }
  State state() const { return state_; }
  const std::string& imagePath() const { return loader_->source(); }

  void dispose() override;
  const char* typeName() const override { return "MinimapItem"; }

  std::shared_ptr<MissionRecord> optionsMap;
  std::string ImageName;
  bool enableButton = true;

 private:
  void onPictureLoaded();
  void onTouch(platform::TouchEvent& event);
  void setState(State state);

  std::shared_ptr<platform::Quad> square_;
  std::shared_ptr<platform::ImageLoader> loader_;
  std::shared_ptr<platform::Sprite> contents_;
  State state_ = State::Up;
  platform::PressTracker press_{MaxDragDistance};
};

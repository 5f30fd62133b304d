#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Engine/myUnit.h"

namespace platform {
class Bitmap;
class DisplayObject;
}  // namespace platform

// The end banner of a mission: "winner.png" for a win, "foiler.png" for "Mission failed". It
// grows into view at the centre of the view and then, on its `APP_EXIT` order, leaves the game
// for the main menu. When the picture cannot be read it shows the text instead, so the game
// still ends.
class myMessage : public myUnit {
 public:
  static constexpr const char* kFailed = "Mission failed";
  static constexpr const char* kComplete = "Mission complete";

  myMessage(int32_t x, int32_t y, int32_t side, const std::string& id);

  static std::string PictureName(const std::string& id);

  int32_t toString() const override { return 0; }
  int32_t GetLayer() const override { return 8; }
  void OnCreate() override;
  void Dispose() override;
  bool Do(Order& order) override;
  // Starts the appearance.
  void show();
  bool isShow() const { return isShow_; }
  // The picture, or the text banner when the picture failed.
  platform::DisplayObject* picture() const { return tMissionFailed.get(); }
  const char* typeName() const override { return "myMessage"; }

 private:
  static constexpr double kScale = 1.5;
  static constexpr double kStartShare = 0.6;
  static constexpr double kFadeSeconds = 0.3;
  static constexpr double kGrowSeconds = 0.5;

  void placePicture(std::shared_ptr<platform::DisplayObject> picture, double width, double height);
  std::shared_ptr<platform::DisplayObject> textBanner() const;

  std::shared_ptr<platform::Bitmap> bitmap_;
  std::shared_ptr<platform::DisplayObject> tMissionFailed;
  bool isShow_ = false;
};

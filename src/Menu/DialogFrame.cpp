/*
 * Frames a window by placing one picture at its four corners and flipping it with negative scales.
 */
#include "Menu/DialogFrame.h"

std::vector<std::shared_ptr<platform::Image>> DialogFrame::Add(
    platform::DisplayObjectContainer& window, const platform::Texture& corner, double width,
    double height) {
  // A negative scale draws back from the origin, so mirrored quarters start at the far edge: at
  // width 400, a picture 150 wide covers 250 to 400.
  const struct {
    double x, y, scaleX, scaleY;
  } quarters[] = {{0, 0, 1, 1}, {width, 0, -1, 1}, {0, height, 1, -1}, {width, height, -1, -1}};
  std::vector<std::shared_ptr<platform::Image>> images;
  for (const auto& quarter : quarters) {
    auto image = std::make_shared<platform::Image>(corner);
    image->setPosition(quarter.x, quarter.y);
    image->setScaleX(quarter.scaleX);
    image->setScaleY(quarter.scaleY);
    window.addChild(image);
    images.push_back(std::move(image));
  }
  return images;
}

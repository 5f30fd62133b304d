/*
 * Shows the mission's result and then leaves the game. The constructor tries to load the picture,
 * OnCreate places either it or a text banner, and show starts the fade and the growth. The end of
 * the growth sets isShow_, which opens Do to orders.
 */
#include "Units/Other/myMessage.h"

#include "Engine/Numbers.h"
#include "Engine/WARWorld.h"
#include "framework/Files/FileManager.h"
#include "platform/Bitmap.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/TextField.h"
#include "platform/Texture.h"
#include "platform/Transitions.h"

namespace {

constexpr double kTextWidth = 400;
constexpr double kTextHeight = 80;
constexpr double kTextSize = 48;
constexpr uint32_t kTextColour = 0xFFFFFF;

}  // namespace

myMessage::myMessage(int32_t x, int32_t y, int32_t side, const std::string& id)
    : myUnit(x, y, 0, 0, 100, 40, side) {
  ID = id;
  serverNeeded = false;
  mySortDown = true;
  const std::string path = (FileManager::GetAssetsDir() / PictureName(id)).string();
  bitmap_ = platform::Bitmap::load(path);
  // An unreadable picture is no error: the empty bitmap_ tells OnCreate to build the text banner.
  if (!bitmap_ || !bitmap_->hasPixels()) {
    platform::Log::warning("The end banner picture " + path + " could not be read; showing text");
    bitmap_.reset();
  }
}

std::string myMessage::PictureName(const std::string& id) {
  // Any identifier other than kFailed gets the winning picture.
  return id == kFailed ? "foiler.png" : "winner.png";
}

void myMessage::OnCreate() {
  myUnit::OnCreate();
  if (bitmap_) {
    auto image = std::make_shared<platform::Image>(platform::Texture::fromBitmap(bitmap_));
    placePicture(image, bitmap_->width(), bitmap_->height());
  } else {
    placePicture(textBanner(), kTextWidth, kTextHeight);
  }
  show();
}

std::shared_ptr<platform::DisplayObject> myMessage::textBanner() const {
  auto text = std::make_shared<platform::TextField>(kTextWidth, kTextHeight, ID, kTextSize,
                                                    kTextColour, true);
  text->setHAlign(platform::TextField::HAlign::Center);
  text->setVAlign(platform::TextField::VAlign::Center);
  return text;
}

// At full scale the picture's centre lies on the view centre.
void myMessage::placePicture(std::shared_ptr<platform::DisplayObject> picture, double width,
                             double height) {
  tMissionFailed = std::move(picture);
  addChild(tMissionFailed);
  setScale(kScale);
  // For a picture 400 wide the pivot is 300 and the position is the centre plus 150. The picture's
  // middle, at 200, lies 100 before the pivot, which is 150 at scale 1.5, so the two cancel out.
  // Changing kScale keeps this balance only if all four formulas use it.
  setPivotX(width * kScale / 2);
  setPivotY(height * kScale / 2);
  const myPoint centre = world() ? world()->GetCenterPoint() : myPoint(x(), y());
  setPosition(centre.x + width * kScale / 4, centre.y + height * kScale / 4);
}

void myMessage::show() {
  // Relies on the scale set by placePicture: 1.5 times 0.6 starts the growth at 0.9.
  setScale(scaleX() * kStartShare);
  setAlpha(0);
  WARWorld* world = this->world();
  // Without a world the main juggler runs the tweens, so the banner still appears.
  platform::Juggler& juggler = world ? world->juggler() : platform::Juggler::main();
  juggler.tween(this, kFadeSeconds, {.properties = {{"alpha", 1}}});
  juggler.tween(this, kGrowSeconds,
                {.properties = {{"scaleX", kScale}, {"scaleY", kScale}},
                 .transition = platform::Transitions::EASE_OUT_BOUNCE,
                 .onComplete = [this] { isShow_ = true; }});
}

// Every order waits until the banner is fully in view; the exit order never ends by itself.
bool myMessage::Do(Order& order) {
  if (!isShow_) return true;
  if (order._type != Order::APP_EXIT || !order._point) return myUnit::Do(order);
  // The order's point is not a place: x is the wait in ticks and y is the value handed to Exit.
  if (!everyNTicks(EventTime, saturatingInt(order._point->x))) return true;
  if (WARWorld* world = this->world()) world->Exit(saturatingInt(order._point->y));
  return true;
}

void myMessage::Dispose() {
  if (WARWorld* world = this->world()) world->juggler().removeTweens(this);
  tMissionFailed.reset();
  bitmap_.reset();
  myUnit::Dispose();
}

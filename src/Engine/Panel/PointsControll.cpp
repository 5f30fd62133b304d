/*
 * Shows one number beside an icon and walks it toward its target, one step per Update. The parts
 * are built when the counter is first added to the stage; until then Update does nothing, though
 * targets may already be set. Each change goes through showNumber, which writes the text, picks
 * the background and has fitNumber size and place the digits. popIn makes the counter visible with
 * a short animation and is skipped in a GAME_MENUAI game.
 */
#include "Engine/Panel/PointsControll.h"

#include <cstdlib>
#include <string>

#include "Engine/Panel/InformPanel.h"
#include "Engine/WARWorld.h"
#include "Engine/myGameType.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Juggler.h"
#include "platform/Transitions.h"

namespace {

constexpr int32_t kFontSize = 26;
constexpr double kPopInScale = 0.6;
constexpr double kFadeSeconds = 0.3;
constexpr double kGrowSeconds = 0.5;
constexpr double kNumberGap = 6;

const char* iconKey(int32_t type) {
  switch (type) {
    case 1:
      return myTranslator::otheric_score;
    case 2:
      return myTranslator::otheric_gold;
    case 3:
      return myTranslator::otheric_wood;
    case 4:
      return myTranslator::otheric_army;
    case 5:
      return myTranslator::otheric_oil;
    default:
      return "";
  }
}

bool demoGame() {
  return WARWorld::GameType() == myGameType::GAME_MENUAI;
}

}  // namespace

PointsControll::PointsControll(int32_t type) : _type(type) {
  setTouchable(false);
  addEventListener(
      platform::Event::ADDED_TO_STAGE, [this](platform::Event&) { build(); }, this);
}

// The tweens were started with raw pointers, so they must go before the members die. group_ is
// still null if the counter never reached the stage.
PointsControll::~PointsControll() {
  platform::Juggler::main().removeTweens(this);
  if (group_) platform::Juggler::main().removeTweens(group_.get());
}

// The bounds are strict: 1001 gives 111, 1000 gives 31, 100 gives 11 and 30 gives 1. For a
// distance of 1 or more the step is never larger than the distance, so the count cannot overshoot
// its target.
int32_t PointsControll::StepFor(int64_t distance) {
  if (distance > 1000) return 111;
  if (distance > 100) return 31;
  if (distance > 30) return 11;
  return 1;
}

void PointsControll::build() {
  // Being added to the stage again must not build a second set of parts.
  if (isInit) return;
  setVisible(false);
  group_ = std::make_shared<platform::Sprite>();
  background_ =
      std::make_shared<platform::Image>(myAtlases::getTexture(myTranslator::otheric_glass));
  icon_ = std::make_shared<platform::Image>(myAtlases::getTexture(iconKey(_type)));
  number_ = std::make_shared<myBitmapNumericalFont>("0", kFontSize, 0);
  group_->addChild(background_);
  group_->addChild(icon_);
  group_->addChild(number_);
  addChild(group_);
  const double width = background_->width();
  const double height = background_->height();
  icon_->setPosition(0, height / 2 - icon_->height() / 2);
  // With the pivot in the middle the pop-in grows from the centre; the position set below makes up
  // for the shift.
  group_->setPivotX(width / 2);
  group_->setPivotY(height / 2);
  group_->setPosition(width / 2, height / 2);
  isInit = true;
  showNumber();
  if (!demoGame()) popIn();
}

void PointsControll::popIn() {
  platform::Juggler& juggler = platform::Juggler::main();
  // A pop-in may start while the last one still runs, and two sets of tweens would fight over
  // scale and alpha.
  juggler.removeTweens(group_.get());
  group_->setScale(kPopInScale);
  group_->setAlpha(0);
  setVisible(true);
  juggler.tween(group_.get(), kFadeSeconds, {.properties = {{"alpha", 1}}});
  juggler.tween(group_.get(), kGrowSeconds,
                {.properties = {{"scale", 1}},
                 .transition = platform::Transitions::EASE_OUT_BOUNCE,
                 .onComplete = [this, life = watch()] {
                   // The watch expires with the counter, so a late call does not touch a destroyed
                   // object.
                   if (!life.expired() && onComplete) onComplete();
                 }});
}

void PointsControll::Update() {
  if (!isInit || (currentValue == neededValue && currentValue2 == neededValue2)) return;
  currentValue2 = neededValue2;
  // Widened first, since the difference of two 32-bit values may not fit in 32 bits.
  const int64_t distance = std::llabs(int64_t{neededValue} - currentValue);
  // From 0 to 150 takes 30 updates: two steps of 31 leave 88, six of 11 leave 22, then 22 of 1.
  const int32_t step = StepFor(distance);
  if (currentValue < neededValue)
    currentValue += step;
  else if (currentValue > neededValue)
    currentValue -= step;
  showNumber();
  // Arriving at a multiple of 100 pops the counter again: 200 does, 250 does not. A change of the
  // second value alone also comes here, with distance 0.
  if (currentValue == neededValue && distance < 100 && currentValue % 100 == 0 && !demoGame())
    popIn();
}

void PointsControll::showNumber() {
  std::string text = std::to_string(currentValue);
  atLimit_ = false;
  if (neededValue2 != 0) {
    // Appended piece by piece: g++ warns of overlapping copies (-Wrestrict) in "/" + number.
    text.append("/").append(std::to_string(currentValue2));
    // The first number is the limit and the second the amount in use: 10/10 takes the limit
    // texture, 10/9 does not.
    atLimit_ = currentValue <= currentValue2;
  }
  background_->setTexture(myAtlases::getTexture(atLimit_ ? myTranslator::otheric_glass_2
                                                         : myTranslator::otheric_glass));
  number_->setText(text);
  fitNumber();
}

// The digits stand right of the glass, on its middle line, and end within the room the top bar
// gives a counter: a number too long for it at the counter's font size is drawn smaller.
void PointsControll::fitNumber() {
  const double left = background_->width() + kNumberGap;
  const double room = InformPanel::DX - left;
  // Back to full size and the origin before measuring, or the last fit would distort this one.
  number_->setSize(kFontSize);
  number_->setPosition(0, 0);
  const double width = number_->getBounds(group_.get()).width;
  // Width is taken to grow with font size: 80 wide in a room of 60 asks for 26 * 60 / 80 = 19.5.
  if (width > room) number_->setSize(kFontSize * room / width);
  // The font draws its glyphs offset from its origin.
  const platform::Rectangle digits = number_->getBounds(group_.get());
  number_->setPosition(left - digits.x, background_->height() / 2 - digits.y - digits.height / 2);
}

/*
 * Draws a text label on a tinted box and removes it after a fixed time. The constructor stores the
 * text in ID, OnCreate sizes both parts from it, and a TIMER order ends the label.
 */
#include "Units/Other/Title.h"

#include "Engine/Numbers.h"
#include "Units/MemoryManager.h"
#include "platform/Quad.h"
#include "platform/TextField.h"

namespace {

constexpr double kBoxWidthPerChar = 20;
constexpr double kBoxHeight = 50;
constexpr uint32_t kBoxColour = 0xCCCCCC;
constexpr double kLabelInset = 5;
constexpr double kLabelHeight = 40;
constexpr double kLabelWidthPerChar = 35;
constexpr double kTextSize = 30;
constexpr uint32_t kTextColour = 0xFFFFFF;

}  // namespace

Title::Title(int32_t x, int32_t y, const std::optional<std::string>& id)
    : myUnit(x, y, 50, 20, 0, 0, -1) {
  // Must be set before OnCreate runs, which reads ID for the text and the widths.
  if (id) ID = *id;
  serverNeeded = false;
  needToSave = false;
  Speed = kLifeTicks;
}

int32_t Title::toString() const {
  return MemoryManager::cTitle;
}

void Title::OnCreate() {
  myUnit::OnCreate();
  // The size is in bytes: "Tower" gives 5, so a box 100 wide and a label 175 wide.
  const double length = static_cast<double>(ID.size());
  quad = std::make_shared<platform::Quad>(kBoxWidthPerChar * length, kBoxHeight, kBoxColour);
  // Multiplying by 0xCCCCCC dims what lies beneath to 80 percent.
  quad->setBlendMode(platform::BlendMode::Multiply);
  // Added before the text so that the text is drawn over it.
  addChild(quad);
  text = std::make_shared<platform::TextField>(kLabelWidthPerChar * length, kLabelHeight, ID,
                                               kTextSize, kTextColour);
  text->setHAlign(platform::TextField::HAlign::Left);
  text->setPosition(kLabelInset, kLabelInset);
  addChild(text);
  AddOrder(UnitHandle(), Order::TIMER);
}

bool Title::Do(Order& order) {
  if (order._type != Order::TIMER) return myUnit::Do(order);
  if (!everyNTicks(EventTime, Speed)) return true;
  setDead(true);
  return false;
}

void Title::Dispose() {
  quad.reset();
  text.reset();
  myUnit::Dispose();
}

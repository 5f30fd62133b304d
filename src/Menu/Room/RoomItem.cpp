/*
 * Lays out a member's row as children of one sprite, measured against the scaled backing picture.
 * The constructor needs its order: the backing comes first because rowWidth() and rowHeight() read
 * it, then the name, the faction picture and the buttons. The buttons are placed from the right
 * edge leftwards, and Ready() continues that chain. Later calls swap the faction picture or change
 * the team caption without rebuilding the row.
 */
#include "Menu/Room/RoomItem.h"

#include <utility>

#include "Engine/myImage.h"
#include "Menu/Controlls/myControlsOption.h"
#include "Units/UnitMask.h"
#include "img/atlas/code/myAtlases.h"
#include "img/atlas/code/myTranslator.h"
#include "platform/Event.h"
#include "platform/Log.h"

namespace {

constexpr double kPictureX = 10;
constexpr double kNameX = 90;
constexpr double kNameHeight = 40;
constexpr double kNameSize = 24;
constexpr double kMargin = 10;

const char* factionPicture(int32_t factionCode) {
  return factionCode == UnitMask::Humans ? myTranslator::gerbsic_human_small
                                         : myTranslator::gerbsic_necro_small;
}

}  // namespace

RoomItem::RoomItem(const std::string& name, int32_t state, int32_t factionCode, bool canKick,
                   Handler onKick, Handler onTeam)
    : state_(state) {
  addBacking();
  name_ = myControlsOption::AddLabel(*this, kNameX, (rowHeight() - kNameHeight) / 2, 0, kNameHeight,
                                     name, kNameSize);
  ChangeRassa(factionCode);
  addButtons(canKick, std::move(onKick), std::move(onTeam));
}

void RoomItem::addBacking() {
  backing_ = myImage::ImageFromTexureName(myTranslator::dialogsic_pan);
  backing_->setName("backing");
  backing_->setScaleX(WidthScale);
  backing_->setScaleY(HeightScale);
  addChild(backing_);
}

// The handler is wrapped so that it receives the row; with an empty one no listener is added. The
// lambda holds the row by reference, so the button must not outlive the row.
std::shared_ptr<platform::Button> RoomItem::makeButton(const char* up, const char* down, double x,
                                                       Handler handler, RoomItem& row) {
  auto made = std::make_shared<platform::Button>(
      myAtlases::getTexture(up), "", down ? myAtlases::getTexture(down) : platform::Texture{});
  made->setPosition(x, (row.rowHeight() - made->height()) / 2);
  if (handler)
    made->addEventListener(platform::Event::TRIGGERED, [&row, handler = std::move(handler)](
                                                           platform::Event&) { handler(row); });
  row.addChild(made);
  return made;
}

void RoomItem::addButtons(bool canKick, Handler onKick, Handler onTeam) {
  const double right = rowWidth() - kMargin;
  teemButton = makeButton(myTranslator::dialogsspr_but5, nullptr, right, std::move(onTeam), *this);
  teemButton->setName("team");
  // makeButton() put the left edge at `right`; the button's width can be read only now, so it is
  // shifted left to end there.
  teemButton->setX(right - teemButton->width());
  if (!canKick || state_ == StateFirst) return;
  button = makeButton(myTranslator::dialogsspr_exit0, myTranslator::dialogsspr_exit1, 0,
                      std::move(onKick), *this);
  button->setName("kick");
  button->setX(teemButton->x() - kMargin - button->width());
}

void RoomItem::Ready() {
  if (readyMark_) return;
  readyMark_ = myImage::ImageFromTexureName(myTranslator::dialogsspr_on);
  readyMark_->setName("ready");
  // The kick button is missing for some rows, and then the mark stands directly left of the team
  // button.
  const double left = button ? button->x() : teemButton->x();
  readyMark_->setPosition(left - kMargin - readyMark_->width(),
                          (rowHeight() - readyMark_->height()) / 2);
  addChild(readyMark_);
}

void RoomItem::ChangeRassa(int32_t factionCode) {
  factionCode_ = factionCode;
  if (faction_) faction_->removeFromParent(true);
  faction_ = myImage::ImageFromTexureName(factionPicture(factionCode));
  faction_->setName("faction");
  faction_->setScale(PictureScale);
  faction_->setPosition(kPictureX, (rowHeight() - faction_->height()) / 2);
  // Index 1 is just above the backing, which was added first, so a replacement picture keeps the
  // depth of the old one, under the name and the buttons.
  addChildAt(faction_, 1);
}

void RoomItem::ChangeTeem(int32_t team) {
  if (team < 0) {
    platform::Log::warning("room: no team " + std::to_string(team) + " for " + name());
    return;
  }
  team_ = team;
  // Widened before the addition, so 2147483647 shows as 2147483648 instead of overflowing; team 0
  // shows as 1.
  teemButton->setText(std::to_string(static_cast<int64_t>(team) + 1));
}

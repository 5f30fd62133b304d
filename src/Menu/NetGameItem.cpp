/*
 * Draws one selectable list row and turns a finished touch on it into a bubbling TRIGGERED event,
 * which the list's owner listens for. PageRows is the other half: it cuts a server's text into the
 * title and id pairs that rows are made from.
 */
#include "Menu/NetGameItem.h"

#include <charconv>

#include "platform/Event.h"
#include "platform/TouchEvent.h"

namespace {

constexpr std::uint32_t kBandColor = 0x1A1410;
constexpr std::uint32_t kHighlightColor = 0x8C6A28;
constexpr std::uint32_t kTitleColor = 0xFFFFFF;
constexpr double kTitleX = 16;

// The whole text must be a number that fits: "12" gives 12, while "12a", an empty text and an
// overflowing number give 0.
int32_t idOf(const std::string& text) {
  int32_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  return error == std::errc() && end == text.data() + text.size() ? id : 0;
}

}  // namespace

NetGameItem::NetGameItem(const std::string& rowTitle, int32_t id) : idGame(id), title(rowTitle) {
  // Children draw in the order they are added, so the highlight covers the band and the title
  // stays readable above both.
  band_ = std::make_shared<platform::Quad>(Width, Height, kBandColor);
  band_->setName("band");
  addChild(band_);
  highlight_ = std::make_shared<platform::Quad>(Width, Height, kHighlightColor);
  highlight_->setName("highlight");
  highlight_->setVisible(false);
  addChild(highlight_);
  title_ = std::make_shared<platform::TextField>(Width - 2 * kTitleX, Height, title, TitleSize,
                                                 kTitleColor);
  title_->setName("title");
  title_->setHAlign(platform::TextField::HAlign::Left);
  title_->setWordWrap(false);
  title_->setTouchable(false);
  title_->setX(kTitleX);
  addChild(title_);
  addEventListener(
      platform::TouchEvent::TOUCH,
      [this](platform::Event& e) { onTouch(static_cast<platform::TouchEvent&>(e)); }, this);
}

void NetGameItem::Select() {
  highlight_->setVisible(true);
}

void NetGameItem::deSelect() {
  highlight_->setVisible(false);
}

void NetGameItem::onTouch(platform::TouchEvent& event) {
  if (event.getTouch(this, platform::TouchPhase::Ended))
    dispatchEventWith(platform::Event::TRIGGERED, true);
}

// The container's dispose frees the band, the highlight and the title.
void NetGameItem::dispose() {
  removeEventListenersOf(this);
  Sprite::dispose();
}

std::vector<std::pair<std::string, int32_t>> NetGameItem::PageRows(const std::string& text,
                                                                   std::size_t most) {
  std::vector<std::pair<std::string, int32_t>> rows;
  // For "A|5|B" the first turn finds the bars at 1 and 3, adds (A, 5) and moves to 4; the second
  // finds no bar and adds (B, 0).
  for (std::size_t from = 0; !text.empty() && rows.size() < most;) {
    const std::size_t bar = text.find('|', from);
    if (bar == std::string::npos) {
      if (from < text.size()) rows.emplace_back(text.substr(from), 0);
      break;
    }
    const std::size_t next = text.find('|', bar + 1);
    // When no bar follows the id, next is npos and the length is still huge, so substr simply
    // stops at the end of the text.
    rows.emplace_back(text.substr(from, bar - from), idOf(text.substr(bar + 1, next - bar - 1)));
    if (next == std::string::npos) break;
    from = next + 1;
  }
  return rows;
}

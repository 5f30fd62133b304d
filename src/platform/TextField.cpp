/*
 * Turns text and its format into a bitmap on demand and shows it through one child image. Setters
 * only mark the field dirty; measuring, hit testing, bounds and drawing all go through update(),
 * which redraws at most once for any number of changes. The results are cached in mutable members,
 * so code that reads them directly must call update() first.
 */
#include "platform/TextField.h"

#include <algorithm>
#include <cmath>

#include "platform/TextRenderer.h"

namespace platform {
namespace {

// The share of the free space that goes before the text: 0, a half or all of it.
double alignShare(TextField::HAlign align) {
  return align == TextField::HAlign::Left ? 0 : align == TextField::HAlign::Center ? 0.5 : 1;
}

double alignShare(TextField::VAlign align) {
  return align == TextField::VAlign::Top ? 0 : align == TextField::VAlign::Center ? 0.5 : 1;
}

}  // namespace

TextField::TextField(double width, double height, std::string text, double fontSize,
                     std::uint32_t color, bool bold)
    : text_(std::move(text)),
      fontSize_(fontSize),
      color_(color),
      bold_(bold),
      boxWidth_(width),
      boxHeight_(height),
      image_(std::make_shared<Image>(Texture())) {
  // The field answers touches for its whole box, so the image must not take them.
  image_->setTouchable(false);
  addChild(image_);
}

void TextField::setText(std::string text) {
  // Setting the same value again costs nothing, so callers may do so every frame without a redraw;
  // the other setters work alike.
  if (text == text_) return;
  text_ = std::move(text);
  invalidate();
}

void TextField::setFontSize(double size) {
  if (size == fontSize_) return;
  fontSize_ = size;
  invalidate();
}

void TextField::setColor(std::uint32_t rgb) {
  if (rgb == color_) return;
  color_ = rgb;
  invalidate();
}

void TextField::setBold(bool bold) {
  if (bold == bold_) return;
  bold_ = bold;
  invalidate();
}

void TextField::setHAlign(HAlign align) {
  if (align == hAlign_) return;
  hAlign_ = align;
  invalidate();
}

void TextField::setVAlign(VAlign align) {
  if (align == vAlign_) return;
  vAlign_ = align;
  invalidate();
}

void TextField::setAutoSize(AutoSize autoSize) {
  if (autoSize == autoSize_) return;
  autoSize_ = autoSize;
  invalidate();
}

void TextField::setWordWrap(bool wrap) {
  if (wrap == wordWrap_) return;
  wordWrap_ = wrap;
  invalidate();
}

void TextField::setFieldSize(double width, double height) {
  // The sizes compared are those asked for, not the measured ones, which may differ with auto
  // size.
  if (width == boxWidth_ && height == boxHeight_) return;
  boxWidth_ = width;
  boxHeight_ = height;
  invalidate();
}

double TextField::fieldWidth() const {
  update();
  return width_;
}

double TextField::fieldHeight() const {
  update();
  return height_;
}

Rectangle TextField::textBounds() const {
  update();
  return textBounds_;
}

const Texture& TextField::texture() const {
  update();
  return image_->texture();
}

int TextField::pixelSize() const {
  // Fractions are dropped and the result is held within 1 to 512: 14.9 gives 14, 0.5 gives 1, and
  // 9000 gives 512. NaN and infinity become 12, since converting them to int would be undefined.
  double size = std::isfinite(fontSize_) ? std::trunc(fontSize_) : 12;
  return static_cast<int>(std::clamp(size, 1.0, 512.0));
}

void TextField::update() const {
  if (!dirty_) return;
  dirty_ = false;
  const bool widthFollows =
      autoSize_ == AutoSize::Horizontal || autoSize_ == AutoSize::BothDirections;
  const bool heightFollows =
      autoSize_ == AutoSize::Vertical || autoSize_ == AutoSize::BothDirections;
  // A wrap width of 0 means no wrapping. It is also used when the width follows the text, because
  // the box then has no width of its own to break at. The alignment is needed here too, to place
  // shorter lines within the block.
  TextRenderer::Style style{.size = pixelSize(),
                            .bold = bold_,
                            .color = color_,
                            .wrapWidth = wordWrap_ && !widthFollows ? boxWidth_ : 0,
                            .lineAlign = alignShare(hAlign_)};
  std::shared_ptr<Bitmap> drawn = TextRenderer::draw(text_, style);
  image_->setTexture(drawn ? Texture::fromBitmap(drawn) : Texture());
  image_->readjustSize();
  // Without a bitmap the block measures 0 by 0, so a side that follows the text shrinks to nothing
  // while a fixed side keeps its size.
  const double blockWidth = drawn ? drawn->width() : 0;
  const double blockHeight = drawn ? drawn->height() : 0;
  width_ = widthFollows ? blockWidth : boxWidth_;
  height_ = heightFollows ? blockHeight : boxHeight_;
  placeImage(blockWidth, blockHeight);
}

// Rounds to whole units so that the picture is not smeared across pixels. A centred block 81 wide
// in a box of 200 starts at round(59.5) = 60. A block wider than the box gets a negative start and
// sticks out on both sides: 131 in 100 gives -16.
void TextField::placeImage(double blockWidth, double blockHeight) const {
  const double left = std::round((width_ - blockWidth) * alignShare(hAlign_));
  const double top = std::round((height_ - blockHeight) * alignShare(vAlign_));
  image_->setPosition(left, top);
  image_->setVisible(blockWidth > 0);
  textBounds_ = blockWidth > 0 ? Rectangle{left, top, blockWidth, blockHeight} : Rectangle{};
}

DisplayObject* TextField::hitTest(Point local) {
  if (!acceptsHitAt(local)) return nullptr;
  return Rectangle{0, 0, fieldWidth(), fieldHeight()}.contains(local.x, local.y) ? this : nullptr;
}

void TextField::render(Painter& painter) const {
  // The image must have its new texture and position before the container draws it.
  update();
  DisplayObjectContainer::render(painter);
}

Rectangle TextField::boundsIn(const Matrix& toTarget) const {
  return toTarget.transform(Rectangle{0, 0, fieldWidth(), fieldHeight()});
}

void TextField::drawTree(std::string& out, int depth) const {
  // Goes past the container's version, which is why the image child stays out of the listing.
  DisplayObject::drawTree(out, depth);
}

void TextField::describe(std::string& out) const {
  DisplayObjectContainer::describe(out);
  out += " text \"" + text_ + "\"";
}

}  // namespace platform

/*
 * Owns one text label and writes the messages on it until dispose lets the label go; after that,
 * messages are ignored.
 */
#include "img/bigImages/progress/code/ProgressAnimation.h"

namespace img::bigImages::progress::code {

namespace {

constexpr double kLabelSize = 400;
constexpr double kLabelOffset = 30;
constexpr std::uint32_t kLabelColor = 0x117511;

}  // namespace

ProgressAnimation::ProgressAnimation()
    : label_(std::make_shared<ProgressLabel>(kLabelSize, kLabelSize, "Progress", kLabelColor)) {
  label_->setName("label");
  label_->setPosition(kLabelOffset, kLabelOffset);
  addChild(label_);
}

void ProgressAnimation::Message(const std::string& message) {
  if (label_) label_->setText(message);
}

void ProgressAnimation::MessageAdd(const std::string& message) {
  // The text set at construction, "Progress", stays as the first line unless Message has replaced
  // it.
  if (label_) label_->setText(label_->text() + "\n" + message);
}

void ProgressAnimation::dispose() {
  if (label_) {
    label_->removeFromParent(true);
    // Clearing the pointer makes a second dispose or a late message pass over the label.
    label_.reset();
  }
  Sprite::dispose();
}

}  // namespace img::bigImages::progress::code

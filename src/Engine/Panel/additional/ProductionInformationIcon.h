#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Sprite.h"

class ProductionQueueItem;
class myBitmapNumericalFont;

namespace platform {
class Image;
class Juggler;
class MovieClip;
}  // namespace platform

// One kind of unit in the command panel's queue row: its icon, the number of queued items of
// that kind (shown from the second on) and the progress animation of the queue's head.
class ProductionInformationIcon : public platform::Sprite {
 public:
  // `code` is kept but not used. The animation runs on `juggler` once played.
  ProductionInformationIcon(const std::string& texture, int32_t code,
                            platform::Juggler* juggler = nullptr);
  ~ProductionInformationIcon() override;

  // Adds `amount` to the count; at 0 the icon leaves its parent and is disposed.
  void AddItem(int32_t amount = 1);
  // One item of this kind has completed.
  void Down() { AddItem(-1); }
  // The item lowers this icon when it completes, while the icon lives.
  void Track(ProductionQueueItem& item);
  // Shows the progress animation at `frame` and starts it.
  void play(int32_t frame);
  void dispose() override;

  int32_t count() const { return count_; }
  const myBitmapNumericalFont* label() const { return label_.get(); }
  const platform::MovieClip* progress() const { return anim.get(); }
  const char* typeName() const override { return "ProductionInformationIcon"; }

  int32_t Code;

 private:
  platform::Juggler& juggler_;
  int32_t count_ = 1;
  bool disposed_ = false;
  std::shared_ptr<platform::Image> image_;
  std::shared_ptr<platform::MovieClip> anim;
  std::shared_ptr<myBitmapNumericalFont> label_;
};

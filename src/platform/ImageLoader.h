#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/DisplayObjectContainer.h"
#include "platform/Image.h"

namespace platform {

class Bitmap;

// Shows a picture read from a local file, named by a path or a "file://" address. The file is
// read after the current frame's step; then the loader sends Event::COMPLETE, or
// Event::IO_ERROR with a log line. A loader disposed or destroyed before that, or given
// another source meanwhile, hears nothing of the old request.
class ImageLoader : public DisplayObjectContainer {
 public:
  ImageLoader();

  const std::string& source() const { return source_; }
  // An empty source shows nothing.
  void setSource(std::string source);
  bool isLoaded() const { return !image_->texture().isEmpty(); }
  const Texture& texture() const { return image_->texture(); }

  // The box the picture is fitted into; 0 by 0 shows it at its own size.
  void setFitSize(double width, double height);
  // Fitted, the picture keeps its proportions and is centred in the box.
  bool maintainAspectRatio() const { return maintainAspectRatio_; }
  void setMaintainAspectRatio(bool keep);

  void dispose() override;
  const char* typeName() const override { return "ImageLoader"; }

 private:
  void load(std::uint64_t request);
  void fit();

  std::string source_;
  std::shared_ptr<Image> image_;
  std::uint64_t request_ = 0;
  double fitWidth_ = 0;
  double fitHeight_ = 0;
  bool maintainAspectRatio_ = true;
  bool disposed_ = false;
};

}  // namespace platform
